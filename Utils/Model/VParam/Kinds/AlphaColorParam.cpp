#include "Utils/Model/VParam/Kinds/AlphaColorParam.h"

#include "Utils/Model/VParam/IntegerParam.h"
#include "Utils/Model/VParam/VParamInfoVisitor.h"
#include "Utils/Model/VParam/VParamVisitor.h"

AlphaColorParam::AlphaColorParam(const AlphaColorParamInfo& info, const AlphaColor& color)
    : TEParam<AlphaColor>(info, color) {}

AlphaColorParam::AlphaColorParam(const AlphaColorParam& other) = default;

AlphaColorParam& AlphaColorParam::operator=(const AlphaColorParam& other) {
    if (this != &other) {
        (void)assign(other, true);
        storeValue(other.getAlphaColor());
        setEmptyState(other.isEmpty());
    }
    return *this;
}

AlphaColorParam& AlphaColorParam::operator=(const AlphaColor& color) {
    (void)setValue(color, true);
    return *this;
}

AlphaColorParam& AlphaColorParam::operator=(std::uint32_t combined) {
    (void)setValue(AlphaColor::fromCombined(combined), true);
    return *this;
}

InternationalString AlphaColorParam::toString() const {
    if (isEmpty()) {
        return {};
    }
    return IntegerParam::stringFromInt(static_cast<std::int32_t>(getCombinedColor()));
}

std::unique_ptr<VParam> AlphaColorParam::clone() const { return std::make_unique<AlphaColorParam>(*this); }

bool AlphaColorParam::fromString(const char16_t* text) {
    const std::int32_t combined = IntegerParam::intFromString(text);
    return setValue(AlphaColor::fromCombined(static_cast<std::uint32_t>(combined)), true);
}

bool AlphaColorParam::resetToInitialValue() {
    return setValue(static_cast<const AlphaColorParamInfo&>(getVParamInfo()).getInitialValue(), true);
}

void AlphaColorParam::accept(VParamVisitor& visitor) { visitor.visit(*this, &VParamVisitor::visitAlphaColorParam); }

const AlphaColorParamInfo& AlphaColorParam::getUnassociatedAlphaColorParamInfo() {
    static const AlphaColorParamInfo s_unassociatedAlphaColorParamInfo(24, AlphaColor(0, 255), 0, 0, nullptr, false,
                                                                       false);
    return s_unassociatedAlphaColorParamInfo;
}

AlphaColorParamInfo::AlphaColorParamInfo(std::uint16_t id, const AlphaColor& initialColor, int nameId,
                                         int descriptionId, const char16_t* serializationName, bool isStatus,
                                         bool isReadOnly)
    : VParamInfo("AlphaColorParamInfo", id, nameId, descriptionId, serializationName, isStatus, isReadOnly),
      m_initialColor(initialColor) {}

AlphaColorParamInfo::AlphaColorParamInfo(std::uint16_t id, const AlphaColor& initialColor, int nameId,
                                         int descriptionId, const char16_t* serializationName, std::uint32_t attributes)
    : VParamInfo("AlphaColorParamInfo", id, nameId, descriptionId, serializationName, attributes),
      m_initialColor(initialColor) {}

std::unique_ptr<VParamInfo> AlphaColorParamInfo::clone() const { return std::make_unique<AlphaColorParamInfo>(*this); }

void AlphaColorParamInfo::accept(VParamInfoVisitor& visitor) const {
    visitor.visit(*this, &VParamInfoVisitor::visitAlphaColorParamInfo);
}

InternationalString AlphaColorParamInfo::serializeToXML(int mode) const {
    return composeSchemaDump(
        mode, u"AlphaColor", [this](int m) { return VParamInfo::serializeToXML(m); },
        [](const InternationalString&) { return InternationalString(); });
}

std::unique_ptr<VParam> AlphaColorParamInfo::createInitialParam() const {
    return std::make_unique<AlphaColorParam>(*this, m_initialColor);
}

#include "Utils/Model/VParam/Enum/EnumParam.h"

#include <typeinfo>

#include "Utils/Model/VParam/Enum/EnumParamInfo.h"
#include "Utils/Model/VParam/Enum/StringMapper.h"
#include "Utils/Model/VParam/RangeExceptions.h"
#include "Utils/Model/VParam/SameKindCast.h"
#include "Utils/Model/VParam/VParamVisitor.h"

EnumParam::EnumParam(const EnumParamInfo& info, std::int32_t value) : IntegerParam(info, value) {}

EnumParam::~EnumParam() = default;

EnumParam& EnumParam::operator=(std::int32_t value) {
    (void)setValue(value, true);
    return *this;
}

const EnumParamInfo& EnumParam::enumInfo() const {
    // The constructor takes only enum infos.
    return static_cast<const EnumParamInfo&>(getVParamInfo());
}

const StringMapper& EnumParam::getMapper() const { return enumInfo().getMapper(); }

InternationalString EnumParam::toString() const { return isEmpty() ? InternationalString() : getMapper().getString(getValue()); }

std::unique_ptr<VParam> EnumParam::clone() const { return std::make_unique<EnumParam>(*this); }

bool EnumParam::operator<(const VParam& other) const { return *this < sameKindCastRef<EnumParam>(*this, other); }

bool EnumParam::operator<(const EnumParam& rhs) const {
    if (enumInfo().isSortedByIndex()) {
        return IntegerParam::operator<(rhs);
    }
    return toString() < rhs.toString();  // code unit by code unit, a prefix first
}

bool EnumParam::fromString(const char16_t* text) {
    const StringMapper& mapper = getMapper();
    const InternationalString given(text);
    const std::int32_t value = mapper.getIndexOf(given);
    if (value == -1 && (-1 < mapper.getMin() || -1 > mapper.getMax())) {
        throw markThrowPoint(EnumRangeException(&getVParamInfo(), mapper.getString(mapper.getMin()),
                                                mapper.getString(mapper.getMax()), given),
                             u"EnumParam", 54);
    }
    return setValue(value, true);
}

int EnumParam::getMaxFieldLength() const { return getMapper().getMaxFieldLength(); }

void EnumParam::accept(VParamVisitor& visitor) { visitor.visit(*this, &VParamVisitor::visitEnumParam); }

bool EnumParam::isValid(const int& value) const { return getMapper().isValid(value) && IntegerParam::isValid(value); }

void EnumParam::validateValue(const int& value) const {
    getMapper().validateValue(value);
    IntegerParam::validateValue(value);
}

ImpliedParamInfo::ImpliedParamInfo(std::uint16_t id, int nameId, int descriptionId, const char16_t* serializationName,
                                   bool isStatus, bool isReadOnly)
    : VParamInfo("ImpliedParamInfo", id, nameId, descriptionId, serializationName, isStatus, isReadOnly) {}

ImpliedParamInfo::ImpliedParamInfo(std::uint16_t id, int nameId, int descriptionId, const char16_t* serializationName,
                                   std::uint32_t attributes)
    : VParamInfo("ImpliedParamInfo", id, nameId, descriptionId, serializationName, attributes) {}

std::unique_ptr<VParamInfo> ImpliedParamInfo::clone() const { return std::make_unique<ImpliedParamInfo>(*this); }

InternationalString ImpliedParamInfo::serializeToXML(int mode) const {
    return composeSchemaDump(
        mode, u"ImpliedParamInfo", [this](int m) { return VParamInfo::serializeToXML(m); },
        [](const InternationalString&) { return InternationalString(); });
}

std::unique_ptr<VParam> ImpliedParamInfo::createInitialParam() const { return nullptr; }

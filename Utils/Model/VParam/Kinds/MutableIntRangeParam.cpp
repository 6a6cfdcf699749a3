#include "Utils/Model/VParam/Kinds/MutableIntRangeParam.h"

#include "Utils/Model/Base/VAssert.h"

MutableIntRangeParamInfo::MutableIntRangeParamInfo(std::uint16_t id, std::int32_t initialValue, int nameId,
                                                   int descriptionId, const char16_t* serializationName,
                                                   bool isStatus, bool isReadOnly, std::int32_t minValue,
                                                   std::int32_t maxValue)
    : IntegerParamInfo("MutableIntRangeParamInfo", id, initialValue, nameId, descriptionId, serializationName,
                       isStatus, isReadOnly, minValue, maxValue) {}

std::unique_ptr<VParamInfo> MutableIntRangeParamInfo::clone() const {
    return std::make_unique<MutableIntRangeParamInfo>(*this);
}

InternationalString MutableIntRangeParamInfo::serializeToXML(int mode) const {
    return composeSchemaDump(
        mode, u"MutableIntRange", [this](int baseMode) { return IntegerParamInfo::serializeToXML(baseMode); },
        [](const InternationalString&) { return InternationalString(); });
}

std::unique_ptr<VParam> MutableIntRangeParamInfo::createInitialParam() const {
    return std::make_unique<MutableIntRangeParam>(*this, getInitialValue());
}

MutableIntRangeParam::MutableIntRangeParam(const MutableIntRangeParamInfo& info, std::int32_t value)
    : IntegerParam(info, value), m_minValue(info.getMin()), m_maxValue(info.getMax()) {}

MutableIntRangeParam::MutableIntRangeParam(std::int32_t value, std::int32_t minValue, std::int32_t maxValue)
    : IntegerParam(IntegerParam::getUnassociatedIntegerParamInfo(), value), m_minValue(minValue),
      m_maxValue(maxValue) {
    if (minValue > maxValue) {
        VAssertDoAssertion(u"MutableIntRangeParam::MutableIntRangeParam", __LINE__, "minValue <= maxValue");
        m_maxValue = minValue;
    }
    if (!isValid(value)) {
        VAssertDoAssertion(u"MutableIntRangeParam::MutableIntRangeParam", __LINE__, "false");
        storeValue(clipIntValue(value, m_minValue, m_maxValue));
    }
}

MutableIntRangeParam& MutableIntRangeParam::operator=(const MutableIntRangeParam& other) {
    if (this != &other) {
        // The limits first, so that the value assigned next is judged by them.
        m_minValue = other.m_minValue;
        m_maxValue = other.m_maxValue;
        IntegerParam::operator=(other);
    }
    return *this;
}

MutableIntRangeParam& MutableIntRangeParam::operator=(std::int32_t value) {
    (void)setValue(value, true);
    return *this;
}

bool MutableIntRangeParam::refuseLimits(const char16_t* function, int line) {
    VAssertDoAssertion(function, line, "false");
    (void)clear();
    return true;
}

bool MutableIntRangeParam::setMin(std::int32_t minValue) {
    if (minValue > m_maxValue) {
        return refuseLimits(u"MutableIntRangeParam::setMin", __LINE__);
    }
    m_minValue = minValue;
    return updateValue();
}

bool MutableIntRangeParam::setMax(std::int32_t maxValue) {
    if (maxValue < m_minValue) {
        return refuseLimits(u"MutableIntRangeParam::setMax", __LINE__);
    }
    m_maxValue = maxValue;
    return updateValue();
}

bool MutableIntRangeParam::updateValue() {
    // The stored value counts also while the parameter is empty.
    const std::int32_t value = getValue();
    const std::int32_t clipped = clipIntValue(value, m_minValue, m_maxValue);
    if (clipped == value) {
        return false;
    }
    (void)setValue(clipped, true);
    return true;
}

std::unique_ptr<VParam> MutableIntRangeParam::clone() const { return std::make_unique<MutableIntRangeParam>(*this); }

std::int32_t MutableIntRangeParam::clipIntValue(std::int32_t value, std::int32_t minValue, std::int32_t maxValue) {
    if (value < minValue) {
        value = minValue;
    }
    if (value > maxValue) {
        value = maxValue;
    }
    return value;
}

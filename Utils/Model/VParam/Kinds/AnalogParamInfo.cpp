#include "Utils/Model/VParam/Kinds/AnalogParamInfo.h"

#include <array>
#include <limits>

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/Units/UnitsFormatter.h"
#include "Utils/Model/Units/UnitsManager.h"
#include "Utils/Model/VParam/Kinds/AnalogParam.h"

namespace {

// The names of the Dimension values, in value order.
constexpr std::array<const char16_t*, DimensionMax + 1> kDimensionNames = {
    u"DimensionLess",
    u"Temperature",
    u"PseudoLinearObscuration",
    u"DBObscuration",
    u"FlowRate",
    u"ZobePseudoLinearObscuration",
    u"PercentVolume",
    u"PercentLFL",
    u"PartsPerMillion",
    u"HiResPartsPerMillion_deprecated",
    u"HiResPercentVolume_deprecated",
    u"PercentFlow",
    u"Humidity",
    u"Percent",
    u"NotificationRatio",
    u"QTERatio",
    u"FlowPercent_deprecated",
    u"PseudoLinearObscuration2_deprecated",
    u"Temperature2_deprecated",
    u"PartsPerBillion",
    u"HiResPartsPerBillion_deprecated",
    u"PressurePercent",
    u"Length",
    u"FlowRate2_deprecated",
    u"Pressure",
    u"ObscurationRate",
    u"Voltage",
    u"Current",
};

constexpr double kLargestDouble = std::numeric_limits<double>::max();

}  // namespace

AnalogParamInfo::AnalogParamInfo(std::uint16_t id, double initialValue, const ScaledDimension& dimension, int nameId,
                                 int descriptionId, const char16_t* serializationName, bool isStatus,
                                 bool isReadOnly, double minValue, double maxValue, const DoubleFormatter* formatter)
    : AnalogParamInfo("AnalogParamInfo", id, initialValue, dimension, nameId, descriptionId, serializationName,
                      isStatus, isReadOnly, minValue, maxValue, formatter) {}

AnalogParamInfo::AnalogParamInfo(std::uint16_t id, double initialValue, const ScaledDimension& dimension, int nameId,
                                 int descriptionId, const char16_t* serializationName, std::uint32_t attributes,
                                 double minValue, double maxValue, const DoubleFormatter* formatter)
    : AnalogParamInfo("AnalogParamInfo", id, initialValue, dimension, nameId, descriptionId, serializationName,
                      attributes, minValue, maxValue, formatter) {}

AnalogParamInfo::AnalogParamInfo(const char* typeName, std::uint16_t id, double initialValue,
                                 const ScaledDimension& dimension, int nameId, int descriptionId,
                                 const char16_t* serializationName, bool isStatus, bool isReadOnly, double minValue,
                                 double maxValue, const DoubleFormatter* formatter)
    : DoubleParamInfo(typeName, id, initialValue, nameId, descriptionId, serializationName, isStatus, isReadOnly,
                      minValue, maxValue, formatter),
      m_dimension(dimension) {}

AnalogParamInfo::AnalogParamInfo(const char* typeName, std::uint16_t id, double initialValue,
                                 const ScaledDimension& dimension, int nameId, int descriptionId,
                                 const char16_t* serializationName, std::uint32_t attributes, double minValue,
                                 double maxValue, const DoubleFormatter* formatter)
    : DoubleParamInfo(typeName, id, initialValue, nameId, descriptionId, serializationName, attributes, minValue,
                      maxValue, formatter),
      m_dimension(dimension) {}

const DoubleFormatter& AnalogParamInfo::getFormatter() const {
    if (hasSpecificFormatter()) {
        return DoubleParamInfo::getFormatter();
    }
    return UnitsManager::getReference().getFormatter(m_dimension);
}

std::int64_t AnalogParamInfo::getDimensionScaling(const ScaledDimension& dimension) {
    return UnitsManager::getReference().getFormatter(dimension).getScaling();
}

const char16_t* AnalogParamInfo::getDimensionName(Dimension dimension) {
    if (dimension < 0 || dimension > DimensionMax) {
        return u"";
    }
    return kDimensionNames[static_cast<std::size_t>(dimension)];
}

std::unique_ptr<VParamInfo> AnalogParamInfo::clone() const { return std::make_unique<AnalogParamInfo>(*this); }

InternationalString AnalogParamInfo::serializeToXML(int mode) const {
    return composeSchemaDump(
        mode, u"Analog", [this](int baseMode) { return DoubleParamInfo::serializeToXML(baseMode); },
        [this](const InternationalString& indent) {
            return schemaLine(indent, u"Dimension", InternationalString(getDimensionName(m_dimension.getDimension()))) +
                   schemaLine(indent, u"Scaling", getScaling());
        });
}

std::unique_ptr<VParam> AnalogParamInfo::createInitialParam() const {
    return std::make_unique<AnalogParam>(*this, getInitialValue());
}

FlooredAnalogParamInfo::FlooredAnalogParamInfo(std::uint16_t id, double initialValue, const ScaledDimension& dimension,
                                               int nameId, int descriptionId, const char16_t* serializationName,
                                               bool isStatus, bool isReadOnly, const DoubleFormatter* formatter,
                                               std::int32_t emptyValCaptionId)
    : AnalogParamInfo("FlooredAnalogParamInfo", id, initialValue, dimension, nameId, descriptionId, serializationName,
                      isStatus, isReadOnly, 0.0, kLargestDouble, formatter),
      m_emptyValCaptionId(emptyValCaptionId) {
    checkInitialValue();
}

FlooredAnalogParamInfo::FlooredAnalogParamInfo(std::uint16_t id, double initialValue, const ScaledDimension& dimension,
                                               int nameId, int descriptionId, const char16_t* serializationName,
                                               std::uint32_t attributes, const DoubleFormatter* formatter,
                                               std::int32_t emptyValCaptionId)
    : AnalogParamInfo("FlooredAnalogParamInfo", id, initialValue, dimension, nameId, descriptionId, serializationName,
                      attributes, 0.0, kLargestDouble, formatter),
      m_emptyValCaptionId(emptyValCaptionId) {
    checkInitialValue();
}

void FlooredAnalogParamInfo::checkInitialValue() const {
    if (!(getInitialValue() >= 0.0)) {
        VAssertDoAssertion(u"FlooredAnalogParamInfo::FlooredAnalogParamInfo", __LINE__, "initialValue >= 0.0");
    }
}

std::unique_ptr<VParamInfo> FlooredAnalogParamInfo::clone() const {
    return std::make_unique<FlooredAnalogParamInfo>(*this);
}

InternationalString FlooredAnalogParamInfo::serializeToXML(int mode) const {
    return composeSchemaDump(
        mode, u"FlooredAnalog", [this](int baseMode) { return AnalogParamInfo::serializeToXML(baseMode); },
        [](const InternationalString&) { return InternationalString(); });
}

std::unique_ptr<VParam> FlooredAnalogParamInfo::createInitialParam() const {
    return std::make_unique<FlooredAnalogParam>(*this, getInitialValue());
}

#include "Core/Model/Comms/BACnet/BacnetPropertyDeserializationVisitor.h"

#include "Core/Model/Comms/BACnet/BacnetExceptions.h"
#include "Core/Model/Comms/BACnet/BacnetParamAttributes.h"
#include "Core/Model/Comms/BACnet/BacnetSerialization.h"
#include "Core/Model/Comms/BACnet/BacnetTag.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/VParam/BoolParam.h"
#include "Utils/Model/VParam/Enum/EnumParam.h"
#include "Utils/Model/VParam/FormatException.h"
#include "Utils/Model/VParam/IntegerParam.h"
#include "Utils/Model/VParam/Kinds/ArrayParam.h"
#include "Utils/Model/VParam/Kinds/BitVectorParam.h"
#include "Utils/Model/VParam/Kinds/DoubleParam.h"
#include "Utils/Model/VParam/Kinds/IPAddressParam.h"
#include "Utils/Model/VParam/Kinds/StringParam.h"
#include "Utils/Model/VParam/Kinds/UnsignedIntegerParam.h"
#include "Utils/Model/VParam/Kinds/VersionAndBuildParam.h"
#include "Utils/Model/VParam/RangeExceptions.h"
#include "Utils/Model/VParam/Time/BaseDurationParam.h"
#include "Utils/Model/VParam/Time/DateOnlyParam.h"
#include "Utils/Model/VParam/Time/TimeOfDayParam.h"
#include "Utils/Model/VParam/Time/VersionParam.h"
#include "Utils/Model/VParam/VParam.h"

#include <limits>

using namespace BacnetSerialization;

namespace {

// The ids of a parameter key.
using KeyId = std::uint16_t;

// The text of a version that the device does not know.
constexpr const char16_t* kUnknownVersion = u"??.??.??";

// An octet string shown as text: two lower-case hexadecimal digits an octet, joined by "-".
InternationalString hexText(const std::vector<std::uint8_t>& octets) {
    static constexpr char16_t kDigits[] = u"0123456789abcdef";
    InternationalString text;
    for (std::size_t i = 0; i < octets.size(); ++i) {
        if (i > 0) {
            text.push_back(u'-');
        }
        text.push_back(kDigits[octets[i] >> 4]);
        text.push_back(kDigits[octets[i] & 0x0F]);
    }
    return text;
}

// A build number in decimal; anything else is no build number.
std::uint32_t buildNumberOf(const InternationalString& text) {
    if (text.empty() || text.size() > 10) {
        ORV_THROW(BacnetEncodingException());
    }
    std::uint64_t value = 0;
    for (const char16_t unit : text) {
        if (unit < u'0' || unit > u'9') {
            ORV_THROW(BacnetEncodingException());
        }
        value = value * 10 + static_cast<std::uint64_t>(unit - u'0');
    }
    if (value > std::numeric_limits<std::uint32_t>::max()) {
        ORV_THROW(BacnetEncodingException());
    }
    return static_cast<std::uint32_t>(value);
}

std::vector<KeyId> pathOf(const VParamKey& key) {
    std::vector<KeyId> path;
    for (std::size_t level = 0; level < key.size(); ++level) {
        path.push_back(key.getIdAtLevel(static_cast<VParamKey::Level>(level)));
    }
    return path;
}

}  // namespace

BacnetPropertyDeserializationVisitor::BacnetPropertyDeserializationVisitor(RecvStream& stream,
                                                                           std::uint8_t closingTagNumber,
                                                                           std::vector<VParamKey>& rangeErrorKeys,
                                                                           bool apply, int contextTag,
                                                                           const VParamKey* callerKey)
    : m_stream(stream),
      m_closingTagNumber(closingTagNumber),
      m_rangeErrorKeys(rangeErrorKeys),
      m_apply(apply),
      m_contextTag(contextTag),
      m_callerKey(callerKey) {}

BacnetTagHeader BacnetPropertyDeserializationVisitor::readAndValidateTag(unsigned applicationTag) {
    const BacnetTagHeader tag = BacnetTag::readHeader(m_stream);
    const bool expectContext = m_contextTag != kApplicationTagged;
    const unsigned expectedNumber = expectContext ? static_cast<unsigned>(m_contextTag) : applicationTag;
    if (tag.type != TagType::GeneralTag || tag.contextSpecific != expectContext || tag.tagNumber != expectedNumber) {
        VAssertDoAssertion(u"BacnetPropertyDeserializationVisitor::readAndValidateTag", __LINE__, "false");
        ORV_THROW(BacnetEncodingException());
    }
    return tag;
}

template <class Param, class Value>
void BacnetPropertyDeserializationVisitor::applyValue(Param& param, const Value& value) {
    if (!m_apply || (!param.isEmpty() && param.getValue() == value)) {
        return;
    }
    param.setValue(value, true);
    m_updated = true;
}

void BacnetPropertyDeserializationVisitor::refuseKind(const char16_t* function, std::int32_t line) {
    VAssertDoAssertion(function, line, "false");
    ORV_THROW(BacnetEncodingException());
}

std::uint32_t BacnetPropertyDeserializationVisitor::readUnsigned(unsigned applicationTag) {
    const std::uint32_t length = readAndValidateTag(applicationTag).lengthValueType;
    return decodeUnsigned(m_stream, length);
}

InternationalString BacnetPropertyDeserializationVisitor::readCharacterString() {
    const std::uint32_t length = readAndValidateTag(kCharacterStringTag).lengthValueType;
    return decodeCharacterString(m_stream, length);
}

void BacnetPropertyDeserializationVisitor::visitVParam(VParam&) {
    // Addresses, colours, time stamps and keys have no BACnet form to read.
    refuseKind(u"BacnetPropertyDeserializationVisitor::visitVParam", __LINE__);
}

void BacnetPropertyDeserializationVisitor::visitBoolParam(BoolParam& param) {
    const bool value = m_contextTag == kApplicationTagged ? decodeApplicationBoolean(m_stream)
                                                          : decodeContextBoolean(m_stream, m_contextTag);
    applyValue(param, value);
}

void BacnetPropertyDeserializationVisitor::visitBitVectorParam(BitVectorParam& param) {
    const std::uint32_t length = readAndValidateTag(kBitStringTag).lengthValueType;
    const std::vector<bool> bits = decodeBitString(m_stream, length);
    if (m_apply && (param.isEmpty() || !(param == bits))) {
        param.setValue(bits);
        m_updated = true;
    }
}

void BacnetPropertyDeserializationVisitor::visitDateOnlyParam(DateOnlyParam& param) {
    readAndValidateTag(kDateTag);
    const DateOnlyType date = decodeDate(m_stream);
    if (m_apply) {
        // Out of range raises RangeException before anything changes.
        param.validateValue(date);
    }
    applyValue(param, date);
}

void BacnetPropertyDeserializationVisitor::visitDoubleParam(DoubleParam& param) {
    readAndValidateTag(kRealTag);
    applyValue(param, static_cast<double>(decodeReal(m_stream)));
}

void BacnetPropertyDeserializationVisitor::visitIntegerParam(IntegerParam& param) {
    const std::uint32_t length = readAndValidateTag(kSignedTag).lengthValueType;
    applyValue(param, static_cast<int>(decodeSigned(m_stream, length)));
}

void BacnetPropertyDeserializationVisitor::visitUnsignedIntegerParam(UnsignedIntegerParam& param) {
    const VParamInfo& info = param.getVParamInfo();
    std::uint32_t value = 0;
    if (info.hasAttribute(BacnetParamAttributes::BacnetObjectIdType)) {
        readAndValidateTag(kObjectIdTag);
        value = decodeObjectId(m_stream).getObjectId();
    } else if (info.hasAttribute(BacnetParamAttributes::BacnetEnumeratedType)) {
        value = readUnsigned(kEnumeratedTag);
    } else {
        value = readUnsigned(kUnsignedTag);
    }
    applyValue(param, static_cast<unsigned int>(value));
}

void BacnetPropertyDeserializationVisitor::visitDurationParam(BaseDurationParam& param) {
    applyValue(param, static_cast<int>(readUnsigned(kUnsignedTag)));
}

void BacnetPropertyDeserializationVisitor::visitEnumParam(EnumParam& param) {
    applyValue(param, static_cast<int>(readUnsigned(kEnumeratedTag)));
}

void BacnetPropertyDeserializationVisitor::visitIpAddressParam(IPAddressParam& param) {
    const InternationalString text = readCharacterString();
    std::int32_t address = 0;
    try {
        address = IPAddressParam::ipAddressFromString(text.c_str());
    } catch (const FormatException&) {
        // A text that is no address is a bad value from the device, like a wrong tag.
        ORV_THROW(BacnetEncodingException());
    }
    applyValue(param, static_cast<int>(address));
}

void BacnetPropertyDeserializationVisitor::visitStringParam(StringParam& param) {
    const std::shared_ptr<BacnetTag> next = BacnetTag::peekTag(m_stream);
    InternationalString text;
    if (next->getTagNumber() == kOctetStringTag) {
        const std::uint32_t length = readAndValidateTag(kOctetStringTag).lengthValueType;
        text = hexText(decodeOctetString(m_stream, length));
    } else {
        text = readCharacterString();
    }
    applyValue(param, text);
}

void BacnetPropertyDeserializationVisitor::visitTimeOfDayParam(TimeOfDayParam& param) {
    readAndValidateTag(kTimeTag);
    const TimeType time = decodeTime(m_stream);
    if (!m_apply) {
        return;
    }
    const bool wasEmpty = param.isEmpty();
    const int oldValue = param.getValue();
    param.setTime(time);
    if (wasEmpty || param.isEmpty() || param.getValue() != oldValue) {
        m_updated = true;
    }
}

void BacnetPropertyDeserializationVisitor::visitVersionParam(VersionParam& param) {
    const InternationalString text = readCharacterString();
    if (!m_apply) {
        return;
    }
    if (text.empty() || text == kUnknownVersion) {
        param.clear();
        m_updated = true;
        return;
    }
    VersionType version;
    try {
        version = VersionParam::versionTypeFromString(text.c_str());
    } catch (const FormatException&) {
        ORV_THROW(BacnetEncodingException());
    }
    param.validateValue(version);
    if (param.isEmpty() || !(param.getValue() == version)) {
        param = version;
        m_updated = true;
    }
}

void BacnetPropertyDeserializationVisitor::visitVersionAndBuildParam(VersionAndBuildParam& param) {
    visitVersionParam(param);
    const std::shared_ptr<BacnetTag> next = BacnetTag::peekTag(m_stream);
    if (next->getTagType() == TagType::ClosingTag) {
        return;
    }
    const std::uint32_t build = buildNumberOf(readCharacterString());
    if (m_apply) {
        param.setBuild(build, true);
        m_updated = true;
    }
}

void BacnetPropertyDeserializationVisitor::visitAbstractParam(AbstractParam&) {
    refuseKind(u"BacnetPropertyDeserializationVisitor::visitAbstractParam", __LINE__);
}

VParamKey BacnetPropertyDeserializationVisitor::keyOf(const AbstractParam& param) const {
    if (m_callerKey != nullptr && m_callerKey->getBottomLevelId() == param.getId()) {
        return *m_callerKey;
    }
    return VParamKey(param.getId());
}

void BacnetPropertyDeserializationVisitor::visitVParameter(VParam& param) {
    m_updated = false;
    try {
        param.accept(static_cast<VParamVisitor&>(*this));
    } catch (const RangeException&) {
        if (!m_catchRangeErrors) {
            throw;
        }
        m_rangeErrorKeys.push_back(keyOf(param));
        return;
    }
    // An array element is reported by the array, under its path: its bare id would name
    // the array it shares the id with.
    if (m_updated && !m_readingElement) {
        m_changedKeys.push_back(keyOf(param));
    }
}

void BacnetPropertyDeserializationVisitor::visitArrayParam(ArrayParam& param) {
    const std::vector<KeyId> basePath =
        m_callerKey != nullptr ? pathOf(*m_callerKey) : std::vector<KeyId>{param.getId()};
    const bool savedCatchRangeErrors = m_catchRangeErrors;
    const int savedContextTag = m_contextTag;
    // Element range errors are recorded here, element by element.
    m_catchRangeErrors = false;
    // The received elements replace all there were, applied or not.
    if (param.getSize() > 0) {
        param.setSize(0);
        m_changedKeys.emplace_back(param.getId());
    }
    while (!m_stream.isEmpty()) {
        const std::shared_ptr<BacnetTag> next = BacnetTag::peekTag(m_stream);
        if (next->getTagType() == TagType::ClosingTag && next->getTagNumber() == m_closingTagNumber) {
            break;
        }
        const bool enclosed = next->getTagType() == TagType::OpeningTag;
        if (enclosed) {
            BacnetTag::createTag(m_stream);
            if (next->getTagNumber() != param.getSize()) {
                VAssertDoAssertion(u"BacnetPropertyDeserializationVisitor::visitArrayParam", __LINE__,
                                   "enclosingTag->getTagNumber() == rArrayParam.getSize()");
            }
            // Inside the pair the element's value is context tag 0.
            m_contextTag = 0;
        }
        AbstractParam* element = param.add();
        if (element == nullptr) {
            VAssertDoAssertion(u"BacnetPropertyDeserializationVisitor::visitArrayParam", __LINE__,
                               "pNewParam != NULL");
            ORV_THROW(BacnetEncodingException());
        }
        std::vector<KeyId> elementPath = basePath;
        elementPath.push_back(static_cast<KeyId>(param.getSize() - 1));
        const VParamKey elementKey(elementPath);
        m_updated = false;
        const bool outerReadingElement = m_readingElement;
        m_readingElement = true;
        try {
            element->accept(static_cast<AbstractParamVisitor&>(*this));
            m_readingElement = outerReadingElement;
            if (m_updated) {
                m_changedKeys.push_back(elementKey);
            }
        } catch (const RangeException&) {
            m_readingElement = outerReadingElement;
            m_rangeErrorKeys.push_back(elementKey);
        } catch (...) {
            m_readingElement = outerReadingElement;
            throw;
        }
        if (enclosed) {
            const std::shared_ptr<BacnetTag> closing = BacnetTag::createTag(m_stream);
            if (closing->getTagType() != TagType::ClosingTag || closing->getTagNumber() != param.getSize() - 1) {
                VAssertDoAssertion(
                    u"BacnetPropertyDeserializationVisitor::visitArrayParam", __LINE__,
                    "enclosingTag->getTagType() == ClosingTag && enclosingTag->getTagNumber() == rArrayParam.getSize() - 1");
            }
        }
    }
    m_contextTag = savedContextTag;
    m_catchRangeErrors = savedCatchRangeErrors;
}

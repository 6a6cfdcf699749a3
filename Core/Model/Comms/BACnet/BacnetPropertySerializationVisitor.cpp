#include "Core/Model/Comms/BACnet/BacnetPropertySerializationVisitor.h"

#include "Core/Model/Comms/BACnet/BacnetExceptions.h"
#include "Core/Model/Comms/BACnet/BacnetParamAttributes.h"
#include "Core/Model/Comms/BACnet/BacnetSerialization.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/Language/Language.h"
#include "Utils/Model/Language/LanguageManager.h"
#include "Utils/Model/VParam/BoolParam.h"
#include "Utils/Model/VParam/Enum/EnumParam.h"
#include "Utils/Model/VParam/IntegerParam.h"
#include "Utils/Model/VParam/Kinds/ArrayParam.h"
#include "Utils/Model/VParam/Kinds/ArrayParamInfo.h"
#include "Utils/Model/VParam/Kinds/BitVectorParam.h"
#include "Utils/Model/VParam/Kinds/DoubleParam.h"
#include "Utils/Model/VParam/Kinds/IPAddressParam.h"
#include "Utils/Model/VParam/Kinds/StringParam.h"
#include "Utils/Model/VParam/Kinds/UnsignedIntegerParam.h"
#include "Utils/Model/VParam/Time/BaseDurationParam.h"
#include "Utils/Model/VParam/Time/DateOnlyParam.h"
#include "Utils/Model/VParam/Time/TimeOfDayParam.h"
#include "Utils/Model/VParam/Time/VersionParam.h"
#include "Utils/Model/VParam/VParam.h"

#include <algorithm>

using namespace BacnetSerialization;

namespace {

// A language of more than one byte a character makes every text go out in UCS-2, so
// that a peer shows all texts of the device in one character set.
bool loadedLanguageIsWide() {
    if (!LanguageManager::hasInstance()) {
        return false;
    }
    const Language* language = LanguageManager::getReference().getLoadedLanguage();
    return language != nullptr && language->getBytesPerChar() > 1;
}

std::uint8_t characterSetOf(const InternationalString& text) {
    const bool sevenBit = std::all_of(text.begin(), text.end(), [](char16_t unit) { return unit < 0x80; });
    return !loadedLanguageIsWide() && sevenBit ? kCharacterSetAnsi : kCharacterSetUcs2;
}

}  // namespace

void BacnetPropertySerializationVisitor::visitVParam(VParam&) {
    // Addresses, colours, time stamps, keys, integers and versions have no BACnet form.
    VAssertDoAssertion(u"BacnetPropertySerializationVisitor::visitVParam", __LINE__, "false");
}

void BacnetPropertySerializationVisitor::visitBoolParam(BoolParam& param) {
    encodeApplicationBoolean(m_stream, param.getValue());
}

void BacnetPropertySerializationVisitor::visitBitVectorParam(BitVectorParam& param) {
    encodeApplicationBitstring(m_stream, param.getValue());
}

void BacnetPropertySerializationVisitor::visitDateOnlyParam(DateOnlyParam& param) {
    encodeApplicationDate(m_stream, param.getValue());
}

void BacnetPropertySerializationVisitor::visitDoubleParam(DoubleParam& param) {
    encodeApplicationReal(m_stream, static_cast<float>(param.getValue()));
}

void BacnetPropertySerializationVisitor::visitIntegerParam(IntegerParam& param) {
    visitVParam(param);
}

void BacnetPropertySerializationVisitor::visitUnsignedIntegerParam(UnsignedIntegerParam& param) {
    const VParamInfo& info = param.getVParamInfo();
    if (info.hasAttribute(BacnetParamAttributes::BacnetObjectIdType)) {
        encodeApplicationObjectId(m_stream, BacnetObjectId(param.getValue()));
    } else if (info.hasAttribute(BacnetParamAttributes::BacnetEnumeratedType)) {
        encodeApplicationEnumerated(m_stream, param.getValue());
    } else {
        encodeApplicationUnsigned(m_stream, param.getValue());
    }
}

void BacnetPropertySerializationVisitor::visitDurationParam(BaseDurationParam& param) {
    encodeApplicationUnsigned(m_stream, static_cast<std::uint32_t>(param.getValue()));
}

void BacnetPropertySerializationVisitor::visitEnumParam(EnumParam& param) {
    encodeApplicationEnumerated(m_stream, static_cast<std::uint32_t>(param.getValue()));
}

void BacnetPropertySerializationVisitor::visitIpAddressParam(IPAddressParam& param) {
    encodeApplicationCharacterString(m_stream, param.toString(), kCharacterSetAnsi);
}

void BacnetPropertySerializationVisitor::visitStringParam(StringParam& param) {
    const InternationalString text = param.toString();
    encodeApplicationCharacterString(m_stream, text, characterSetOf(text));
}

void BacnetPropertySerializationVisitor::visitTimeOfDayParam(TimeOfDayParam& param) {
    TimeType time;
    time.setTimeOnly(param.getValue());
    encodeApplicationTime(m_stream, time);
}

void BacnetPropertySerializationVisitor::visitVersionParam(VersionParam& param) {
    visitVParam(param);
}

void BacnetPropertySerializationVisitor::visitAbstractParam(AbstractParam&) {
    // Parameter objects and other containers are no property value.
    VAssertDoAssertion(u"BacnetPropertySerializationVisitor::visitAbstractParam", __LINE__, "false");
}

void BacnetPropertySerializationVisitor::visitVParameter(VParam& param) {
    if (m_arrayIndex != kWholeValue) {
        ORV_THROW(BacnetSerializationException(ERROR_CLASS_PROPERTY, ERROR_CODE_PROPERTY_IS_NOT_AN_ARRAY));
    }
    param.accept(static_cast<VParamVisitor&>(*this));
}

void BacnetPropertySerializationVisitor::writeElement(AbstractParam& element) {
    auto* single = dynamic_cast<VParam*>(&element);
    if (single == nullptr) {
        VAssertDoAssertion(u"BacnetPropertySerializationVisitor::writeElement", __LINE__, "false");
        ORV_THROW(BacnetEncodingException());
    }
    single->accept(static_cast<VParamVisitor&>(*this));
}

void BacnetPropertySerializationVisitor::visitArrayParam(ArrayParam& param) {
    const auto* contained = dynamic_cast<const VParamInfo*>(&param.getArrayParamInfo().getContainedParamInfo());
    if (contained == nullptr) {
        return;
    }
    if (contained->hasAttribute(BacnetParamAttributes::BacnetWholeArrayType) || m_arrayIndex == kWholeValue) {
        for (std::int32_t i = 0; i < param.getSize(); ++i) {
            writeElement(param.at(i));
        }
        return;
    }
    if (m_arrayIndex == kElementCount) {
        encodeApplicationUnsigned(m_stream, static_cast<std::uint32_t>(param.getSize()));
        return;
    }
    // BACnet counts elements from 1; an index below -1 is no index either.
    if (m_arrayIndex < kWholeValue || m_arrayIndex > param.getSize()) {
        ORV_THROW(BacnetSerializationException(ERROR_CLASS_PROPERTY, ERROR_CODE_INVALID_ARRAY_INDEX));
    }
    writeElement(param.at(m_arrayIndex - 1));
}

#include "Core/Model/Devices/Serialization/ObjSerializeVisitor.h"

#include "Core/Model/Devices/Serialization/ObjSerializer.h"
#include "Core/Model/Devices/Serialization/RecordTimeText.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/CoreUtils/BaseException.h"
#include "Utils/Model/Streams/SendStream.h"
#include "Utils/Model/VParam/BoolParam.h"
#include "Utils/Model/VParam/IntegerParam.h"
#include "Utils/Model/VParam/Kinds/ArrayParam.h"
#include "Utils/Model/VParam/Kinds/BaseAddressParam.h"
#include "Utils/Model/VParam/Kinds/DoubleParam.h"
#include "Utils/Model/VParam/Kinds/UnsignedIntegerParam.h"
#include "Utils/Model/VParam/Objects/AddressType.h"
#include "Utils/Model/VParam/Objects/ObjectClassInfo.h"
#include "Utils/Model/VParam/Objects/ParamObject.h"
#include "Utils/Model/VParam/Time/DateOnlyParam.h"
#include "Utils/Model/VParam/Time/TimeParam.h"
#include "Utils/Model/VParam/VParam.h"

#include <cstdint>

namespace {

constexpr std::int32_t kMaxValueSize = 0xFFFF;

}  // namespace

SerializeVisitor::SerializeVisitor(SendStream& out, const AbstractParam* mainParam, const VParamKey& key)
    : m_out(out), m_scratch(out.clone()), m_pMainParam(mainParam), m_key(key) {}

SerializeVisitor::~SerializeVisitor() = default;

void SerializeVisitor::flushScratch() {
    const std::int32_t size = m_scratch->getSize();
    if (size > kMaxValueSize) {
        // The size field cannot say it: the record is refused rather than cut.
        VAssertDoAssertion(u"SerializeVisitor::flushScratch", __LINE__, "size <= 0xFFFF");
        m_success = false;
        return;
    }
    m_out << static_cast<std::uint16_t>(size);
    m_out << *m_scratch;
    m_written = true;
}

void SerializeVisitor::visitAbstractParam(AbstractParam&) {
    VAssertDoAssertion(u"SerializeVisitor::visitAbstractParam", __LINE__, "false");
}

void SerializeVisitor::visitVParameter(VParam& param) {
    m_scratch->clear();
    m_success = false;
    param.accept(static_cast<VParamVisitor&>(*this));
    if (m_success && !m_scratch->isEmpty()) {
        flushScratch();
    } else {
        m_success = false;
    }
}

void SerializeVisitor::visitIntegerParam(IntegerParam& param) {
    *m_scratch << static_cast<std::int32_t>(param.getValue());
    m_success = true;
}

void SerializeVisitor::visitUnsignedIntegerParam(UnsignedIntegerParam& param) {
    *m_scratch << static_cast<std::uint32_t>(param.getValue());
    m_success = true;
}

void SerializeVisitor::visitDoubleParam(DoubleParam& param) {
    *m_scratch << static_cast<double>(param.getValue());
    m_success = true;
}

void SerializeVisitor::visitBoolParam(BoolParam& param) {
    const bool value = !param.isEmpty() && param.getValue();
    *m_scratch << static_cast<std::uint8_t>(value ? 1 : 0);
    m_success = true;
}

void SerializeVisitor::visitTimeParam(TimeParam& param) {
    m_scratch->writeWString(RecordTimeText::write(param.getTime()));
    m_success = true;
}

void SerializeVisitor::visitDateOnlyParam(DateOnlyParam& param) {
    try {
        *m_scratch << param.getDate();
        m_success = true;
    } catch (const BaseException&) {
        m_scratch->clear();
    }
}

void SerializeVisitor::visitAddressParam(BaseAddressParam& param) {
    *m_scratch << param.getAddress();
    m_success = true;
}

void SerializeVisitor::visitVParam(VParam& param) {
    try {
        m_scratch->writeWString(param.toString());
        m_success = true;
    } catch (const BaseException&) {
        m_scratch->clear();
    }
}

VParamKey SerializeVisitor::getKey(const AbstractParam& param) const {
    // The record key already ends in the parameter's own id.
    return m_key.isEmpty() ? VParamKey(param.getId()) : m_key;
}

const AbstractParam& SerializeVisitor::getMainParam(const AbstractParam& param) const {
    return m_pMainParam != nullptr ? *m_pMainParam : param;
}

void SerializeVisitor::visitArrayParam(ArrayParam& array) {
    m_scratch->clear();
    *m_scratch << static_cast<std::uint16_t>(array.getSize());
    const VParamKey arrayKey = getKey(array);
    m_success = true;
    for (std::int32_t index = 0; index < array.getSize(); ++index) {
        const AbstractParam* element = array[index];
        if (element == nullptr) {
            continue;
        }
        VParamKey elementKey(arrayKey);
        elementKey.addLevel(static_cast<VParamKey::IdType>(index));
        const ObjSerializer elementWriter(*element, elementKey);
        m_success = elementWriter.serializeParameter(*m_scratch, *element, false) && m_success;
    }
    const bool partsWritten = m_success;
    flushScratch();
    m_success = m_success && partsWritten;
}

void SerializeVisitor::visitParamObject(ParamObject& object) {
    m_scratch->clear();
    *m_scratch << object.getObjClassInfo().getTypeAndVersion();
    ObjSerializer partsWriter(getMainParam(object), m_key);
    m_success = partsWriter.serialize(*m_scratch, object);
    const bool partsWritten = m_success;
    flushScratch();
    m_success = m_success && partsWritten;
}

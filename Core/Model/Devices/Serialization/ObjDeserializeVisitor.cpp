#include "Core/Model/Devices/Serialization/ObjDeserializeVisitor.h"

#include "Core/Model/Devices/Serialization/ObjSerializer.h"
#include "Core/Model/Devices/Serialization/RecordTimeText.h"
#include "Utils/Model/Base/DateOnlyType.h"
#include "Utils/Model/Base/TimeType.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/CoreUtils/BaseException.h"
#include "Utils/Model/Streams/RecvStream.h"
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

DeserializeVisitor::DeserializeVisitor(RecvStream& value, ParamObject& target) : m_value(value), m_target(target) {}

DeserializeVisitor::~DeserializeVisitor() = default;

template <class ReadAndAssign>
void DeserializeVisitor::attempt(ReadAndAssign&& readAndAssign) {
    try {
        readAndAssign();
        m_success = true;
    } catch (const BaseException&) {
        // A value cut short or refused by the parameter: the parameter is unchanged.
        m_success = false;
    }
}

void DeserializeVisitor::visitAbstractParam(AbstractParam&) {
    VAssertDoAssertion(u"DeserializeVisitor::visitAbstractParam", __LINE__, "false");
}

void DeserializeVisitor::visitVParameter(VParam& param) {
    param.accept(static_cast<VParamVisitor&>(*this));
}

void DeserializeVisitor::visitIntegerParam(IntegerParam& param) {
    attempt([&] {
        std::int32_t value = 0;
        m_value >> value;
        param = value;
    });
}

void DeserializeVisitor::visitUnsignedIntegerParam(UnsignedIntegerParam& param) {
    attempt([&] {
        std::uint32_t value = 0;
        m_value >> value;
        param = value;
    });
}

void DeserializeVisitor::visitDoubleParam(DoubleParam& param) {
    attempt([&] {
        double value = 0;
        m_value >> value;
        param = value;
    });
}

void DeserializeVisitor::visitBoolParam(BoolParam& param) {
    attempt([&] {
        std::uint8_t value = 0;
        m_value >> value;
        // Only 1 is true: any other byte is no trustworthy "on".
        param = value == 1;
    });
}

void DeserializeVisitor::visitTimeParam(TimeParam& param) {
    attempt([&] {
        InternationalString text;
        m_value.readWString(text);
        param.setTime(RecordTimeText::read(text));
    });
}

void DeserializeVisitor::visitDateOnlyParam(DateOnlyParam& param) {
    attempt([&] {
        DateOnlyType date;
        m_value >> date;
        param.setDate(date, true);
    });
}

void DeserializeVisitor::visitAddressParam(BaseAddressParam& param) {
    attempt([&] {
        AddressType address;
        m_value >> address;
        param.setAddress(address);
    });
}

void DeserializeVisitor::visitVParam(VParam& param) {
    attempt([&] {
        InternationalString text;
        m_value.readWString(text);
        // The result says whether the value changed; a refused text raises.
        param.fromString(text.c_str());
    });
}

void DeserializeVisitor::visitArrayParam(ArrayParam& array) {
    attempt([&] {
        std::uint16_t count = 0;
        m_value >> count;
        array.setSize(count, nullptr);
    });
    if (!m_success) {
        return;
    }
    // Each element's record carries its index in its key, so a record left out (an empty
    // element, a value that could not be written) leaves the others in place. A nested
    // record cut short fails this record only: the outer one was consumed whole.
    bool allRead = true;
    attempt([&] {
        while (!m_value.isEmpty()) {
            ObjSerializer elementReader;
            allRead = elementReader.deserializeParameter(m_value, m_target) && allRead;
        }
    });
    m_success = m_success && allRead;
}

void DeserializeVisitor::visitParamObject(ParamObject& object) {
    TypeVer typeAndVersion;
    attempt([&] { m_value >> typeAndVersion; });
    if (!m_success) {
        return;
    }
    bool matches = true;
    if (typeAndVersion.getId() == 0) {
        VAssertDoAssertion(u"DeserializeVisitor::visitParamObject", __LINE__, "idAndVer.getId() != 0");
        matches = false;
    } else if (!(object.getObjClassInfo().getTypeAndVersion() == typeAndVersion)) {
        VAssertDoAssertion(u"DeserializeVisitor::visitParamObject", __LINE__,
                           "rParamObject.getObjClassInfo().getTypeAndVersion() == idAndVer");
        matches = false;
    }
    // The parts are still read: each is found by its own key and checked by its parameter.
    bool allRead = true;
    attempt([&] {
        ObjSerializer partsReader;
        allRead = partsReader.deserialize(m_value, m_target);
    });
    m_success = m_success && allRead && matches;
}

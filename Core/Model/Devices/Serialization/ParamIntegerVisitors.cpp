#include "Core/Model/Devices/Serialization/ParamIntegerVisitors.h"

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/VParam/BoolParam.h"
#include "Utils/Model/VParam/IntegerParam.h"
#include "Utils/Model/VParam/Kinds/BaseAddressParam.h"
#include "Utils/Model/VParam/Kinds/DoubleParam.h"
#include "Utils/Model/VParam/Objects/AddressType.h"

std::int32_t IntFromDataType::convert(VParam& param) {
    m_isValueSet = false;
    m_value = 0;
    param.accept(*this);
    if (!m_isValueSet) {
        VAssertDoAssertion(u"IntFromDataType::convert", __LINE__, "m_isValueSet");
    }
    return m_value;
}

void IntFromDataType::visitAddressParam(BaseAddressParam& param) {
    store(static_cast<std::int32_t>(param.getAddress().getLowestAddressElem()));
}

void IntFromDataType::visitBoolParam(BoolParam& param) {
    store(param.getValue() ? 1 : 0);
}

void IntFromDataType::visitIntegerParam(IntegerParam& param) {
    store(param.isEmpty() ? 0 : param.getValue());
}

void IntFromDataType::store(std::int32_t value) {
    m_value = value;
    m_isValueSet = true;
}

bool DataTypeFromInt::convert(VParam& param, std::int32_t value) {
    m_value = value;
    m_isStored = false;
    param.accept(*this);
    return m_isStored;
}

void DataTypeFromInt::visitAddressParam(BaseAddressParam& param) {
    AddressType address = param.getAddress();
    if (address.isEmpty()) {
        // An empty address has no level to put the value at.
        return;
    }
    address.setSubAddress(address.getMinLevel(), static_cast<std::uint32_t>(m_value));
    param.setAddress(address);
    m_isStored = true;
}

void DataTypeFromInt::visitBoolParam(BoolParam& param) {
    param = m_value != 0;
    m_isStored = true;
}

void DataTypeFromInt::visitIntegerParam(IntegerParam& param) {
    param = m_value;
    m_isStored = true;
}

void DataTypeFromInt::visitDoubleParam(DoubleParam& param) {
    param.setValue(static_cast<double>(m_value), true);
    m_isStored = true;
}

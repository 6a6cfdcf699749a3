#include "Core/Model/Devices/Serialization/TroubleMsgMapperRegistry.h"

#include "Utils/Model/VParam/Enum/StringMapper.h"

#include <algorithm>

TroubleMsgMapperRegistry::TroubleMsgMapperRegistry() = default;

TroubleMsgMapperRegistry::~TroubleMsgMapperRegistry() = default;

void TroubleMsgMapperRegistry::addTroubleMapper(const StringMapper& mapper) {
    if (std::find(m_mappers.begin(), m_mappers.end(), &mapper) == m_mappers.end()) {
        m_mappers.push_back(&mapper);
    }
}

InternationalString TroubleMsgMapperRegistry::getString(std::int32_t code) const {
    for (const StringMapper* mapper : m_mappers) {
        if (mapper->getMin() <= code && code <= mapper->getMax()) {
            return mapper->getString(code);
        }
    }
    return InternationalString();
}

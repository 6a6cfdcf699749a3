#pragma once

#include "Utils/Model/Base/InternationalString.h"
#include "Utils/Model/CoreUtils/VSingleton.h"

#include <cstdint>
#include <vector>

class StringMapper;

// The mappers that turn device trouble codes into texts, each covering a range of codes,
// in registration order. The mappers belong to the family libraries that register them
// and must outlive the registry's use; the registry only remembers where they are.
// Filled on the start-up path, read afterwards; it takes no locks.
class TroubleMsgMapperRegistry : public VSingleton<TroubleMsgMapperRegistry> {
    friend class VSingleton<TroubleMsgMapperRegistry>;

public:
    using VSingleton<TroubleMsgMapperRegistry>::destroy;
    using VSingleton<TroubleMsgMapperRegistry>::replace;

    TroubleMsgMapperRegistry();
    ~TroubleMsgMapperRegistry() override;

    // Appends the mapper unless it is registered already.
    void addTroubleMapper(const StringMapper& mapper);
    // The text of the first mapper, in registration order, whose range holds the code;
    // empty when none does.
    InternationalString getString(std::int32_t code) const;

private:
    std::vector<const StringMapper*> m_mappers;
};

#pragma once

#include "Utils/Model/CoreUtils/VSingleton.h"
#include "Utils/Model/Base/InternationalString.h"

#include <map>
#include <memory>
#include <mutex>
#include <string_view>

class VLogger;

// Owns the root logger ("root", level Error) and the table of all named loggers, and
// creates missing loggers, with their missing ancestors, on request. Names are
// case-sensitive. The name "root" is not special in the table: the root logger is
// reached through getRootLogger only.
class VLogManager : public VSingleton<VLogManager> {
public:
    std::shared_ptr<VLogger> getLogger(const char16_t* name);
    void getLogger(const char16_t* name, std::shared_ptr<VLogger>& logger);
    std::shared_ptr<VLogger> getRootLogger();

private:
    friend class VSingleton<VLogManager>;
    VLogManager();
    ~VLogManager() override;

    std::shared_ptr<VLogger> findOrCreate(std::u16string_view name);

    std::map<InternationalString, std::shared_ptr<VLogger>> m_loggers;
    std::shared_ptr<VLogger> m_root;
    std::recursive_mutex m_lock;
};

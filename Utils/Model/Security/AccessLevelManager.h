#pragma once

#include "Utils/Model/CoreUtils/VSingleton.h"

#include <memory>
#include <vector>

class StringMapper;

// The list of access levels the application offers, least privileged first, with their
// display names. Its last entry is the highest level.
class AccessLevelManager : public VSingleton<AccessLevelManager> {
    friend class VSingleton<AccessLevelManager>;

public:
    ~AccessLevelManager() override;
    AccessLevelManager(const AccessLevelManager&) = delete;
    AccessLevelManager& operator=(const AccessLevelManager&) = delete;

    const std::vector<int>& getAvailableAccessLevels() const { return m_accessLevels; }
    const StringMapper& getAccessLevelMapper() const;
    void setAccessLevels(const std::vector<int>& levels, std::vector<int>& nameStringIds);

    // Back to the four standard levels (start-up state).
    void resetToStandardLevels();

    virtual int getNextLeastPrivilegedAccessLevel(int level) const;

private:
    AccessLevelManager();

    std::unique_ptr<StringMapper> m_pUserMapper;
    std::vector<int> m_accessLevels;
};

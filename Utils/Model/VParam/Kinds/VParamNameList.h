#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "Utils/Model/CoreUtils/VSingleton.h"

class VParamInfo;

// The process-wide dictionary from a parameter id to the texts of the parameters
// registered under it, for views and settings code that know an id but no class. The
// first description registered under an id with a name gives that id's texts; ids 10 to
// 40 (the shared descriptions of parameters outside any schema) are not registered.
class VParamNameList : public VSingleton<VParamNameList> {
    friend class VSingleton<VParamNameList>;

public:
    class VParamNameDescriptor {
    public:
        explicit VParamNameDescriptor(const VParamInfo& info);
        ~VParamNameDescriptor();
        const VParamInfo& getInfo() const { return *m_pInfo; }
        bool isMixed() const { return m_isMixed; }
        void updateFromInfo(const VParamInfo& info);

    private:
        std::unique_ptr<VParamInfo> m_pInfo;
        bool m_isMixed = false;
    };

    void addVParamInfo(const VParamInfo& info);
    bool hasParam(std::uint32_t id) const;
    // Null (reported) for an id that is not registered.
    const char16_t* getName(std::uint32_t id) const;
    const char16_t* getDescription(std::uint32_t id) const;
    const char16_t* getSerializationName(std::uint32_t id) const;
    bool isBitmap(std::uint32_t id) const;
    bool isMixedParam(std::uint32_t id) const;
    void enableTextCheck() {}
    void disableTextCheck() {}

private:
    VParamNameList();
    ~VParamNameList() override;
    const VParamNameDescriptor* getItem(std::uint32_t id) const;

    std::map<std::uint32_t, std::unique_ptr<VParamNameDescriptor>> m_descriptors;
};

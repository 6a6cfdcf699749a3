#pragma once

#include "Utils/Model/VParam/Objects/IdAndIndex.h"
#include "Utils/Model/VParam/Objects/OwningPointerList.h"
#include "Utils/Model/VParam/Objects/ParamIdLookup.h"
#include "Utils/Model/VParam/Objects/VersionedObject.h"
#include "Utils/Model/VParam/AbstractParamInfo.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class AbstractParam;
class BaseVerificationRule;
class ParamObject;
class VParam;
class VerifierInfo;

using IdAndIndexList = std::vector<IdAndIndex>;

// The schema of a class of parameter objects: its id, names, the descriptions of its
// parameters in ascending id, the index of each parameter in an object of the class, the
// device messages that carry the class, its verification rules and the firmware versions
// for which it holds (a chain of schemas of one class, see VersionedObject).
//
// A schema is built and set up once, at start-up, and read by every object of its class
// afterwards, from any thread. The id lookup is built by setup (or, for a schema that was
// never set up, under a lock on first need), so readers never race to build it.
class ObjectClassInfo : public AbstractParamInfo, public VersionedObject {
public:
    using OwnedInfo = std::unique_ptr<AbstractParamInfo>;
    using OwnedInfoList = std::vector<OwnedInfo>;
    using ParamLookup = ParamIdLookup::Map;
    using OwnedParams = std::vector<std::unique_ptr<AbstractParam>>;

    ~ObjectClassInfo() override;
    ObjectClassInfo(const ObjectClassInfo&) = delete;
    ObjectClassInfo& operator=(const ObjectClassInfo&) = delete;

    // VDescriptor
    const char16_t* getName() const override { return m_name.c_str(); }
    // The abbreviation, or the name when there is none.
    const char16_t* getAbbreviation() const override;
    // Schemas written by name override it; this one reports and answers "".
    const char16_t* getSerializationName() const override;

    // AbstractParamInfo
    std::uint16_t getId() const override { return VersionedObject::getId(); }
    const AbstractParamInfoList* getParamList() const override { return &m_params.view(); }
    std::size_t getParamCount() const override { return m_params.size(); }
    std::unique_ptr<AbstractParam> createAbsParam() const override;
    InternationalString serializeToXML(int mode) const override;

    // A new object of the class, owned by the caller.
    virtual std::unique_ptr<ParamObject> createParamObject() const = 0;
    virtual bool isCompatibleWithDeviceFirmware(const VersionType& version) const;
    virtual bool isOlderThanDeviceFirmware(const VersionType& version) const;
    // Element schemas let a parameter share the id of its object.
    virtual bool mayHaveOverlappingParamIds() const;
    virtual bool mayBeUpgraded() const;
    // Builds mappers and descriptions, registers the parameter names, sets up nested
    // schemas and builds the id lookup. Called once, before objects are made.
    virtual void setup();
    // The value text of a parameter of an object of this class, and the reverse; the
    // reverse raises the parameter's range and format exceptions.
    virtual InternationalString serializeParamAsString(const VParam& param) const;
    virtual void deserializeParamFromString(VParam& param, const char16_t* text) const;
    virtual int getHelpId() const { return getId(); }

    // The description of that id (an implied one too), or null.
    const AbstractParamInfo* getParamInfoById(std::uint16_t id) const;
    const ParamLookup& getParamLookup() const;
    // The index of the id's parameter in an object of the class, or -1. (Inline: objects
    // ask it for every lookup by key.)
    int getParamIndex(std::uint16_t id) const {
        if (!m_lookupBuilt.load(std::memory_order_acquire)) {
            ensureLookup();
        }
        return m_paramLookup.find(id);
    }
    // The number of entries of the lookup: the parameter count of an object of the class.
    std::size_t getParamLookupSize() const {
        if (!m_lookupBuilt.load(std::memory_order_acquire)) {
            ensureLookup();
        }
        return m_paramLookup.size();
    }
    OwnedParams createAllParametersForObject() const;
    std::unique_ptr<AbstractParam> createParameterById(std::uint16_t id) const;
    // This schema, or the newest older one that suits the firmware; null when none does.
    const ObjectClassInfo* getCompatibleInfoForDevice(const VersionType& firmware) const;
    operator TypeVer() const { return getTypeAndVersion(); }  // NOLINT(google-explicit-constructor)

    const IdAndIndexList& getSerializationMessagePackers() const { return m_messagePackers; }
    // The rule set, or null when the class has no rule.
    const VerifierInfo* getVerificationRules() const { return m_pVerifierInfo.get(); }

    // setup, then the same for every nested schema, registering plain descriptions.
    void setupNodeAndChildren();

protected:
    // The name from a string number (0: no name) and no version range.
    ObjectClassInfo(int nameId, std::uint16_t classId);
    ObjectClassInfo(int nameId, std::uint16_t classId, const VersionType& startVersion, const VersionType& endVersion);
    ObjectClassInfo(const InternationalString& name, std::uint16_t classId, const VersionType& startVersion,
                    const VersionType& endVersion);

    virtual void buildMappers() {}
    virtual void setupParamInfo() {}
    virtual void setupStatusParamInfo() {}
    virtual void registerParamNames();
    static void registerParamNames(const AbstractParamInfoList& infos);

    // List building; only while the lookup is empty (before setup).
    void appendParameter(OwnedInfo info);
    void appendParameters(OwnedInfoList infos);
    void removeParameter(std::uint16_t id);
    void removeParameters(const std::vector<std::uint16_t>& ids);
    void replaceParameter(OwnedInfo info);
    void replaceParameters(OwnedInfoList infos);
    void clearLookupList();
    // True when the lookup existed already, false when this call built it.
    bool ensureLookup() const;

    void addSerializationMessagePackers(const IdAndIndexList& packers);
    void removeSerializationMessagePackers(const IdAndIndexList& packers);
    void clearSerializationMessagePackers() { m_messagePackers.clear(); }

    void addVerificationRule(std::unique_ptr<BaseVerificationRule> rule);

    void setName(const InternationalString& name) { m_name = name; }
    void setAbbreviation(const InternationalString& abbreviation) { m_abbreviation = abbreviation; }
    void setAbbreviation(int stringNumber);

private:
    bool requireEmptyLookup(const char16_t* function, int line) const;
    bool resolveDuplicates();
    bool removeParameterWithId(std::uint16_t id);
    bool areDuplicateMessagePackersPresent() const;

    InternationalString m_name;
    InternationalString m_abbreviation;
    OwningPointerList<AbstractParamInfo, const AbstractParamInfo*> m_params;
    IdAndIndexList m_messagePackers;
    std::unique_ptr<VerifierInfo> m_pVerifierInfo;

    mutable std::mutex m_lookupMutex;
    mutable std::atomic<bool> m_lookupBuilt{false};
    mutable ParamIdLookup m_paramLookup;
};

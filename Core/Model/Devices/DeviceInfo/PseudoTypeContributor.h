#pragma once

#include <memory>

class ElementClassInfo;
class VersionType;

// Makes class infos on demand for type ids that no family registered (a device that
// reports a type the program does not know yet, say). Registered with the
// DeviceInfoManager, which asks the contributors in registration order when a lookup
// finds nothing; the manager does not own them.
class PseudoTypeContributor {
public:
    virtual ~PseudoTypeContributor() = default;

    // A new class info, not set up yet, for a type id that no family registered, or null
    // when this contributor cannot make one. version may be null (any version).
    virtual std::unique_ptr<ElementClassInfo> createPseudoType(int typeId, const VersionType* version) const = 0;

protected:
    // A contributor holds no state of its own: copies share nothing.
    PseudoTypeContributor() = default;
    PseudoTypeContributor(const PseudoTypeContributor&) = default;
    PseudoTypeContributor& operator=(const PseudoTypeContributor&) = default;
};

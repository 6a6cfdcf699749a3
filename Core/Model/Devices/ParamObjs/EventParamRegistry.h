#pragma once

#include "Utils/Model/CoreUtils/VSingleton.h"

#include <map>
#include <mutex>
#include <string>

// The one table that gives every named event parameter its id, so that message templates
// and families that name a parameter alike get the same parameter. Standard names are
// bound to fixed ids by whoever registers them first; a custom name (one that only some
// families know) gets the next free id from TQKR::FirstCustomEventId on.
//
// Names are compared lower-cased. Event packers of the family libraries and the user
// interface may ask from any thread: every operation holds the registry's lock.
class EventParamRegistry : public VSingleton<EventParamRegistry> {
    friend class VSingleton<EventParamRegistry>;

public:
    using VSingleton<EventParamRegistry>::destroy;

    static EventParamRegistry& getRegistry() { return getReference(); }

    // Binds the name to the id unless the name is bound already: the first binding
    // stays. A null name is a broken precondition and binds nothing.
    void addParam(const char16_t* name, int id);
    // The id of the name, binding it to the next custom id when it is new (a null name
    // counts as empty). Past the custom range the id is still given, and reported.
    int addCustomParam(const char16_t* name);
    // The bound id, or -1 (also for a null name, which is reported).
    int getParam(const char16_t* name) const;

private:
    EventParamRegistry();
    ~EventParamRegistry() override;

    static std::u16string lowerCased(const char16_t* name);

    mutable std::recursive_mutex m_mutex;
    std::map<std::u16string, int> m_ids;
    int m_currentId;
};

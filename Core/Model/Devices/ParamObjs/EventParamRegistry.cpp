#include "Core/Model/Devices/ParamObjs/EventParamRegistry.h"

#include "Core/Model/Devices/ParamObjs/EventParamIds.h"
#include "Utils/Model/Base/VAssert.h"

namespace {

// Letter case is folded for the Latin letters that event parameter names are written in,
// the same in every locale, so that a name finds its id whatever the machine's settings.
char16_t lowerCaseLetter(char16_t c) {
    if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) {
        return static_cast<char16_t>(c + 0x20);
    }
    return c;
}

}  // namespace

EventParamRegistry::EventParamRegistry() : m_currentId(TQKR::FirstCustomEventId) {
    m_ids.emplace(lowerCased(u"tqkr::eventUser"), TQKR::EventUser);
}

EventParamRegistry::~EventParamRegistry() = default;

std::u16string EventParamRegistry::lowerCased(const char16_t* name) {
    std::u16string lowered(name == nullptr ? u"" : name);
    for (char16_t& c : lowered) {
        c = lowerCaseLetter(c);
    }
    return lowered;
}

void EventParamRegistry::addParam(const char16_t* name, int id) {
    if (name == nullptr) {
        VAssertDoAssertion(u"EventParamRegistry::addParam", __LINE__, "name != NULL");
        return;
    }
    const std::lock_guard<std::recursive_mutex> guard(m_mutex);
    m_ids.emplace(lowerCased(name), id);
}

int EventParamRegistry::addCustomParam(const char16_t* name) {
    const std::lock_guard<std::recursive_mutex> guard(m_mutex);
    const auto [position, added] = m_ids.emplace(lowerCased(name), m_currentId);
    if (added) {
        ++m_currentId;
        if (m_currentId >= TQKR::LastCustomEventId) {
            VAssertDoAssertion(u"EventParamRegistry::addCustomParam", __LINE__,
                               "m_currentId < TQKR::LastCustomEventId");
        }
    }
    return position->second;
}

int EventParamRegistry::getParam(const char16_t* name) const {
    if (name == nullptr) {
        VAssertDoAssertion(u"EventParamRegistry::getParam", __LINE__, "name != NULL");
        return -1;
    }
    const std::lock_guard<std::recursive_mutex> guard(m_mutex);
    const auto found = m_ids.find(lowerCased(name));
    return found == m_ids.end() ? -1 : found->second;
}

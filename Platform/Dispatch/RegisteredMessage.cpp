#include "Platform/Dispatch/RegisteredMessage.h"

#include <map>
#include <mutex>
#include <vector>

namespace orv::dispatch {

namespace {

constexpr MessageId FirstRegisteredMessage = 0xC000;

struct Registry {
    std::mutex mutex;
    std::map<std::string, MessageId, std::less<>> ids;
    std::vector<std::string> names;  // by id - FirstRegisteredMessage
};

Registry& registry() {
    static Registry instance;
    return instance;
}

}  // namespace

MessageId registerMessage(std::string_view name) {
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.mutex);
    if (const auto found = r.ids.find(name); found != r.ids.end()) {
        return found->second;
    }
    const MessageId id = FirstRegisteredMessage + static_cast<MessageId>(r.names.size());
    r.names.emplace_back(name);
    r.ids.emplace(std::string(name), id);
    return id;
}

std::string registeredMessageName(MessageId id) {
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.mutex);
    if (id < FirstRegisteredMessage || id - FirstRegisteredMessage >= r.names.size()) {
        return {};
    }
    return r.names[id - FirstRegisteredMessage];
}

}  // namespace orv::dispatch

#include "Utils/Model/Base/WallClock.h"

#include <chrono>
#include <mutex>

namespace {

std::mutex& clockMutex() {
    static std::mutex mutex;
    return mutex;
}

WallClock::Source& clockSource() {
    static WallClock::Source source;
    return source;
}

}  // namespace

std::int64_t WallClock::nowUtcSeconds() {
    Source source = getSource();
    if (source) {
        return source();
    }
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void WallClock::setSource(Source source) {
    const std::lock_guard<std::mutex> lock(clockMutex());
    clockSource() = std::move(source);
}

WallClock::Source WallClock::getSource() {
    const std::lock_guard<std::mutex> lock(clockMutex());
    return clockSource();
}

ScopedWallClock::ScopedWallClock(std::int64_t fixedUtcSeconds)
    : ScopedWallClock(WallClock::Source([fixedUtcSeconds] { return fixedUtcSeconds; })) {}

ScopedWallClock::ScopedWallClock(WallClock::Source source) : m_previous(WallClock::getSource()) {
    WallClock::setSource(std::move(source));
}

ScopedWallClock::~ScopedWallClock() {
    WallClock::setSource(std::move(m_previous));
}

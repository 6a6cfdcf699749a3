#pragma once

#include <cstdint>
#include <functional>

// The present moment as UTC seconds since 1970-01-01 00:00:00, for the time stamps,
// today's date and the daylight-saving transitions. Tests fix it instead of setting the
// system clock.
class WallClock {
public:
    using Source = std::function<std::int64_t()>;

    static std::int64_t nowUtcSeconds();
    // An empty source restores the system clock.
    static void setSource(Source source);
    static Source getSource();
};

// Replaces the clock for the life of the object (a fixed moment or a function).
class ScopedWallClock {
public:
    explicit ScopedWallClock(std::int64_t fixedUtcSeconds);
    explicit ScopedWallClock(WallClock::Source source);
    ~ScopedWallClock();
    ScopedWallClock(const ScopedWallClock&) = delete;
    ScopedWallClock& operator=(const ScopedWallClock&) = delete;

private:
    WallClock::Source m_previous;
};

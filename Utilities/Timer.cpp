/*
 * Measures time within a cycle and between cycle headers from the system clock. OnlineTimer keeps
 * two independent start times: resetCycle() moves the one behind now() and now_string(), while
 * cycleInterval() reads and moves the other.
 */
#include "Utilities/Timer.h"

#include <cstdio>

namespace
{
long long microsecondsBetween(const struct timeval& from, const struct timeval& to)
{
    // The microsecond part may be negative: from 10.9 s to 11.1 s it is 1000000 - 800000 = 200000.
    return (static_cast<long long>(to.tv_sec) - from.tv_sec) * 1000000LL + (to.tv_usec - from.tv_usec);
}

struct timeval currentTime()
{
    struct timeval tv;
    gettimeofday(&tv, nullptr);
    return tv;
}
} // namespace

Timer::Timer() : mCycle(-1), mStartTime(time(nullptr))
{
    localtime_r(&mStartTime, &mStartLocalTime);
}

std::string Timer::formatMicroseconds(long long us)
{
    const long long seconds = us / 1000000;
    // For 1234567 us the seconds are 1, the millis (234567 - 567) / 1000 = 234 and the micros 567,
    // giving "1:234:567".
    const long long millis = (us % 1000000 - us % 1000) / 1000;
    const long long micros = us % 1000;
    char text[64];
    std::snprintf(text, sizeof(text), "%lld:%03lld:%03lld", seconds, millis, micros);
    return text;
}

OnlineTimer::OnlineTimer()
{
    resetCycle(-1);
    mIntervalStart = currentTime();
}

long OnlineTimer::now() const
{
    const struct timeval tv = currentTime();
    // Adding 0.5 before the cast rounds to the nearest millisecond: 2.6 ms gives 3.
    return static_cast<long>((tv.tv_sec - mCycleStart.tv_sec) * 1000.0
                             + (tv.tv_usec - mCycleStart.tv_usec) / 1000.0 + 0.5);
}

std::string OnlineTimer::now_string() const
{
    const long long us = static_cast<long long>(microsecondsBetween(mCycleStart, currentTime()) + 0.5);
    return formatMicroseconds(us);
}

std::string OnlineTimer::cycleInterval()
{
    const struct timeval tv = currentTime();
    const std::string text = formatMicroseconds(microsecondsBetween(mIntervalStart, tv));
    mIntervalStart = tv;
    return text;
}

void OnlineTimer::resetCycle(long cycle)
{
    Timer::resetCycle(cycle);
    mCycleStart = currentTime();
}

void OnlineTimer::resetCycle()
{
    mCycleStart = currentTime();
}

std::string OnlineTimer::getDate()
{
    char text[64];
    // asctime_r() needs at least 26 bytes and ends its text with a newline.
    asctime_r(&mStartLocalTime, text);
    return text;
}

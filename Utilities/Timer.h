#ifndef UTILITIES_TIMER_H
#define UTILITIES_TIMER_H

#include <ctime>
#include <string>
#include <sys/time.h>

// Wall-clock time relative to the start of the current simulation cycle.
class Timer
{
public:
    Timer();
    virtual ~Timer() = default;
    // Milliseconds since the cycle start.
    virtual long now() const = 0;
    // Time since the cycle start as "s:mmm:uuu".
    virtual std::string now_string() const = 0;
    // Time since the previous call, as "s:mmm:uuu"; restarts the interval.
    virtual std::string cycleInterval() = 0;
    virtual long getCycle() const { return mCycle; }
    virtual void resetCycle(long cycle) { mCycle = cycle; }
    virtual std::string getDate() = 0;
    virtual void resetCycle() = 0;

    // Formats a duration of the given microseconds as "s:mmm:uuu".
    static std::string formatMicroseconds(long long us);

protected:
    long long mCycle;
    time_t mStartTime;
    struct tm mStartLocalTime;
};

// Reads the system clock.
class OnlineTimer : public Timer
{
public:
    OnlineTimer();
    long now() const override;
    std::string now_string() const override;
    std::string cycleInterval() override;
    void resetCycle(long cycle) override;
    void resetCycle() override;
    std::string getDate() override;

private:
    struct timeval mCycleStart;
    struct timeval mIntervalStart;
};

// Time set from outside; nothing in the player creates one.
class VirtualTimer : public Timer
{
public:
    VirtualTimer() : mCurrentMS(0) {}
    long now() const override { return static_cast<long>(mCurrentMS); }
    void resetCycle(long cycle) override
    {
        Timer::resetCycle(cycle);
        mCurrentMS = 0;
    }
    void setCurMS(long ms) { mCurrentMS = ms; }

private:
    long long mCurrentMS;
};

#endif

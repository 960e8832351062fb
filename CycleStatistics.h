#ifndef CYCLESTATISTICS_H
#define CYCLESTATISTICS_H

#include <chrono>
#include <ostream>
#include <string>

// What the cycle loop did, for whoever watches the player from outside:
// perceptions answered, the slowest answer, cycles the server stepped past
// without a perception reaching the player, commands carrying a number that
// is not finite. Written as one line when the player stops.
class CycleStatistics
{
public:
    // Simulation time of a perception; call before thinking about it.
    void PerceptionReceived(float simTime);
    // After the answer went out; `pending` tells whether the next perception
    // had already arrived, i.e. the player is running behind the server.
    void CommandSent(const std::string& command, bool pending);

    long Perceptions() const { return mPerceptions; }
    long Commands() const { return mCommands; }
    long SkippedCycles() const { return mSkippedCycles; }
    long LateAnswers() const { return mLateAnswers; }
    long NonFiniteCommands() const { return mNonFiniteCommands; }
    double LongestAnswerMs() const { return mLongestAnswerMs; }

    // Whether the joint and beam part of a command (before any say text,
    // which is free text) holds "nan" or "inf".
    static bool HasNonFiniteNumber(const std::string& command);

private:
    long mPerceptions = 0;
    long mCommands = 0;
    long mSkippedCycles = 0;
    long mLateAnswers = 0;
    long mNonFiniteCommands = 0;
    double mLongestAnswerMs = 0.0;
    float mLastSimTime = 0.0f;
    std::chrono::steady_clock::time_point mReceivedAt;
};

// "cycle statistics: perceptions 3000, commands 3000, skipped cycles 0,
// late answers 0, longest answer 0.41 ms, non-finite commands 0"
std::ostream& operator<<(std::ostream& out, const CycleStatistics& statistics);

#endif

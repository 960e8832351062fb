#ifndef UTILITIES_LOGSTREAM_H
#define UTILITIES_LOGSTREAM_H

#include "Utilities/Timer.h"
#include <fstream>
#include <iomanip>
#include <ostream>
#include <string>
#include <type_traits>

// A named diagnostic output. Time-stamped streams prefix every line with the
// time since the start of the current cycle and write a header per cycle.
class LogStream
{
public:
    LogStream(std::ostream* out, bool timeStamped);
    virtual ~LogStream();
    LogStream(const LogStream&) = delete;
    LogStream& operator=(const LogStream&) = delete;

    template <typename T>
    LogStream& operator<<(const T& value)
    {
        if (mOut == nullptr)
            return *this;
        writePrefix();
        if constexpr (std::is_enum_v<T>)
            *mOut << static_cast<std::underlying_type_t<T>>(value);
        else
            *mOut << value;
        return *this;
    }

    // std::endl (and other stream manipulators); only std::endl starts a new line.
    LogStream& operator<<(std::ostream& (*manip)(std::ostream&));
    // Format manipulators such as std::fixed.
    LogStream& operator<<(std::ios_base& (*manip)(std::ios_base&));

    // Starts cycle `cycle`: restarts the timer and writes the cycle header.
    void newCycle(long cycle);
    // Restarts the cycle clock without a header.
    void newCycle();
    bool isOutValid() const { return mOut != nullptr; }

protected:
    void writePrefix();

    std::ostream* mOut;
    Timer* mTimer;
    bool mLineStart;
    bool mTimeStamped;
};

// Writes to a file it opens (truncating) and owns.
class LogFile : public LogStream
{
public:
    LogFile(const std::string& fileName, bool timeStamped);
    ~LogFile() override;

private:
    std::ofstream* mFile;
    std::string mFileName;
};

// Discards everything.
class LogNull : public LogStream
{
public:
    LogNull() : LogStream(nullptr, true) {}
};

class LogStdOut : public LogStream
{
public:
    LogStdOut();
};

class LogStdErr : public LogStream
{
public:
    LogStdErr();
};

#endif

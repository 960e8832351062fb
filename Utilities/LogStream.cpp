/*
 * Implements log streams that pass values on to an std::ostream, or drop them when it is null.
 * mLineStart links the calls: std::endl and the cycle header set it, and the next value written to
 * a time-stamped stream puts the time prefix first and clears it. Only time-stamped streams have a
 * timer, so the cycle functions check for one.
 */
#include "Utilities/LogStream.h"

#include <iostream>

LogStream::LogStream(std::ostream* out, bool timeStamped)
    : mOut(out), mTimer(nullptr), mLineStart(true), mTimeStamped(timeStamped)
{
    std::cout << "infoOn: " << (timeStamped ? 1 : 0) << std::endl;
    if (!timeStamped)
        return;
    mTimer = new OnlineTimer();
    mTimer->resetCycle(0);
    if (mOut != nullptr)
        *mOut << std::fixed << std::setprecision(3);
}

LogStream::~LogStream()
{
    delete mTimer;
}

void LogStream::writePrefix()
{
    if (!(mLineStart && mTimeStamped))
        return;
    mLineStart = false;
    *mOut << "  " << std::setw(6) << std::setfill('0') << mTimer->now_string() << ". ";
}

LogStream& LogStream::operator<<(std::ostream& (*manip)(std::ostream&))
{
    if (mOut == nullptr)
        return *this;
    manip(*mOut);
    // The cast selects the char version of the std::endl template for the comparison. A '\n'
    // inside a value does not set the flag, so the text after it gets no prefix.
    if (manip == static_cast<std::ostream& (*)(std::ostream&)>(std::endl))
        mLineStart = true;
    return *this;
}

LogStream& LogStream::operator<<(std::ios_base& (*manip)(std::ios_base&))
{
    if (mOut != nullptr)
        manip(*mOut);
    return *this;
}

void LogStream::newCycle(long cycle)
{
    if (mTimer != nullptr)
        mTimer->resetCycle(cycle);
    if (mOut == nullptr)
        return;
    const long number = mTimer != nullptr ? mTimer->getCycle() : 0;
    // The interval runs from the previous header, or from the timer's creation for the first one;
    // resetCycle() does not restart it. Without a timer the header shows cycle 0 and "0:000:000".
    const std::string interval = mTimer != nullptr ? mTimer->cycleInterval() : Timer::formatMicroseconds(0);
    *mOut << std::endl
          << "[" << std::setw(6) << std::setfill('0') << number << "][cycle interval= " << interval << "]"
          << std::endl;
    mLineStart = true;
}

void LogStream::newCycle()
{
    if (mTimer != nullptr)
        mTimer->resetCycle();
}

namespace
{
std::ofstream* openTruncated(const std::string& fileName)
{
    return new std::ofstream(fileName.c_str(), std::ios::out | std::ios::trunc);
}
} // namespace

LogFile::LogFile(const std::string& fileName, bool timeStamped)
    : LogStream(openTruncated(fileName), timeStamped), mFile(static_cast<std::ofstream*>(mOut)), mFileName(fileName)
{
}

LogFile::~LogFile()
{
    mFile->close();
    // The base destructor runs after this and does not touch mOut.
    delete mFile;
}

LogStdOut::LogStdOut() : LogStream(&std::cout, true) {}

LogStdErr::LogStdErr() : LogStream(&std::cerr, true) {}

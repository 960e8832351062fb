#ifndef UTILITIES_LOGGER_H
#define UTILITIES_LOGGER_H

#include "Utilities/LogStream.h"
#include <map>
#include <string>

// Registry of the named log streams. Every Logger object shares one registry.
class Logger
{
public:
    class LogStreams
    {
    public:
        LogStreams() = default;
        ~LogStreams();
        std::map<std::string, LogStream*> mStreams;
        LogNull mNullStream;
    };

    Logger();
    // Registers `stream` (taking ownership) unless the name is already taken;
    // a refused stream is deleted.
    void add(const std::string& name, LogStream* stream);
    // The stream registered under `name`, or a silent stream.
    LogStream& operator[](const std::string& name) const;

private:
    static LogStreams* logStreams;
};

#endif

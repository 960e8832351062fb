/*
 * Keeps named log streams in one registry, created by the first Logger constructed and shared
 * through a static pointer.
 */
#include "Utilities/Logger.h"

#include "Utilities/Assertion.h"

Logger::LogStreams* Logger::logStreams = nullptr;

Logger::LogStreams::~LogStreams()
{
    for (auto& entry : mStreams)
        delete entry.second;
}

Logger::Logger()
{
    if (logStreams == nullptr)
        logStreams = new LogStreams();
}

void Logger::add(const std::string& name, LogStream* stream)
{
    if (logStreams == nullptr)
        failAssertion("logStreams", "Utilities/Logger", 177, "void Logger::add(const string&, LogStream*)");
    // emplace() keeps an existing entry, so after a duplicate name the caller's pointer is no
    // longer valid.
    if (!logStreams->mStreams.emplace(name, stream).second)
        delete stream;
}

LogStream& Logger::operator[](const std::string& name) const
{
    if (logStreams == nullptr)
        failAssertion("logStreams", "Utilities/Logger", 183, "LogStream& Logger::operator[](const string&) const");
    // find() adds no entry for an unknown name, unlike the map's own operator[].
    const auto it = logStreams->mStreams.find(name);
    return it != logStreams->mStreams.end() ? *it->second : logStreams->mNullStream;
}

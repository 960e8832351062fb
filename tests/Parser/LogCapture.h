#ifndef TESTS_PARSER_LOGCAPTURE_H
#define TESTS_PARSER_LOGCAPTURE_H

#include "Utilities/Logger.h"
#include <map>
#include <memory>
#include <sstream>
#include <string>

// Records one named log stream while an object of this class lives; outside
// that time the stream stays registered but drops everything.
class LogCapture
{
public:
    explicit LogCapture(const std::string& name) : mName(name), mStream(stream(name))
    {
        mStream.clear();
        mStream.rdbuf(&mText);
    }
    ~LogCapture() { mStream.rdbuf(nullptr); }

    // False when something else registered the stream first.
    bool active() const { return owned()[mName]; }
    std::string text() const { return mText.str(); }
    bool contains(const std::string& part) const { return text().find(part) != std::string::npos; }

private:
    static std::map<std::string, bool>& owned()
    {
        static std::map<std::string, bool> streams;
        return streams;
    }

    static std::ostream& stream(const std::string& name)
    {
        static std::map<std::string, std::unique_ptr<std::ostream>> outputs;
        auto& out = outputs[name];
        if (!out)
        {
            out.reset(new std::ostream(nullptr));
            // Unregistered names all share the silent stream.
            owned()[name] = &Logger()[name] == &Logger()[std::string()];
            Logger().add(name, new LogStream(out.get(), true));
        }
        return *out;
    }

    std::string mName;
    std::ostream& mStream;
    std::stringbuf mText;
};

#endif

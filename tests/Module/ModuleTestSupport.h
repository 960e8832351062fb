#ifndef TESTS_MODULE_MODULETESTSUPPORT_H
#define TESTS_MODULE_MODULETESTSUPPORT_H

#include "Support/Singletons.h"
#include "Utilities/Logger.h"
#include "Utilities/StaticModule.h"
#include "Utilities/XMLParser.h"
#include <sstream>
#include <string>

// The selectors read their defaults through the configuration singleton; the
// motion solutions they create size their joint arrays from the robot model.
inline void ensureConfiguration()
{
    ensurePlayerSingletons();
}

// Routes "ActionLog" into memory. The logger registry is process-wide, so the
// capture works only if nobody registered "ActionLog" before; isActive() tells.
class ActionLogCapture
{
public:
    static bool isActive()
    {
        sink().str("");
        Logger()["ActionLog"] << "probe" << std::endl;
        const bool active = sink().str() == "probe\n";
        sink().str("");
        return active;
    }

    // Everything written since the last call.
    static std::string take()
    {
        const std::string text = sink().str();
        sink().str("");
        return text;
    }

private:
    static std::ostringstream& sink()
    {
        static std::ostringstream* stream = [] {
            auto* out = new std::ostringstream;
            Logger().add("ActionLog", new LogStream(out, false));
            return out;
        }();
        return *stream;
    }
};

#endif

#ifndef FUZZ_FUZZTARGET_H
#define FUZZ_FUZZTARGET_H

// Start-up shared by the libFuzzer targets: the singletons the player's code
// reads, and log streams that format every trace line and then drop it.

#include "RobotModel/Nao.h"
#include "Utilities/Logger.h"
#include "Utilities/StaticModule.h"
#include "Utilities/XMLParser.h"
#include <ostream>
#include <streambuf>
#include <unistd.h>

namespace FuzzTarget
{
// Accepts and drops everything.
class DiscardBuffer : public std::streambuf
{
protected:
    int overflow(int c) override { return c; }
};

// Reads the shipped configuration from the repository root (which stays the
// working directory) and creates the robot model; false when the root is
// unreachable.
inline bool initialisePlayer()
{
    static DiscardBuffer discardBuffer;
    static std::ostream discard(&discardBuffer);
    if (chdir(TARNWICK_SOURCE_DIR) != 0)
        return false;
    StaticModule<XMLParser>::init();
    StaticModule<Nao>::init();
    StaticModule<Nao>::getInstance().Init();
    for (const char* name : {"MainLog", "ParserLog", "ActionLog"})
        Logger().add(name, new LogStream(&discard, true));
    return true;
}
} // namespace FuzzTarget

#endif

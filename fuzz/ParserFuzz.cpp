// Feeds arbitrary bytes to the perception parser and the waypoint parser.
#include "Parser/Parser.h"
#include "Utilities/Logger.h"
#include "RobotModel/Nao.h"
#include "Utilities/StaticModule.h"
#include "Utilities/XMLParser.h"
#include "WorldModel/WorldModel.h"
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <streambuf>
#include <string>
#include <unistd.h>

namespace
{
WorldModel* world = nullptr;

// Accepts and drops everything, so every trace line is still formatted.
class DiscardBuffer : public std::streambuf
{
protected:
    int overflow(int c) override { return c; }
};

DiscardBuffer discardBuffer;
std::ostream discard(&discardBuffer);
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The field dimensions come from Configs/configure.xml.
    if (chdir(TARNWICK_SOURCE_DIR) != 0)
        return 1;
    StaticModule<XMLParser>::init();
    StaticModule<Nao>::init();
    StaticModule<Nao>::getInstance().Init();
    for (const char* name : {"MainLog", "ParserLog", "ActionLog"})
        Logger().add(name, new LogStream(&discard, true));
    world = new WorldModel();
    world->getSelf()->Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string message(reinterpret_cast<const char*>(data), size);
    world->Update(message);
    world->mParser->parserWayPoints(message);
    return 0;
}

/*
 * Brings up the process-wide singletons and applies the command line to them. Options are written
 * straight into the network and world model singletons, so both exist before the scan, and the
 * scan leaves behind a suffix that names the log files opened next. The parser, robot model and
 * agent modules follow once the log streams are registered. Two flags outlive start-up: one
 * records debug mode, the other ends the running loops.
 */
#include "Startup.h"

#include "AdvancedAgent/AdvancedAgent.h"
#include "AdvancedAgent/MessageStorage.h"
#include "AdvancedAgent/PathPlanning.h"
#include "Net/Net.h"
#include "Parser/Parser.h"
#include "RobotModel/Nao.h"
#include "Utilities/Logger.h"
#include "Utilities/StaticModule.h"
#include "Utilities/XMLParser.h"
#include "WorldModel/WorldModel.h"

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sys/stat.h>

// Volatile because handler clears it asynchronously; the loops polling it must read it afresh each
// time.
volatile bool gLoop = true;

namespace
{
bool debugMode = false;
// Shared by -u and -t, so the later option wins: "-u=3 -t=Foo" gives ./Logs/MainLogFoo.log.
std::string suffix;

// `name` is both the last part of the configuration key and the name the stream is looked up by;
// fileStem only shapes the path. DebugLog is switched by /Vorant/Logger/DebugLog but writes to a
// file starting with "Debug".
struct LogStreamEntry
{
    const char* name;
    const char* fileStem;
    bool timeStamped;
};

const LogStreamEntry LOG_STREAMS[] = {
    {"MainLog", "MainLog", true},       {"ParserLog", "ParserLog", true},
    {"ActionLog", "ActionLog", true},   {"BehaviorControlLog", "BehaviorControlLog", true},
    {"TrainerLog", "TrainerLog", true}, {"DebugLog", "Debug", true},
    {"OutputLog", "OutputLog", false},
};

// Callers rely on this not returning: after a failed length test, substr could start past the end
// of the argument and throw.
[[noreturn]] void helpAndExit()
{
    PrintHelp();
    std::exit(0);
}

// Options match by prefix and their value starts at a fixed offset, one character after the name,
// so "-u=7" yields "7". Unrecognised arguments, including the program name at index 0, are skipped
// silently.
void scanCommandLine(int argc, char** argv)
{
    for (int i = 0; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if (arg == "--help")
            helpAndExit();
        else if (arg == "--debug")
            debugMode = true;
        else if (arg.compare(0, 6, "--host") == 0)
        {
            if (arg.size() <= 7)
                helpAndExit();
            StaticModule<NetManager>::getInstance().selectNetwork("Main").SetServer(arg.substr(7));
        }
        else if (arg.compare(0, 6, "--port") == 0)
        {
            // A port other than the configured one, e.g. for a second server.
            const std::string value = arg.size() > 7 ? arg.substr(7) : "";
            const int port = std::atoi(value.c_str());
            // atoi stops at the first non-digit, so without the digit test "31x0" would pass as
            // port 31.
            if (value.empty() || value.find_first_not_of("0123456789") != std::string::npos || port < 1
                || port > 65535)
                helpAndExit();
            StaticModule<NetManager>::getInstance().selectNetwork("Main").SetPort(port);
        }
        else if (arg.compare(0, 2, "-u") == 0)
        {
            if (arg.size() <= 3)
                helpAndExit();
            suffix = arg.substr(3);
            // Leading digits as atoi reads them, without its overflow.
            const long unum = std::strtol(suffix.c_str(), nullptr, 10);
            // The server takes any number and crashes on one it has no robot
            // texture for; 0 (no digits) lets the server assign one.
            if (unum < 0 || unum > PLAYERS_PER_TEAM)
            {
                std::cerr << "-u: uniform number " << unum << " is not 1 to " << PLAYERS_PER_TEAM
                          << " (or leave -u out and the server assigns one)" << std::endl;
                std::exit(1);
            }
            StaticModule<WorldModel>::getInstance().getSelf()->setUnum(static_cast<int>(unum));
        }
        else if (arg.compare(0, 2, "-t") == 0)
        {
            if (arg.size() <= 3)
                helpAndExit();
            suffix = arg.substr(3);
            StaticModule<WorldModel>::getInstance().getFieldInfo()->SetOurTeamName(suffix);
            std::cout << "uninum = " << suffix << std::endl;
        }
    }
}

void openLogStreams()
{
    StaticModule<Logger>::init();
    Logger& logger = StaticModule<Logger>::getInstance();
    XMLParser& config = StaticModule<XMLParser>::getInstance();
    for (const LogStreamEntry& entry : LOG_STREAMS)
    {
        const std::string key = std::string("/Vorant/Logger/") + entry.name;
        // The directory is made only when some stream is enabled; for later streams mkdir fails
        // because it exists, and that result is ignored.
        if (config.getXMLValue(key.c_str(), 0).asBool())
        {
            // A missing directory would silently swallow every log line.
            mkdir("./Logs", 0755);
            logger.add(entry.name, new LogFile(std::string("./Logs/") + entry.fileStem + suffix + ".log", entry.timeStamped));
        }
        else
            logger.add(entry.name, new LogNull());
    }
}
} // namespace

void PrintHelp()
{
    std::cout << "\nusage: Tarnwick [options]" << std::endl
              << "\noptions:" << std::endl
              << " --help      prints this message." << std::endl
              << " --debug   start with debug mode." << std::endl
              << " --host=IP   IP of the server." << std::endl
              << " --port=N    port of the server." << std::endl
              << " -t  the name of the team. " << std::endl
              << "\n";
}

// False until initStaticModules has scanned the command line.
bool isDebugMode()
{
    return debugMode;
}

// Signal 2 is SIGINT. Only the flag changes here, so a loop finishes its current step before it
// stops.
void handler(int sig)
{
    if (sig == 2)
        gLoop = false;
}

void initStaticModules(int argc, char** argv)
{
    StaticModule<XMLParser>::init();
    StaticModule<NetManager>::init();
    StaticModule<NetManager>::getInstance().addNetwork("Main");
    StaticModule<NetManager>::getInstance().addNetwork("GuiDebugger");
    StaticModule<WorldModel>::init();
    // Needs the "Main" network and the world model created above, and must precede openLogStreams,
    // which builds file names from the suffix.
    scanCommandLine(argc, argv);
    openLogStreams();
    Logger log;
    log["MainLog"].newCycle(0);
    log["ParserLog"].newCycle(0);
    StaticModule<Parser>::init();
    StaticModule<Nao>::init();
    StaticModule<AdvancedAgent>::init();
    StaticModule<PathPlanning>::init();
    StaticModule<MessageStorage>::init();
    log["MainLog"] << "initStaticModules-->All static modules are initialized." << std::endl
                   << "**************************************************************" << std::endl;
}

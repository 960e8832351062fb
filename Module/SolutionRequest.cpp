/*
 * Holds the table of modules with their names, configuration keys and solution names, and fills
 * solution requests from the configuration with its help. getDefaultSolution() answers from one
 * request that is built on its first call and then kept. The name functions return a hint text for
 * numbers the table does not cover, so they can be used in log lines without a prior check.
 */
#include "Module/SolutionRequest.h"

#include "Utilities/StaticModule.h"
#include "Utilities/XMLParser.h"
#include <vector>

namespace
{
struct ModuleDescription
{
    const char* name;
    // Configuration path under which the module's default solution number is stored.
    const char* defaultSolutionKey;
    // Indexed by solution number; null where a number has no solution.
    std::vector<const char*> solutionNames;
};

// Indexes without a check, so a number from outside must pass isModule() first. The rows have to
// follow the order of ModuleID: MODULE_GETUP_ENGINE is 4 and picks the fifth row.
const ModuleDescription& describe(SolutionRequest::ModuleID id)
{
    static const ModuleDescription modules[SolutionRequest::MODULE_COUNT] = {
        {"BehaviorControl",
         "/Vorant/Module/BehaviorControl",
         {"Vorant3D--Behavior-Control", "Nao-Behavior-Control", "WalkPath-Planning-Control-Debug",
          "Vorant3D-basics-tester"}},
        {"HeadControl", "/Vorant/Module/HeadControl", {"Vorant3D-Head-Control", "Nao-Head-Control"}},
        {"WalkingEngine",
         "/Vorant/Module/WalkingEngine",
         {"Vorant3D-Walking-Engine", "Nao-Walking-Engine", "Nao-Dynamic-Walking-Enging"}},
        {"ActionControl",
         "/Vorant/Module/ActionControl",
         {"Vorant3D-Action-Control", "Nao-Action-Control", "Debug-Action-Control"}},
        {"GetupEngine",
         "/Vorant/Module/GetupEngine",
         {"Vorant3D-GetUp-Engine", "nao-Getup-Engine", "nao-Fast-Getup-Engine"}},
        {"KickEngine",
         "/Vorant/Module/KickEngine",
         {"Vorant3D-Kick-Engine", "Nao-Kick-Engine", "Nao-Dynamic-Kick-Engine"}},
        {"SpeciaAction", "/Vorant/Module/SpecialAction", {nullptr, "Nao-Special-Action"}},
    };
    return modules[id];
}
} // namespace

SolutionRequest::SolutionRequest(bool setDefault)
{
    // Gives each entry a defined value even when no defaults are requested.
    for (ModuleSolutionID& solution : mSolutions)
        solution = SOLUTION_DISABLED;
    if (setDefault)
        setDefaultSolutions();
}

void SolutionRequest::setDefaultSolutions()
{
    setDefaultSolutions(StaticModule<XMLParser>::getInstance());
}

void SolutionRequest::setDefaultSolutions(XMLParser& configuration)
{
    // Reading order of the keys (a missing key ends the process at the first one).
    static const ModuleID readingOrder[MODULE_COUNT] = {
        MODULE_BEHAVIOR_CONTROL, MODULE_ACTION_CONTROL, MODULE_WALKING_ENGINE, MODULE_GETUP_ENGINE,
        MODULE_HEAD_CONTROL,     MODULE_KICK_ENGINE,    MODULE_SPECIAL_ACTION,
    };
    // The number is stored as read, without comparing it to the solutions in the table.
    for (ModuleID id : readingOrder)
        mSolutions[id] = configuration.getXMLValue(describe(id).defaultSolutionKey, 0).asInt();
}

bool SolutionRequest::operator==(const SolutionRequest& other) const
{
    for (int id = 0; id < MODULE_COUNT; ++id)
        if (mSolutions[id] != other.mSolutions[id])
            return false;
    return true;
}

SolutionRequest::ModuleSolutionID SolutionRequest::getDefaultSolution(ModuleID id)
{
    // Built before the module number is tested, so the first call reads the configuration even for
    // an invalid number. Later changes of the configuration do not alter the result.
    static const SolutionRequest defaults(true);
    return isModule(id) ? defaults[id] : SOLUTION_DISABLED;
}

std::string SolutionRequest::getModuleName(ModuleID id)
{
    return isModule(id) ? describe(id).name : "please edit SolutionRequest::getModuleName";
}

std::string SolutionRequest::getModuleSolutionName(ModuleID module, ModuleSolutionID solution)
{
    // Tested before the module, so the answer is the same for an invalid module number.
    if (solution == SOLUTION_DISABLED)
        return "disabled";
    if (isModule(module))
    {
        const std::vector<const char*>& names = describe(module).solutionNames;
        // The size test alone is not enough, since a std::string must not be built from null: for
        // MODULE_SPECIAL_ACTION, number 0 is below the size of 2 but has no name and falls through
        // to the hint text, while 1 gives "Nao-Special-Action".
        if (solution >= 0 && solution < static_cast<ModuleSolutionID>(names.size()) && names[solution] != nullptr)
            return names[solution];
    }
    return "please edit SolutionRequest::getModuleSolutionName";
}

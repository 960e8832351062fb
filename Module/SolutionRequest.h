#ifndef MODULE_SOLUTIONREQUEST_H
#define MODULE_SOLUTIONREQUEST_H

#include <cstdint>
#include <string>

class XMLParser;

// Selectors accept solution numbers below this bound only.
const int solutionRequestMaxNumOfSolutions = 40;

// One solution number per module, plus the names of modules and solutions.
class SolutionRequest
{
public:
    enum ModuleID : int32_t
    {
        MODULE_BEHAVIOR_CONTROL = 0,
        MODULE_HEAD_CONTROL = 1,
        MODULE_WALKING_ENGINE = 2,
        MODULE_ACTION_CONTROL = 3,
        MODULE_GETUP_ENGINE = 4,
        MODULE_KICK_ENGINE = 5,
        MODULE_SPECIAL_ACTION = 6,
        MODULE_COUNT
    };

    typedef int32_t ModuleSolutionID;

    static constexpr ModuleSolutionID SOLUTION_DISABLED = -1;

    // Solution numbers per module.
    enum BehaviorControlSolution : ModuleSolutionID
    {
        BEHAVIOR_VORANT3D = 0,
        BEHAVIOR_NAO = 1,
        BEHAVIOR_WALK_PATH_PLANNING_DEBUG = 2,
        BEHAVIOR_BASICS_TESTER = 3
    };
    enum HeadControlSolution : ModuleSolutionID
    {
        HEAD_CONTROL_VORANT3D = 0,
        HEAD_CONTROL_NAO = 1
    };
    enum WalkingEngineSolution : ModuleSolutionID
    {
        WALKING_VORANT3D = 0,
        WALKING_NAO = 1,
        WALKING_NAO_DYNAMIC = 2
    };
    enum ActionControlSolution : ModuleSolutionID
    {
        ACTION_CONTROL_VORANT3D = 0,
        ACTION_CONTROL_NAO = 1,
        ACTION_CONTROL_DEBUG = 2
    };
    enum GetupEngineSolution : ModuleSolutionID
    {
        GETUP_VORANT3D = 0,
        GETUP_NAO = 1,
        GETUP_NAO_FAST = 2
    };
    enum KickEngineSolution : ModuleSolutionID
    {
        KICK_VORANT3D = 0,
        KICK_NAO = 1,
        KICK_NAO_DYNAMIC = 2
    };
    enum SpecialActionSolution : ModuleSolutionID
    {
        SPECIAL_ACTION_NAO = 1
    };

    // With setDefault the configured default of every module, otherwise all disabled.
    explicit SolutionRequest(bool setDefault);

    // Reads the default solution of every module from the configuration.
    void setDefaultSolutions();
    void setDefaultSolutions(XMLParser& configuration);

    ModuleSolutionID& operator[](ModuleID id) { return mSolutions[id]; }
    ModuleSolutionID operator[](ModuleID id) const { return mSolutions[id]; }

    bool operator==(const SolutionRequest& other) const;
    bool operator!=(const SolutionRequest& other) const { return !(*this == other); }

    // The configured default of a module, read once per process; disabled for
    // a number that is no module.
    static ModuleSolutionID getDefaultSolution(ModuleID id);
    static std::string getModuleName(ModuleID id);
    static std::string getModuleSolutionName(ModuleID module, ModuleSolutionID solution);

    static bool isModule(ModuleID id) { return id >= 0 && id < MODULE_COUNT; }

private:
    ModuleSolutionID mSolutions[MODULE_COUNT];
};

#endif

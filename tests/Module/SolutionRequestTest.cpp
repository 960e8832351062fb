/*
 * Checks the lookups that turn module and solution numbers into names, and the request object that
 * holds one solution number per module. A request built with false has every module disabled,
 * while one built with true carries the configured defaults. The loops run over the ids from 0 to
 * MODULE_COUNT - 1, so a module added to the enum is checked by them at once.
 */
#include "Module/SolutionRequest.h"

#include "ModuleTestSupport.h"
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>

namespace
{
typedef SolutionRequest SR;
const char* const unknownSolution = "please edit SolutionRequest::getModuleSolutionName";
} // namespace

TEST(SolutionRequest, ModuleNames)
{
    // Ids 7 and -1 lie just outside the modules 0 to 6, one at each end, and get the reminder text
    // instead of a name.
    const struct
    {
        int id;
        const char* name;
    } cases[] = {
        {0, "BehaviorControl"}, {1, "HeadControl"}, {2, "WalkingEngine"}, {3, "ActionControl"},
        {4, "GetupEngine"},     {5, "KickEngine"},  {6, "SpeciaAction"},  {7, "please edit SolutionRequest::getModuleName"},
        {-1, "please edit SolutionRequest::getModuleName"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SR::getModuleName(SR::ModuleID(c.id)), c.name) << c.id;
}

TEST(SolutionRequest, SolutionNames)
{
    // The row after a module's last named solution tests the upper end of its range. Solution -1
    // gives "disabled" whatever the module is, even for module 7, while -2 is merely unknown. The
    // special action module has a gap at 0: its only name belongs to solution 1.
    const struct
    {
        int module;
        int solution;
        const char* name;
    } cases[] = {
        {SR::MODULE_BEHAVIOR_CONTROL, 0, "Vorant3D--Behavior-Control"},
        {SR::MODULE_BEHAVIOR_CONTROL, 1, "Nao-Behavior-Control"},
        {SR::MODULE_BEHAVIOR_CONTROL, 2, "WalkPath-Planning-Control-Debug"},
        {SR::MODULE_BEHAVIOR_CONTROL, 3, "Vorant3D-basics-tester"},
        {SR::MODULE_BEHAVIOR_CONTROL, 4, unknownSolution},
        {SR::MODULE_HEAD_CONTROL, 0, "Vorant3D-Head-Control"},
        {SR::MODULE_HEAD_CONTROL, 1, "Nao-Head-Control"},
        {SR::MODULE_HEAD_CONTROL, 2, unknownSolution},
        {SR::MODULE_WALKING_ENGINE, 0, "Vorant3D-Walking-Engine"},
        {SR::MODULE_WALKING_ENGINE, 1, "Nao-Walking-Engine"},
        {SR::MODULE_WALKING_ENGINE, 2, "Nao-Dynamic-Walking-Enging"},
        {SR::MODULE_WALKING_ENGINE, 3, unknownSolution},
        {SR::MODULE_ACTION_CONTROL, 0, "Vorant3D-Action-Control"},
        {SR::MODULE_ACTION_CONTROL, 1, "Nao-Action-Control"},
        {SR::MODULE_ACTION_CONTROL, 2, "Debug-Action-Control"},
        {SR::MODULE_ACTION_CONTROL, 3, unknownSolution},
        {SR::MODULE_GETUP_ENGINE, 0, "Vorant3D-GetUp-Engine"},
        {SR::MODULE_GETUP_ENGINE, 1, "nao-Getup-Engine"},
        {SR::MODULE_GETUP_ENGINE, 2, "nao-Fast-Getup-Engine"},
        {SR::MODULE_GETUP_ENGINE, 3, unknownSolution},
        {SR::MODULE_KICK_ENGINE, 0, "Vorant3D-Kick-Engine"},
        {SR::MODULE_KICK_ENGINE, 1, "Nao-Kick-Engine"},
        {SR::MODULE_KICK_ENGINE, 2, "Nao-Dynamic-Kick-Engine"},
        {SR::MODULE_KICK_ENGINE, 3, unknownSolution},
        {SR::MODULE_SPECIAL_ACTION, 0, unknownSolution},
        {SR::MODULE_SPECIAL_ACTION, 1, "Nao-Special-Action"},
        {SR::MODULE_SPECIAL_ACTION, 2, unknownSolution},
        {SR::MODULE_KICK_ENGINE, -1, "disabled"},
        {7, -1, "disabled"},
        {7, 0, unknownSolution},
        {SR::MODULE_HEAD_CONTROL, -2, unknownSolution},
        {SR::MODULE_HEAD_CONTROL, 39, unknownSolution},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SR::getModuleSolutionName(SR::ModuleID(c.module), c.solution), c.name)
            << c.module << "/" << c.solution;
}

TEST(SolutionRequest, WithoutDefaultsEverythingIsDisabled)
{
    const SR request(false);
    for (int id = 0; id < SR::MODULE_COUNT; ++id)
        EXPECT_EQ(request[SR::ModuleID(id)], SR::SOLUTION_DISABLED);
}

TEST(SolutionRequest, DefaultsComeFromEachModulesKey)
{
    const std::string path = testing::TempDir() + "module_defaults.xml";
    {
        // The inner scope closes the stream, which flushes the text to disk before the parser
        // opens the same path. Each key has its own value, 10 for id 0 up to 16 for id 6, so a key
        // read into the wrong slot fails a comparison below.
        std::ofstream file(path);
        file << "<Vorant><Module>"
                "<BehaviorControl>10</BehaviorControl><HeadControl>11</HeadControl>"
                "<WalkingEngine>12</WalkingEngine><ActionControl>13</ActionControl>"
                "<GetupEngine>14</GetupEngine><KickEngine>15</KickEngine>"
                "<SpecialAction>16</SpecialAction>"
                "</Module></Vorant>";
    }
    XMLParser configuration;
    ASSERT_TRUE(configuration.readXMLFile(path));
    SR request(false);
    request.setDefaultSolutions(configuration);
    std::remove(path.c_str());

    for (int id = 0; id < SR::MODULE_COUNT; ++id)
        EXPECT_EQ(request[SR::ModuleID(id)], 10 + id) << SR::getModuleName(SR::ModuleID(id));
}

TEST(SolutionRequest, ProcessDefaultsAreTheConfiguredOnes)
{
    ensureConfiguration();
    const SR configured(true);
    for (int id = 0; id < SR::MODULE_COUNT; ++id)
        EXPECT_EQ(SR::getDefaultSolution(SR::ModuleID(id)), configured[SR::ModuleID(id)]);
    // MODULE_COUNT is one past the last module and is answered with the disabled value.
    EXPECT_EQ(SR::getDefaultSolution(SR::MODULE_COUNT), SR::SOLUTION_DISABLED);
}

TEST(SolutionRequest, EqualityComparesEveryModule)
{
    SR a(false);
    SR b(false);
    EXPECT_TRUE(a == b);
    // One slot at a time goes from disabled to 1, which proves that the comparison looks at each
    // of them: if it skipped slot 3, only round 3 would fail. Both operators are tested so that
    // they stay opposites.
    for (int id = 0; id < SR::MODULE_COUNT; ++id)
    {
        SR c(false);
        c[SR::ModuleID(id)] = 1;
        EXPECT_FALSE(a == c) << id;
        EXPECT_TRUE(a != c) << id;
    }
}

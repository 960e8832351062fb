#include "AdvancedAgent/PlanningSingletons.h"
#include "NumberCode.h"
#include "Support/Singletons.h"
#include "Support/TextFile.h"
#include "fuzz/DebuggerInputs.h"
#include "fuzz/FuzzInputs.h"
#include "fuzz/TrainerInputs.h"
#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
std::string findingsFolder(const std::string& target)
{
    return std::string(TARNWICK_SOURCE_DIR) + "/tests/fixtures/fuzz/" + target;
}

// The findings kept for one fuzz target, in name order.
std::vector<std::string> keptFindings(const std::string& target)
{
    std::vector<std::string> paths;
    const std::string folder = findingsFolder(target);
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        return paths;
    while (const dirent* entry = readdir(dir))
        if (entry->d_name[0] != '.')
            paths.push_back(folder + "/" + entry->d_name);
    closedir(dir);
    std::sort(paths.begin(), paths.end());
    return paths;
}

class FuzzFindingsTest : public testing::Test
{
protected:
    void SetUp() override { ensurePlayerSingletons(); }

    // Later tests in this process find the robot model and the
    // configuration as a started player has them.
    void TearDown() override
    {
        StaticModule<Nao>::getInstance().mHingeJointSenseMap.clear();
        StaticModule<XMLParser>::getInstance().readXMLFile("Configs/configure.xml");
    }
};

// Replays every kept finding of `target` through `replay`; the name goes
// out first, so that a crash names its input. A target without a kept
// input fails: a lost or misnamed folder would otherwise replay nothing.
template <typename Replay> void replayFindings(const std::string& target, Replay replay)
{
    const std::vector<std::string> paths = keptFindings(target);
    EXPECT_FALSE(paths.empty()) << "no kept input in " << findingsFolder(target);
    for (const std::string& path : paths)
    {
        std::cout << "replaying " << path << std::endl;
        replay(readTextFile(path));
    }
}
} // namespace

TEST_F(FuzzFindingsTest, KeptPerceptionFindingsReplay)
{
    // Without the sanitizers a use of a missing player need not crash, so
    // the players every update chooses are checked as well.
    replayFindings("parser", [](const std::string& data) {
        std::unique_ptr<WorldModel> world = FuzzInputs::perceptionMessages(data);
        EXPECT_NE(world->getPlayerNearestToBall(), nullptr);
        EXPECT_NE(world->getOurTeamNearestToBall(), nullptr);
        EXPECT_NE(world->getOurTeamSecondToBall(), nullptr);
    });
}

TEST_F(FuzzFindingsTest, KeptHeardMessageFindingsReplay)
{
    replayFindings("hear", FuzzInputs::heardMessages);
}

TEST_F(FuzzFindingsTest, KeptConfigurationFindingsReplay)
{
    char scratch[] = "/tmp/config_finding_XXXXXX";
    const int fd = mkstemp(scratch);
    ASSERT_GE(fd, 0);
    close(fd);
    replayFindings("config", [&](const std::string& data) { FuzzInputs::configuration(data, scratch); });
    // The shipped file reaches the world model, so the target does.
    EXPECT_TRUE(FuzzInputs::configuration(readTextFile("Configs/configure.xml"), scratch));
    unlink(scratch);
}

TEST_F(FuzzFindingsTest, KeptDebuggerFindingsReplay)
{
    ensurePlanningSingletons();
    FuzzInputs::DebuggerPeer peer;
    replayFindings("debugger", [&](const std::string& data) { FuzzInputs::debuggerMessages(data, peer); });
}

TEST_F(FuzzFindingsTest, KeptTrainerFindingsReplay)
{
    ensurePlanningSingletons();
    FuzzInputs::TrainerPipe pipe;
    replayFindings("trainer", [&](const std::string& data) {
        EXPECT_TRUE(FuzzInputs::trainerRecords(data, pipe).finite) << "a joint command held nan or inf";
    });
}

// The debugger target reaches the debugging behaviour through the player's
// connection, however the bytes are cut, and the framing faults end there.
TEST_F(FuzzFindingsTest, DebuggerCommandsReachTheBehaviourHoweverTheyArrive)
{
    ensurePlanningSingletons();
    FuzzInputs::DebuggerPeer peer;
    const struct
    {
        const char* how;
        std::string input;
        int commandType;
    } cases[] = {
        {"whole", "0\n(w (1 0))", DebugMsgParser::CT_WAY_POINTS},
        {"a byte per cycle", "1\n(j (0.1 0 0))", DebugMsgParser::CT_JOYSTICK},
        {"cut inside the length and the text", "1 2 3\n(o (2 0 0.3))\n(d (4 0))", DebugMsgParser::CT_DESTINATION},
        {"after cycles with nothing", "0 0 4 0 100\n(w (1 0))", DebugMsgParser::CT_WAY_POINTS},
        {"after a length that takes in the next (empty) message", "0\n@13 (w (1 0))\n\n(j (0.1 0 0))",
         DebugMsgParser::CT_JOYSTICK},
        {"a zero byte ends the text", std::string("0\n(d (1 2))\0(w (5 5))", 21), DebugMsgParser::CT_DESTINATION},
        {"nothing after an oversize message", "0\n@16381 (w (1 0))\n(j (0.1 0 0))", DebugMsgParser::CT_NONE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FuzzInputs::debuggerMessages(c.input, peer), c.commandType) << c.how;
}

// The trainer target plays what arrives through the pipe, however the
// records are cut; broken and oversize records do not stop the next one.
TEST_F(FuzzFindingsTest, TrainerRecordsArePlayedHoweverTheyArrive)
{
    ensurePlanningSingletons();
    FuzzInputs::TrainerPipe pipe;
    action wave;
    wave.name = "wave";
    wave.repeat = 1;
    wave.states.resize(3);
    for (state& pose : wave.states)
        for (int j = 0; j < 8; ++j)
        {
            pose.angle[j] = -90.0f + 20.0f * j;
            pose.gain[j] = 5.0f;
            pose.precision[j] = 0.1f;
            pose.imp[j] = true;
        }
    std::ostringstream saved;
    wave.save(saved);
    const std::string record = saved.str();
    const std::string unfinished = record.substr(0, record.find('#'));
    const struct
    {
        const char* how;
        std::string input;
        const char* played;
    } cases[] = {
        {"whole", "0\n" + record, "wave"},
        {"a byte per read", "1\n" + record, "wave"},
        {"in uneven reads", "7 0 13\n" + record, "wave"},
        {"after a broken record", "0\nbroken 5 0 1 2 #" + record, "wave"},
        {"after 10000 characters without '#'", "0\n" + std::string(trainer_client::BUFFER_SIZE, 'x') + record, "wave"},
        {"without its '#'", "0\n" + unfinished, "_"},
    };
    for (const auto& c : cases)
    {
        const FuzzInputs::TrainerRun run = FuzzInputs::trainerRecords(c.input, pipe);
        EXPECT_EQ(run.played, c.played) << c.how;
        EXPECT_TRUE(run.finite) << c.how;
    }
}

// The first finding: a message in which the ball is seen while the earlier
// messages had left it more than 1000 m from the own player, farther than
// the mark the opponent search starts from, and no opponent was known.
// The player nearest to the ball was then the opponent that did not exist.
TEST_F(FuzzFindingsTest, BallFarFromEveryPlayerIsNearestToTheOwnPlayer)
{
    const std::string finding = readTextFile(findingsFolder("parser") + "/nearest-player-null.txt");
    const std::string start = "(time (now 289.96))(GS (unum 2) (team left) (t 0.00) (pm BeforeKickOff))\n";
    const std::string zero = encodeNumber(0.0f);
    std::string farBallView = FuzzInputs::VIEW_LOCALIZED;
    farBallView.replace(farBallView.find("(B (pol 2.29"), 12, "(B (pol 2000");
    const struct
    {
        const char* state;
        std::string messages;
    } cases[] = {
        {"lost, ball reported 5000 m away by the goalkeeper",
         start + "(time (now 289.98))(See (B (pol 4.28 58.01 -6.57)))(hear 0.00 self l2;7" + zero + zero
             + encodeNumber(5000.0f) + zero + ")\n"},
        {"localized, ball seen 2000 m away", start + "(time (now 289.98))" + farBallView + "\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.state);
        std::unique_ptr<WorldModel> world = FuzzInputs::perceptionMessages(c.messages + finding);
        ASSERT_TRUE(world->SeeBall());
        EXPECT_EQ(world->getPlayerNearestToBall(), world->getSelf());
    }
}

/*
 * Feeds a FallReport upright and lying accelerometer readings cycle by cycle and compares the
 * lines it writes. The activity text is checked first on its own. Feed then drives a report
 * directly with a clock of its own, for the timing, the choice of activity and the count of lines.
 * The last fixture runs the whole action control and captures standard output, so it also covers
 * how the request and the game time reach the report.
 */
#include "Action/FallReport.h"
#include "MotionTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace
{
const float CYCLE = 0.02f;
// Gravity lies along z when upright and along x when lying. Going from one to the other is a 90
// degree jump within one cycle, so the delay before a fall is reported comes from the report's own
// filtering.
const Vector3f UPRIGHT(0.0f, 0.0f, 9.81f);
const Vector3f LYING(9.81f, 0.0f, 0.0f);

ActionRequest activity(ActionRequest::ActionID id)
{
    ActionRequest request;
    request.actionID = id;
    return request;
}

ActionRequest walking(float forward, float sideways, double turn, ActionRequest::ActionID id = ActionRequest::ACTION_WALK)
{
    ActionRequest request = activity(id);
    request.walkRequest.walkParams = Vector2f(forward, sideways);
    request.walkRequest.rotation = turn;
    return request;
}

ActionRequest kicking(int32_t kickType)
{
    ActionRequest request = activity(ActionRequest::ACTION_KICK);
    request.kickType = kickType;
    return request;
}

ActionRequest specialAction(SpecialActionRequest::SpecialActionID id)
{
    ActionRequest request = activity(ActionRequest::ACTION_SPECIAL_ACTION);
    request.specialActionRequest.specialActionID = id;
    return request;
}

// A fall report fed a cycle at a time, its output kept.
struct Feed
{
    // The time is passed on before it advances: the first cycle sees 10.00, and after 50 cycles
    // the next one sees 11.00. Clock and report carry on from call to call, so a test builds its
    // history by calling this in order.
    void cycles(int count, const ActionRequest& doing, const Vector3f& reading)
    {
        for (int i = 0; i < count; ++i)
        {
            report.Update(doing, reading, time, out);
            time += CYCLE;
        }
    }

    // Splits a copy of everything written so far and consumes nothing, so a later call returns the
    // earlier falls as well.
    std::vector<std::string> lines() const
    {
        std::vector<std::string> found;
        std::istringstream text(out.str());
        for (std::string line; std::getline(text, line);)
            found.push_back(line);
        return found;
    }

    FallReport report;
    std::ostringstream out;
    float time = 10.0f;
};
} // namespace

TEST(FallReport, NamesEachActivityWithWhatItWasAskedFor)
{
    // Walk and stop give both steps with three decimals and the turn with one; kicks and special
    // actions give the number of their enumerator.
    const struct
    {
        ActionRequest activity;
        const char* text;
    } cases[] = {
        {activity(ActionRequest::ACTION_STAND), "stand"},
        {walking(0.1f, 0.0f, 6.0), "walk 0.100 0.000 6.0"},
        {walking(0.05f, -0.025f, -10.0), "walk 0.050 -0.025 -10.0"},
        {walking(0.1f, 0.0f, 0.0, ActionRequest::ACTION_STOP), "stop 0.100 0.000 0.0"},
        {kicking(ActionRequest::KICK_LEFT_FOOT), "kick 1"},
        {kicking(ActionRequest::KICK_PASS), "kick 2"},
        {specialAction(SpecialActionRequest::SA_DIVING_SAVE_LEFT), "special action 4"},
        {activity(ActionRequest::ACTION_GETUP), "getup"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FallReport::Describe(c.activity), c.text);
}

// By the time the fall is noticed the getup is already asked for, and the
// behaviour may have changed its request while the torso tipped: the line
// names what ran a little before the tipping began.
TEST(FallReport, NamesTheActivityOfTheMomentBeforeTheTorsoTipped)
{
    const int history = FallReport::HISTORY_CYCLES;
    // The times follow from the cycle counts. In the first row 50 + 5 upright cycles end at 11.10
    // and the fall is noticed at 11.40, on the 16th lying reading. The second row has
    // HISTORY_CYCLES more upright cycles and comes 0.30 s later, which makes that constant 15;
    // changing it moves the 11.70.
    const struct
    {
        const char* name;
        ActionRequest earlier;
        ActionRequest justBefore; // for `lastCycles` upright cycles before the tipping
        int lastCycles;
        const char* expected;
    } cases[] = {
        {"kick ended while tipping", kicking(ActionRequest::KICK_LEFT_FOOT), activity(ActionRequest::ACTION_STAND), 5,
         "fall, game time 11.40, while kick 1"},
        {"walk ended long before", walking(0.1f, 0.0f, 6.0), activity(ActionRequest::ACTION_STAND), history + 5,
         "fall, game time 11.70, while stand"},
        {"walked into the fall", walking(0.08f, 0.02f, -4.0), walking(0.08f, 0.02f, -4.0), 5,
         "fall, game time 11.40, while walk 0.080 0.020 -4.0"},
    };
    for (const auto& c : cases)
    {
        Feed feed;
        feed.cycles(50, c.earlier, UPRIGHT);
        feed.cycles(c.lastCycles, c.justBefore, UPRIGHT);
        // Tipping and lying: the behaviour asks to get up once it notices.
        feed.cycles(40, activity(ActionRequest::ACTION_GETUP), LYING);
        // Comparing the whole vector also fails on a second line during the 40 lying cycles.
        EXPECT_EQ(feed.lines(), std::vector<std::string>{c.expected}) << c.name;
    }
}

TEST(FallReport, OneLinePerFallAndNoneForAStumble)
{
    Feed feed;
    // Six lying readings stay well short of the 16 after which the cases above report a fall.
    feed.cycles(50, walking(0.1f, 0.0f, 0.0), UPRIGHT);
    // Tilted for a few cycles, beyond 45 degrees: caught before lying.
    feed.cycles(6, walking(0.1f, 0.0f, 0.0), LYING);
    feed.cycles(50, walking(0.1f, 0.0f, 0.0), UPRIGHT);
    EXPECT_TRUE(feed.lines().empty()) << feed.out.str();

    // The lying lasts far longer than the detection needs, so a report that repeated itself while
    // down would show here.
    feed.cycles(200, activity(ActionRequest::ACTION_GETUP), LYING);
    ASSERT_EQ(feed.lines().size(), 1u);

    // Up again, then down again while getting up.
    feed.cycles(50, activity(ActionRequest::ACTION_GETUP), UPRIGHT);
    // The 50 upright cycles before this were already a getup, so the moment before the second
    // tipping names the getup and not the walk.
    feed.cycles(100, activity(ActionRequest::ACTION_GETUP), LYING);
    const std::vector<std::string> lines = feed.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].substr(0, 16), "fall, game time ");
    EXPECT_NE(lines[1].find("while getup"), std::string::npos) << lines[1];
}

TEST(FallReport, BrokenReadingsAreLeftOutOfTheFilter)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Feed feed;
    // A NaN taken into a running average would stay there, and the upright readings that follow
    // could never bring the filtered z back to 9.81.
    feed.cycles(50, activity(ActionRequest::ACTION_STAND), Vector3f(0.0f, nan, 0.0f));
    feed.cycles(50, activity(ActionRequest::ACTION_STAND), UPRIGHT);
    EXPECT_TRUE(feed.lines().empty()) << feed.out.str();
    EXPECT_NEAR(feed.report.mFiltered.z(), 9.81f, 1e-3f);
}

// The action control's own report: what it executed, with the walk request
// it walked with, at the world model's game time.
class NaoActionControlFallLine : public testing::Test, protected ActionControlRig
{
protected:
    // Puts an upright reading back on the player, where run() would otherwise leave the lying one.
    void TearDown() override
    {
        for (int axis = 0; axis < 3; ++axis)
            ownPlayer().setAcceleration(axis, UPRIGHT[axis]);
    }

    void run(int cycles, const Vector3f& reading)
    {
        for (int axis = 0; axis < 3; ++axis)
            ownPlayer().setAcceleration(axis, reading[axis]);
        for (int i = 0; i < cycles; ++i)
            cycle();
    }
};

TEST_F(NaoActionControlFallLine, WalkingIntoAFallGivesOneLineNamingTheWalk)
{
    // The game time is set once and stays put during the run, so the expected 42.50 doesn't depend
    // on how many cycles the detection takes.
    StaticModule<WorldModel>::getInstance().getFieldInfo()->mGameTime = 42.5f;
    mRequest = walking(0.08f, 0.0f, 4.0);
    testing::internal::CaptureStdout();
    run(30, UPRIGHT);
    // Just the action changes; the walk parameters stay in the request. The 30 upright cycles
    // before it are enough to fill the report's history with the walk.
    mRequest.actionID = ActionRequest::ACTION_GETUP;
    run(60, LYING);
    const std::string output = testing::internal::GetCapturedStdout();
    // An exact match: anything else printed during these 90 cycles fails the test too.
    EXPECT_EQ(output, "fall, game time 42.50, while walk 0.080 0.000 4.0\n");
}

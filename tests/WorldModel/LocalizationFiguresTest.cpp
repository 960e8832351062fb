#include "WorldModel/FixtureReplay.h"
#include "WorldModel/TestWorld.h"
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <limits>

// Localization replayed on recorded server messages and measured against
// the true poses the server reported: how many views give a pose, how far
// off the views' poses are, and how far off the carried pose is in every
// cycle, views and the cycles between them.

namespace
{
struct Spread
{
    std::vector<float> values;

    void add(float value) { values.push_back(value); }
    // NaN (failing every bound) when there is nothing to measure.
    float quantile(float share)
    {
        if (values.empty())
            return std::numeric_limits<float>::quiet_NaN();
        std::sort(values.begin(), values.end());
        return values[static_cast<std::size_t>(share * (values.size() - 1))];
    }
    float median() { return quantile(0.5f); }
    float worst() { return quantile(1.0f); }
};

struct Figures
{
    int views = 0;
    int localized = 0;
    Spread viewPosition;  // m, views that gave a pose
    Spread viewHeading;   // degrees
    Spread cyclePosition; // m, every cycle with a known pose
    Spread cycleHeading;  // degrees

    float localizedShare() const { return static_cast<float>(localized) / static_cast<float>(views); }
    void print(const std::string& what)
    {
        std::printf("%-22s localized %3d/%3d = %.3f  view position median %.4f p90 %.4f worst %.4f m  heading "
                    "median %.3f worst %.3f deg  every cycle worst %.4f m %.2f deg (n=%zu)\n",
                    what.c_str(), localized, views, localizedShare(), viewPosition.median(),
                    viewPosition.quantile(0.9f), viewPosition.worst(), viewHeading.median(), viewHeading.worst(),
                    cyclePosition.worst(), cycleHeading.worst(), cyclePosition.values.size());
    }
};

// Robots of a Right team see the field turned by half a turn.
Vector2f inOwnFrame(const Vector3f& global, bool right)
{
    return right ? Vector2f(-global.x(), -global.y()) : global.xy();
}

// Messages of a settled robot: from here on the truth is exact.
const int SETTLED_BLOCK_MESSAGE = 25;
const int SETTLED_MATCH_LINE = 60;

// What of each view a replay keeps.
enum Sight
{
    SIGHT_ALL,
    SIGHT_NONE,
    // The first two landmarks the view lists, and all else it shows.
    SIGHT_TWO_LANDMARKS,
    // Everything but the landmarks: lines, ball and players.
    SIGHT_NO_LANDMARKS
};

// End of the list that opens at `begin`.
std::size_t listEnd(const std::string& text, std::size_t begin)
{
    int depth = 0;
    for (std::size_t i = begin; i < text.size(); ++i)
        if (text[i] == '(')
            ++depth;
        else if (text[i] == ')' && --depth == 0)
            return i;
    return text.size();
}

// The message with its vision perceptor cut down to `sight`.
std::string restricted(const std::string& message, Sight sight)
{
    const std::size_t see = message.find("(See ");
    if (sight == SIGHT_ALL || see == std::string::npos)
        return message;
    const std::size_t seeEnd = listEnd(message, see);
    if (sight == SIGHT_NONE)
        return message.substr(0, see) + message.substr(seeEnd + 1);
    std::string kept = message.substr(0, see) + "(See";
    int landmarks = 0;
    for (std::size_t item = message.find('(', see + 1); item < seeEnd; item = message.find('(', item + 1))
    {
        const std::size_t end = listEnd(message, item);
        const char kind = message[item + 1];
        const bool landmark = kind == 'F' || kind == 'G';
        if (!landmark || (sight == SIGHT_TWO_LANDMARKS && ++landmarks <= 2))
            kept += " " + message.substr(item, end - item + 1);
        item = end;
    }
    return kept + ")" + message.substr(seeEnd + 1);
}

struct Lines
{
    int first;
    int last;
    bool contains(int line) const { return line >= first && line <= last; }
};

// Figures over the cycles of `measured` (or, for pose blocks, of the
// settled part of every block); the views of the cycles `altered` (or the
// settled part of every block) are cut down to `sight`.
Figures replay(const std::string& recording, const std::string& team, bool right, bool poseBlocks,
               Lines measured = {SETTLED_MATCH_LINE, 1 << 30}, Lines altered = {0, -1}, Sight sight = SIGHT_ALL)
{
    auto world = makeWorld(team);
    Figures figures;
    for (const RecordedCycle& cycle : loadRecording(recording))
    {
        const bool settledBlock = poseBlocks && cycle.blockMessage >= SETTLED_BLOCK_MESSAGE;
        const bool alter = poseBlocks ? settledBlock : altered.contains(cycle.line);
        world->Update(alter ? restricted(cycle.message, sight) : cycle.message);
        const bool settled = cycle.hasPose && (poseBlocks ? settledBlock : measured.contains(cycle.line));
        if (!settled)
            continue;
        const Self& self = *world->getSelf();
        const Vector2f truth = inOwnFrame(cycle.pose, right);
        const float positionError = (self.mPos.xy() - truth).Length();
        const float headingError = gAbs(gNormalizeDeg(self.GetTorsoYawAngle() - cycle.heading - (right ? 180.0f : 0.0f)));
        if (world->KnowsPose())
        {
            figures.cyclePosition.add(positionError);
            figures.cycleHeading.add(headingError);
        }
        if (!world->getVisionState())
            continue;
        ++figures.views;
        if (!world->CanLocalize())
            continue;
        ++figures.localized;
        figures.viewPosition.add(positionError);
        figures.viewHeading.add(headingError);
    }
    return figures;
}
}

// Bounds of the standing poses, a little above what the replays measure
// (the closed form alone: 255 of 336 views, median 0.039 m, worst 0.85 m
// and 2.2 degrees).
void expectStandingFigures(Figures& figures, float localizedShare)
{
    ASSERT_EQ(figures.views, 336);
    EXPECT_GE(figures.localizedShare(), localizedShare);
    EXPECT_LT(figures.viewPosition.median(), 0.01f);
    EXPECT_LT(figures.viewPosition.quantile(0.9f), 0.015f);
    EXPECT_LT(figures.viewPosition.worst(), 0.02f);
    EXPECT_LT(figures.viewHeading.median(), 0.05f);
    EXPECT_LT(figures.viewHeading.worst(), 0.2f);
    EXPECT_LT(figures.cyclePosition.worst(), 0.02f);
}

TEST(LocalizationFiguresTest, StandingPoses)
{
    Figures figures = replay("standing_poses_left", "PoseL", false, true);
    figures.print("standing_poses_left");
    // Eight poses, 42 settled views each, some with the head turned away
    // from every landmark and line.
    expectStandingFigures(figures, 0.95f);
}

TEST(LocalizationFiguresTest, StandingPosesFromTwoLandmarks)
{
    // The closed form needs three; the fit starts from the two alone.
    Figures figures = replay("standing_poses_left", "PoseL", false, true, {}, {}, SIGHT_TWO_LANDMARKS);
    figures.print("standing, 2 landmarks");
    expectStandingFigures(figures, 0.95f);
}

TEST(LocalizationFiguresTest, StandingPosesHeldByTheLinesAlone)
{
    // Whole views until each pose has settled; from then on the lines alone
    // hold the pose that the landmarks found, where the view shows enough
    // of them.
    Figures figures = replay("standing_poses_left", "PoseL", false, true, {}, {}, SIGHT_NO_LANDMARKS);
    figures.print("standing, lines only");
    expectStandingFigures(figures, 0.85f);
}

TEST(LocalizationFiguresTest, MatchViews)
{
    const char* const views[] = {"match_3v3", "match_3v3_left2", "match_3v3_left3", "match_3v3_right1",
                                 "match_3v3_right2"};
    for (const std::string view : views)
    {
        const bool right = view.find("right") != std::string::npos;
        Figures figures = replay(view, right ? "Beta" : "Alpha", right, false);
        figures.print(view);
        ASSERT_GT(figures.views, 100) << view;
        EXPECT_GE(figures.localizedShare(), 0.95f) << view;
        EXPECT_LT(figures.viewPosition.median(), 0.01f) << view;
        EXPECT_LT(figures.viewPosition.quantile(0.9f), 0.015f) << view;
        EXPECT_LT(figures.viewPosition.worst(), 0.02f) << view;
        EXPECT_LT(figures.viewHeading.median(), 0.05f) << view;
        EXPECT_LT(figures.viewHeading.worst(), 0.2f) << view;
        // Every settled cycle has a pose, and none is far off.
        EXPECT_GT(figures.cyclePosition.values.size(), 3u * figures.views - 3u) << view;
        EXPECT_LT(figures.cyclePosition.worst(), 0.02f) << view;
    }
}

// A robot walking a curve with the fixed walk request: 0.02 m and 8 degrees
// a step from line 139 on; by line 560 it has walked about 0.6 m and turned
// by half a turn; then it falls. The truth comes every second cycle, so
// for the turning robot it lags by up to one cycle (about one degree).
const char* const WALK = "walk_turn";
const Lines WALKING = {140, 560};

TEST(LocalizationFiguresTest, Walking)
{
    Figures figures = replay(WALK, "WalkL", false, false, WALKING);
    figures.print("walk_turn");
    EXPECT_GE(figures.localizedShare(), 0.95f);
    EXPECT_EQ(figures.cyclePosition.values.size(), WALKING.last - WALKING.first + 1u);
    EXPECT_LT(figures.viewPosition.median(), 0.01f);
    EXPECT_LT(figures.cyclePosition.worst(), 0.04f);
    EXPECT_LT(figures.cycleHeading.worst(), 2.5f);
}

TEST(LocalizationFiguresTest, WalkingWithoutViewsIsCarriedByTheGyroAndTheFeet)
{
    const Lines blind = {WALKING.first + 10, WALKING.last};
    Figures figures = replay(WALK, "WalkL", false, false, blind, blind, SIGHT_NONE);
    figures.print("walk_turn, no views");
    EXPECT_EQ(figures.views, 0);
    EXPECT_EQ(figures.cyclePosition.values.size(), blind.last - blind.first + 1u);
    EXPECT_LT(figures.cyclePosition.worst(), 0.1f);
    EXPECT_LT(figures.cycleHeading.worst(), 2.5f);
}

/*
 * Feeds a Player hand-made sightings and checks what it derives from them: validity, position,
 * state and the outline used as its area. The setters store a limb, renew() closes the cycle and
 * draws the conclusions, and the getters and public fields are read after that. State carries over
 * from cycle to cycle within a test, so the order of the steps in a test is part of what it
 * checks.
 */
#include "WorldModel/Player.h"
#include <gtest/gtest.h>

namespace
{
const Vector3f STANDING_HEAD(2.0f, 1.0f, 0.5f);

// One cycle in which the head is seen at `head`.
void seeHead(Player& player, const Vector3f& head = STANDING_HEAD)
{
    // BlindEye clears the seen flags but keeps the stored positions, so it has to come before
    // SetHead; after it, the head would count as unseen in this cycle.
    player.BlindEye();
    player.SetHead(head, head);
    player.renew();
}

void expectPoints(const std::vector<Vector3f>& actual, const std::vector<Vector3f>& expected)
{
    // A fatal assertion leaves this helper at once, so the loop never indexes past a shorter
    // `actual`. The calling test still goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(actual[i][axis], expected[i][axis], 1e-5f) << "point " << i << " axis " << axis;
}

TEST(PlayerTest, SettersStoreLimbsAndOnlyTheHeadMakesItValid)
{
    Player player;
    // The first argument is the local position and the second the global one, as the two getters
    // below confirm.
    player.SetLeftFoot(Vector3f(1.0f, 0.0f, 0.0f), Vector3f(3.0f, 0.0f, 0.0f));
    EXPECT_FALSE(player.isValid());
    EXPECT_TRUE(player.ICanSeeLeftFoot());
    EXPECT_EQ(player.GetLeftFootGloblePosition(), Vector3f(3.0f, 0.0f, 0.0f));
    EXPECT_EQ(player.GetLeftFootLocalPosition(), Vector3f(1.0f, 0.0f, 0.0f));

    player.SetHead(Vector3f(1.0f, 1.0f, 0.4f), Vector3f(4.0f, 1.0f, 0.4f));
    EXPECT_TRUE(player.isValid());
    EXPECT_TRUE(player.ICanSeeHead());
    EXPECT_EQ(player.mPos, Vector3f(4.0f, 1.0f, 0.4f));

    player.BlindEye();
    EXPECT_FALSE(player.ICanSeeHead());
    EXPECT_FALSE(player.mGlobalLimbs.mSeeLeftFoot);
    EXPECT_EQ(player.GetHeadGloblePosition(), Vector3f(4.0f, 1.0f, 0.4f));
}

TEST(PlayerTest, InvalidInTheEleventhCycleWithoutSighting)
{
    Player player;
    seeHead(player);
    // seeHead has already closed the cycle of the sighting, so the loop covers cycles 1 to 10
    // without one and the renew after it is the eleventh.
    for (int cycle = 1; cycle <= 10; ++cycle)
    {
        player.renew();
        EXPECT_TRUE(player.isValid()) << cycle;
    }
    player.renew();
    EXPECT_FALSE(player.isValid());
    // No BlindEye follows the sighting in this test, so it is renew that leaves the head unseen
    // here.
    EXPECT_FALSE(player.ICanSeeHead());
}

TEST(PlayerTest, BothFeetSeenPlaceThePlayerBetweenThem)
{
    Player player;
    player.SetLeftFoot(Vector3f(), Vector3f(1.0f, 1.0f, 0.0f));
    player.SetRightFoot(Vector3f(), Vector3f(3.0f, 1.0f, 0.0f));
    player.renew();
    // The midpoint of the feet: x = (1 + 3) / 2 = 2. The position moves although the player stays
    // invalid and unseen, as no head was set.
    EXPECT_EQ(player.mPos, Vector3f(2.0f, 1.0f, 0.0f));
    EXPECT_FALSE(player.isValid());
    EXPECT_EQ(player.GetState(), PS_UNSEEN);
}

TEST(PlayerTest, StateFollowsTheSpeedWithHysteresis)
{
    Player player;
    // One player runs through the steps in this order. 0.35 is judged from running and keeps it;
    // the drop to walking comes at 0.25.
    const std::pair<float, PlayerState> steps[] = {
        {0.0f, PS_STAND}, {0.25f, PS_WALK}, {0.45f, PS_RUN}, {0.35f, PS_RUN}, {0.25f, PS_WALK}, {0.05f, PS_STAND}};
    for (const auto& [speed, state] : steps)
    {
        // Few history entries: the velocity is not re-estimated yet.
        player.mVel = Vector3f(0.0f, speed, 0.0f);
        seeHead(player);
        EXPECT_EQ(player.GetState(), state) << speed;
    }
}

TEST(PlayerTest, FallenWhileTheHeadIsNearAFootUntilItIsWellAboveBoth)
{
    Player player;
    auto see = [&](float headZ) {
        player.BlindEye();
        player.SetHead(Vector3f(), Vector3f(1.0f, 0.0f, headZ));
        player.SetLeftFoot(Vector3f(), Vector3f(1.2f, 0.1f, 0.0f));
        player.SetRightFoot(Vector3f(), Vector3f(1.2f, -0.1f, 0.0f));
        player.renew();
        return player.GetState();
    };
    // The feet are at height 0, so headZ is the height of the head above them. 0.35 follows a
    // fallen cycle and does not yet end it; 0.45 does.
    EXPECT_EQ(see(0.2f), PS_FALLEN);
    EXPECT_EQ(see(0.35f), PS_FALLEN);
    EXPECT_EQ(see(0.45f), PS_STAND);
}

TEST(PlayerTest, StandingPlayerAreasAreSquaresAroundIt)
{
    Player player;
    const Vector3f p = STANDING_HEAD;
    expectPoints(player.mArea, {Vector3f(0.3f, 0, 0), Vector3f(0, 0.3f, 0), Vector3f(-0.3f, 0, 0), Vector3f(0, -0.3f, 0)});
    seeHead(player);
    expectPoints(player.mArea, {p + Vector3f(0, -0.3f, 0), p + Vector3f(0.3f, 0, 0), p + Vector3f(0, 0.3f, 0),
                                p + Vector3f(-0.3f, 0, 0)});
    // The safe area has the same corners at 1.5 times the reach: 0.3 * 1.5 = 0.45.
    expectPoints(player.GetSafeArea(), {p + Vector3f(0, -0.45f, 0), p + Vector3f(0.45f, 0, 0),
                                        p + Vector3f(0, 0.45f, 0), p + Vector3f(-0.45f, 0, 0)});
}

TEST(PlayerTest, MovingPlayerAreaStretchesAlongTheMotion)
{
    Player player;
    // The velocity has to be set before seeHead, because renew builds the area from it. The
    // corners then come in the order right, ahead, left and behind the motion; the standing square
    // has the same order for a player facing along +x.
    player.mVel = Vector3f(0.0f, 0.5f, 0.0f);
    seeHead(player);
    const Vector3f p = STANDING_HEAD;
    // Reach 0.5 * 0.5 + 0.3 ahead and behind, 0.3 to the sides.
    expectPoints(player.mArea, {p + Vector3f(0.3f, 0, 0), p + Vector3f(0, 0.55f, 0), p + Vector3f(-0.3f, 0, 0),
                                p + Vector3f(0, -0.55f, 0)});
}

TEST(PlayerTest, FallenPlayerAreaIsTheBodyOutlineBlownUp)
{
    Player player;
    player.SetHead(Vector3f(), Vector3f(1.0f, 0.0f, 0.1f));
    player.SetRightArm(Vector3f(), Vector3f(0.0f, -1.0f, 0.1f));
    player.SetRightFoot(Vector3f(), Vector3f(-1.0f, 0.0f, 0.1f));
    player.SetLeftFoot(Vector3f(), Vector3f(-1.0f, 0.0f, 0.1f));
    player.SetLeftArm(Vector3f(), Vector3f(0.0f, 1.0f, 0.1f));
    player.renew();
    ASSERT_EQ(player.GetState(), PS_FALLEN);
    // Centre (-0.2, 0): head, right arm, right foot, left foot, left arm.
    const Vector3f c(-0.2f, 0.0f, 0.1f);
    // Offsets from the centre are doubled: the head is at 1 - (-0.2) = 1.2 from it and lands at
    // 2.4, the right arm at (0.2, -1) lands at (0.4, -2).
    expectPoints(player.mArea, {c + Vector3f(2.4f, 0, 0), c + Vector3f(0.4f, -2.0f, 0), c + Vector3f(-1.6f, 0, 0),
                                c + Vector3f(-1.6f, 0, 0), c + Vector3f(0.4f, 2.0f, 0)});
    // The safe area takes three times the offset, 1.2 * 3 = 3.6, which is again 1.5 times the
    // plain area.
    EXPECT_NEAR(player.GetSafeArea()[0].x(), -0.2f + 3.6f, 1e-5f);
}
}

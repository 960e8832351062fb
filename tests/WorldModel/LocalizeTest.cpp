#include "WorldModel/TestWorld.h"
#include <gtest/gtest.h>
#include <initializer_list>

namespace
{
class LocalizeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        world = makeWorld("Us");
        world->SetupVisionSenseMap();
    }

    // Records for the landmarks as seen by a camera at the torso centre of
    // the pose `torso` (body to field).
    void see(std::initializer_list<VisionObject> landmarks, const Matrix& torso)
    {
        const Matrix fieldToBody = torso.InvertedRotationMatrix();
        for (VisionObject landmark : landmarks)
        {
            VisionSense& sense = world->getVisionSense(landmark);
            sense.localPos = fieldToBody * sense.globalPos;
            sense.distance = sense.localPos.Length();
            sense.theta = gRadToDeg(gArcTan2(sense.localPos.y(), sense.localPos.x()));
        }
    }

    // Seen field lines: the parts from a to b of field lines, seen from the
    // pose `torso` as `see` sees landmarks.
    void seeLines(std::initializer_list<std::pair<Vector2f, Vector2f>> parts, const Matrix& torso)
    {
        const Matrix fieldToBody = torso.InvertedRotationMatrix();
        for (const auto& [a, b] : parts)
        {
            SeenLine line;
            const Vector2f ends[2] = {a, b};
            for (int end = 0; end < 2; ++end)
            {
                line.localPos[end] = fieldToBody * Vector3f(ends[end].x(), ends[end].y(), 0.0f);
                line.polar[end] = Vector3f(line.localPos[end].Length(), 0.0f, 0.0f);
            }
            world->mSeenLines.push_back(line);
        }
    }

    void expectPose(const Matrix& actual, const Matrix& expected)
    {
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 4; ++col)
                EXPECT_NEAR(actual(row, col), expected(row, col), 2e-3f) << "element " << row << "," << col;
    }

    std::unique_ptr<WorldModel> world;
};

Matrix pose(float x, float y, float z, float yawDeg, float pitchDeg = 0.0f)
{
    Matrix m = Matrix::GetTranslation(Vector3f(x, y, z));
    m.RotateZ(gDegToRad(yawDeg));
    m.RotateY(gDegToRad(pitchDeg));
    return m;
}
}

TEST_F(LocalizeTest, CornerFlagsAroundTheCentreGiveTheUprightPose)
{
    const Matrix torso = pose(0, 0, 0.4f, 0);
    see({F1L, F1R, F2L}, torso);
    ASSERT_TRUE(world->Localize());
    expectPose(world->mRobotMatrix, torso);
}

TEST_F(LocalizeTest, TriangleRecoversAnyPoseFromAnyThreeLandmarks)
{
    struct Case
    {
        std::initializer_list<VisionObject> seen;
        Matrix torso;
    };
    const Case cases[] = {
        {{F1L, F1R, F2R}, pose(-10, 5, 0.38f, 45)},
        {{F2L, F2R, G1R}, pose(-5, -5, 0.38f, -90)},      // a flag and a post share the goal line
        {{F1L, F2L, G1R}, pose(3, 2, 0.38f, 170, 20)},    // no two share a side line; leaning forward
        {{F1R, G1L, G2L}, pose(-12, -7, 0.1f, 30, -80)},  // lying on the back
    };
    for (const Case& c : cases)
    {
        SetUp();
        see(c.seen, c.torso);
        ASSERT_TRUE(world->Localize());
        expectPose(world->mRobotMatrix, c.torso);
    }
}

TEST_F(LocalizeTest, EveryLandmarkCountsAndAContradictionIsRefused)
{
    const Matrix torso = pose(-3, 3, 0.38f, -135);
    see({F1L, F2L, F2R, G1L, G2L}, torso);
    ASSERT_TRUE(world->Localize());
    expectPose(world->mRobotMatrix, torso);

    // A fifth landmark far from where the other four put it: no pose at
    // all rather than a wrong one, and the pose stays as it was.
    SetUp();
    const Matrix before = pose(1, 2, 0.3f, 10);
    world->mRobotMatrix = before;
    see({F1L, F2L, F2R, G1L, G2L}, torso);
    world->getVisionSense(G2L).localPos = Vector3f(1, 1, 1);
    EXPECT_FALSE(world->Localize());
    expectPose(world->mRobotMatrix, before);
}

TEST_F(LocalizeTest, LineMethodPlacesTheRobotInFrontOfTheGoalLine)
{
    const Matrix torso = pose(10, -2, 0.38f, 20);
    see({F1R, G1R, G2R}, torso);
    ASSERT_TRUE(world->Localize());
    expectPose(world->mRobotMatrix, torso);

    const Matrix ownHalf = pose(-11, 4, 0.38f, 160);
    SetUp();
    see({F1L, G1L, G2L}, ownHalf);
    ASSERT_TRUE(world->Localize());
    expectPose(world->mRobotMatrix, ownHalf);
}

TEST_F(LocalizeTest, TwoLandmarksAreEnough)
{
    const Matrix torso = pose(-6, 4, 0.38f, 60);
    see({F1L, G2R}, torso);
    ASSERT_TRUE(world->Localize());
    expectPose(world->mRobotMatrix, torso);

    // One landmark and no line: the pose stays as it was.
    SetUp();
    const Matrix before = pose(1, 2, 0.3f, 10);
    world->mRobotMatrix = before;
    see({F1L}, torso);
    EXPECT_FALSE(world->Localize());
    expectPose(world->mRobotMatrix, before);
}

TEST_F(LocalizeTest, LinesAloneCorrectTheCarriedPose)
{
    // The halfway line and the left side line, seen from a pose that the
    // carried pose misses by 0.25 m and 4 degrees.
    const Matrix torso = pose(-3, 6, 0.38f, 40);
    const Matrix carried = pose(-3.2f, 6.15f, 0.38f, 44);
    world->mRobotMatrix = carried;
    world->mPoseFilter.Reset(Pose2D::Of(carried), Eigen::Vector3d(0.04, 0.04, 0.01).asDiagonal());
    seeLines({{Vector2f(0, 2), Vector2f(0, 9)}, {Vector2f(-1, 10), Vector2f(4, 10)}}, torso);
    ASSERT_TRUE(world->Localize());
    EXPECT_LT((world->mRobotMatrix.Pos() - torso.Pos()).Length(), 0.02f);
    EXPECT_NEAR(gRadToDeg(headingOf(world->mRobotMatrix)), 40.0f, 0.3f);

    // One line leaves the position along it open: no pose from the view.
    SetUp();
    world->mRobotMatrix = carried;
    world->mPoseFilter.Reset(Pose2D::Of(carried), Eigen::Vector3d(0.04, 0.04, 0.01).asDiagonal());
    seeLines({{Vector2f(0, 2), Vector2f(0, 9)}}, torso);
    EXPECT_FALSE(world->Localize());
    expectPose(world->mRobotMatrix, carried);
}

TEST_F(LocalizeTest, ADegenerateClosedFormIsMendedByTheFit)
{
    // Distances too short to reach the goal line make the line method give
    // up with the identity pose; the landmark directions still hold the pose.
    const Matrix torso = pose(10, -2, 0.38f, 20);
    see({F1R, G1R, G2R}, torso);
    world->getVisionSense(F1R).distance = 1.0;
    world->getVisionSense(G1R).distance = 1.0;
    world->getVisionSense(G2R).distance = 1.0;
    ASSERT_TRUE(world->Localize());
    expectPose(world->mRobotMatrix, torso);
}

TEST(LocalizeWithoutSideTest, NoLandmarkPositionsNoLocalization)
{
    // Vision before the game state named the side: the records hold no
    // landmark positions yet.
    auto world = makeWorld("Us");
    world->Update("(time (now 1.00))(See (F1R (pol 20 10 0)) (F2R (pol 20 -10 0)) (G1R (pol 20 0 2)))");
    EXPECT_FALSE(world->CanLocalize());
    EXPECT_EQ(world->mRobotMatrix.Pos(), Vector3f());
}

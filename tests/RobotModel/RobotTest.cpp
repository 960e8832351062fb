/*
 * Tests the link tree of the robot model and the algorithms that walk it: routes, forward
 * kinematics, Jacobian, velocities, iterative inverse kinematics, and the update from joint
 * percepts. The tests write joint angles straight into the shared link array, and a pose is valid
 * only after ForwardKinematics or UpdateLink has run on them. Results are checked by independent
 * means where possible, such as hand-computed positions, finite differences for the Jacobian, and
 * the Jacobian in turn for the velocities. The last tests cover the separate camera chain, the
 * answers to unknown part ids and the printed tree.
 */
#include "NaoFixture.h"
#include "RobotModel/Geometry.h"
#include <vector>

namespace
{
// Expected data of one link. The tree is stored as first child and next sister, with 0 for none.
struct JointRow
{
    int id;
    const char* perceptor;
    const char* effector;
    int mother, child, sister;
    Vector3f axis;
};

// Rounded to four digits on purpose of the comparison: the axes are checked with tolerance 0, so a
// more exact root of one half would fail.
const float S = 0.7071f;
// The children of the torso are found by going to its child 12 and then along the sisters 13, 3, 4
// and 5. This order also decides the sequence in which PrintLink visits the limbs.
const JointRow JOINT_TABLE[] = {
    {1, "j0", "e0", 0, 12, 0, {0, 0, 0}},        {2, "hj2", "he2", 3, 0, 0, {1, 0, 0}},
    {3, "hj1", "he1", 1, 2, 4, {0, 0, 1}},       {4, "laj1", "lae1", 1, 6, 5, {1, 0, 0}},
    {5, "raj1", "rae1", 1, 7, 0, {1, 0, 0}},     {6, "laj2", "lae2", 4, 8, 0, {0, 0, 1}},
    {7, "raj2", "rae2", 5, 9, 0, {0, 0, 1}},     {8, "laj3", "lae3", 6, 10, 0, {0, 1, 0}},
    {9, "raj3", "rae3", 7, 11, 0, {0, 1, 0}},    {10, "laj4", "lae4", 8, 0, 0, {0, 0, 1}},
    {11, "raj4", "rae4", 9, 0, 0, {0, 0, 1}},    {12, "llj1", "lle1", 1, 14, 13, {-S, 0, -S}},
    {13, "rlj1", "rle1", 1, 15, 3, {-S, 0, S}},  {14, "llj2", "lle2", 12, 16, 0, {0, 1, 0}},
    {15, "rlj2", "rle2", 13, 17, 0, {0, 1, 0}},  {16, "llj3", "lle3", 14, 18, 0, {1, 0, 0}},
    {17, "rlj3", "rle3", 15, 19, 0, {1, 0, 0}},  {18, "llj4", "lle4", 16, 20, 0, {1, 0, 0}},
    {19, "rlj4", "rle4", 17, 21, 0, {1, 0, 0}},  {20, "llj5", "lle5", 18, 22, 0, {1, 0, 0}},
    {21, "rlj5", "rle5", 19, 23, 0, {1, 0, 0}},  {22, "llj6", "lle6", 20, 0, 0, {0, 1, 0}},
    {23, "rlj6", "rle6", 21, 0, 0, {0, 1, 0}},
};

// A vector can be compared with a list of ids, and the test framework prints its elements on a
// mismatch.
std::vector<int> toVector(const LinkRoute& route)
{
    return std::vector<int>(route.begin(), route.end());
}
} // namespace

using RobotChain = NaoFixture;

TEST_F(RobotChain, JointTableNamesTreeAndAxes)
{
    ASSERT_EQ(nao.GetJointMin(), 1);
    ASSERT_EQ(nao.GetJointMax(), 23);
    EXPECT_EQ(nao.GetRobotPartMin(), 1);
    EXPECT_EQ(nao.GetRobotPartMax(), 23);
    EXPECT_EQ(nao.mJointIDMap.size(), 23u);
    for (const JointRow& row : JOINT_TABLE)
    {
        SCOPED_TRACE(row.perceptor);
        const Link& link = links[row.id];
        EXPECT_EQ(nao.checkJointIDMap(row.perceptor), row.id);
        EXPECT_EQ(link.name, row.perceptor);
        EXPECT_EQ(link.effector, row.effector);
        EXPECT_EQ(link.mother, row.mother);
        EXPECT_EQ(link.child, row.child);
        EXPECT_EQ(link.sister, row.sister);
        EXPECT_EQ(link.twin, 0);
        expectNear(link.a, row.axis, 0.0f);
    }
}

TEST_F(RobotChain, UnknownJointNameGivesNoId)
{
    EXPECT_EQ(nao.checkJointIDMap("lj7"), Robot::JID_UNKNOWN);
    EXPECT_EQ(nao.checkJointIDMap(""), Robot::JID_UNKNOWN);
    EXPECT_EQ(nao.checkJointIDMap("he1"), Robot::JID_UNKNOWN); // an effector name is no perceptor
    // A failed lookup must not add an entry, as operator[] of a standard map would.
    EXPECT_EQ(nao.mJointIDMap.size(), 23u);
}

TEST_F(RobotChain, FindRouteWalksFromBelowTheRoot)
{
    // A route runs from the first link below the root to the requested one, both included; the
    // root itself is left out.
    EXPECT_EQ(toVector(nao.FindRoute(22)), (std::vector<int>{12, 14, 16, 18, 20, 22}));
    EXPECT_EQ(toVector(nao.FindRoute(23)), (std::vector<int>{13, 15, 17, 19, 21, 23}));
    EXPECT_EQ(toVector(nao.FindRoute(2)), (std::vector<int>{3, 2}));
    EXPECT_EQ(toVector(nao.FindRoute(11)), (std::vector<int>{5, 7, 9, 11}));
    // A direct child of the root gives a route of one link.
    EXPECT_EQ(toVector(nao.FindRoute(12)), (std::vector<int>{12}));
}

TEST_F(RobotChain, FindRouteOfTheRootIsAProgrammingError)
{
    // The root has no mother to climb to, so the call must abort. The statement runs in a child
    // process, whose error output has to contain "mother".
    EXPECT_DEATH(nao.FindRoute(Robot::JID_ROOT), "mother");
}

TEST_F(RobotChain, ForwardKinematicsOfKnownPoses)
{
    const Vector3f hipL(-0.055f, -0.01f, -0.115f);
    // One joint is moved per case and the position of another link, the probe, is compared. Joint
    // 0 stands for none: it is the array slot in front of the first link, and its angle is set to
    // 0.
    const struct
    {
        const char* pose;
        int joint;
        float q;
        int probe;
        Vector3f expected;
    } cases[] = {
        {"straight: hip roll joint", 0, 0, 14, hipL},
        {"straight: left ankle", 0, 0, 20, hipL + Vector3f(0, 0.005f, -0.22f)},
        {"straight: right ankle", 0, 0, 21, Vector3f(0.055f, -0.005f, -0.335f)},
        {"knee bent back", 18, -gPI / 2, 20, hipL + Vector3f(0, 0.005f - 0.1f, -0.12f)},
        {"hip rolled outwards", 14, gPI / 2, 18, hipL + Vector3f(-0.12f, 0.005f, 0)},
        {"hip pitched forward", 16, gPI / 2, 18, hipL + Vector3f(0, 0.12f, 0.005f)},
        {"left arm down", 4, -gPI / 2, 8, Vector3f(-0.098f, 0.009f, -0.015f)},
        {"neck turned left", 3, gPI / 2, 2, Vector3f(0, 0, 0.15f)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pose);
        // The links keep their angles between cases, so the joint moved last has to be put back.
        for (int id = 1; id <= 23; ++id)
            links[id].q = 0.0f;
        links[c.joint].q = c.q;
        // Places the root at the origin instead of its initial height of 0.385, so the expected
        // positions are relative to the torso.
        setRoot(Matrix());
        nao.ForwardKinematics(Robot::JID_ROOT);
        expectNear(links[c.probe].p, c.expected);
    }
}

TEST_F(RobotChain, JacobianMatchesFiniteDifferences)
{
    // A root pose with translation and rotation, a bent leg and arm.
    Matrix root = Matrix::GetRotationZ(0.7f) * Matrix::GetRotationX(-0.3f);
    root.SetPos(Vector3f(1.5f, -2.0f, 0.4f));
    // Indexed by joint id, with slot 0 unused, hence one element more than there are joints.
    const float angles[23 + 1] = {0, 0, 0.2f, -0.4f, -1.0f, 0, 0.5f, 0, 0.3f, 0, -0.6f, 0,
                                  -0.2f, 0.3f, 0.1f, -0.2f, -0.5f, 0.4f, -0.9f, -1.0f, 0.45f, 0.5f, -0.1f, 0.15f};
    // Two legs with six joints and an arm with four, so the route length varies too.
    for (int end : {22, 23, 10})
    {
        SCOPED_TRACE(end);
        for (int id = 1; id <= 23; ++id)
            links[id].q = angles[id];
        setRoot(root);
        nao.ForwardKinematics(Robot::JID_ROOT);
        const LinkRoute route = nao.FindRoute(end);
        float rows[6][LinkRoute::LR_CAPACITY];
        // CalcJacobian takes six row pointers; a row has room for the longest route, and only the
        // first route.size() columns are filled and compared.
        float* J[6] = {rows[0], rows[1], rows[2], rows[3], rows[4], rows[5]};
        nao.CalcJacobian(J, route);

        // A compromise: the error of a central difference grows with h squared, but a tiny step
        // drowns in float rounding. The two poses differ by 2h = 0.02 rad, clearly above the 0.001
        // below which RotToOmega reports no rotation.
        const float h = 0.01f;
        for (int i = 0; i < route.size(); ++i)
        {
            Link& joint = links[route[i]];
            joint.q = angles[route[i]] + h;
            nao.ForwardKinematics(Robot::JID_ROOT);
            const Matrix plus = linkPose(end);
            joint.q = angles[route[i]] - h;
            nao.ForwardKinematics(Robot::JID_ROOT);
            const Matrix minus = linkPose(end);
            // Restores the angle before the next column. The link poses stay displaced until the
            // next ForwardKinematics, which is why the Jacobian was computed before this loop.
            joint.q = angles[route[i]];

            const Vector3f linear = (plus.Pos() - minus.Pos()) / (2 * h);
            // Multiplying by the inverse on the right gives the rotation in world axes, the frame
            // of the Jacobian's lower three rows.
            const Vector3f angular = RotToOmega(plus * minus.InvertedRotationMatrix()) / (2 * h);
            expectNear(Vector3f(J[0][i], J[1][i], J[2][i]), linear, 2e-4f);
            expectNear(Vector3f(J[3][i], J[4][i], J[5][i]), angular, 2e-3f);
        }
    }
}

TEST_F(RobotChain, ForwardVelocityAgreesWithTheJacobian)
{
    Matrix root = Matrix::GetRotationY(0.4f);
    root.SetPos(Vector3f(0.2f, 0.3f, 0.35f));
    setRoot(root);
    const LinkRoute route = nao.FindRoute(23);
    const float rates[6] = {0.3f, -1.2f, 0.8f, 2.0f, -0.5f, 0.9f};
    for (int i = 0; i < 6; ++i)
    {
        // Spreads the angles evenly from -0.5 to 0.5 along the route, so no joint is at zero.
        links[route[i]].q = 0.2f * (i - 2.5f);
        links[route[i]].dq = rates[i];
    }
    // The velocities depend on where the joints are, so the poses must be brought up to date
    // first.
    nao.ForwardKinematics(Robot::JID_ROOT);
    // With the root at rest the end link moves through its joints alone, and its velocity is the
    // Jacobian times the joint rates.
    links[Robot::JID_ROOT].v = Vector3f();
    links[Robot::JID_ROOT].w = Vector3f();
    nao.ForwardVelocity(Robot::JID_ROOT);

    float rows[6][LinkRoute::LR_CAPACITY];
    float* J[6] = {rows[0], rows[1], rows[2], rows[3], rows[4], rows[5]};
    nao.CalcJacobian(J, route);
    float twist[6] = {};
    for (int k = 0; k < 6; ++k)
        for (int i = 0; i < 6; ++i)
            twist[k] += J[k][i] * rates[i];
    // The link velocity is that of its joint; the ankle roll joint sits at
    // the route's end point.
    expectNear(links[23].v, Vector3f(twist[0], twist[1], twist[2]), 1e-5f);
    expectNear(links[23].w, Vector3f(twist[3], twist[4], twist[5]), 1e-5f);
}

TEST(RobotErrors, CalcVWerrGivesPositionAndWorldRotationVector)
{
    Matrix now = Matrix::GetRotationX(0.5f);
    now.SetPos(Vector3f(1, 2, 3));
    // The extra turn is multiplied from the left and so happens about the world z axis. Measured
    // in the tilted frame of the current pose, the error would point along another axis.
    Matrix target = Matrix::GetRotationZ(0.2f) * now;
    // Set after the product, which has rotated the position as well.
    target.SetPos(Vector3f(1.1f, 1.8f, 3));
    float err[6];
    Robot::CalcVWerr(err, target, now);
    // The error is target minus current: 1.1 - 1 = 0.1 and 1.8 - 2 = -0.2.
    expectNear(Vector3f(err[0], err[1], err[2]), Vector3f(0.1f, -0.2f, 0), 1e-6f);
    expectNear(Vector3f(err[3], err[4], err[5]), Vector3f(0, 0, 0.2f), 1e-4f);
}

TEST_F(RobotChain, InverseKinematicsAtTargetChangesNothing)
{
    for (int id = 2; id <= 23; ++id)
        links[id].q = 0.01f * id;
    nao.ForwardKinematics(Robot::JID_ROOT);
    const Matrix target = linkPose(22);
    EXPECT_TRUE(nao.InverseKinematics(22, target));
    // Compared exactly: with no error left, not even a tiny correction step may be applied.
    for (int id = 2; id <= 23; ++id)
        EXPECT_EQ(links[id].q, 0.01f * id);
}

TEST_F(RobotChain, InverseKinematicsReachesAPoseOfTheChain)
{
    Matrix root = Matrix::GetRotationZ(-0.5f);
    root.SetPos(Vector3f(-1, 4, 0.3f));
    const float angles[6] = {-0.15f, 0.1f, -0.5f, -0.9f, 0.45f, -0.1f};
    poseLeg(root, Nao::RIGHT_LEG_IDS, angles);
    // Taken from a pose the leg really had, so a solution is known to exist. It must be read
    // before the leg is moved to the start pose.
    const Matrix target = linkPose(23);

    // The iteration begins at the angles held by the links. The knee is already bent the same way
    // as in the solution.
    const float start[6] = {0, 0, -0.2f, -0.4f, 0.2f, 0};
    poseLeg(root, Nao::RIGHT_LEG_IDS, start);
    ASSERT_TRUE(nao.InverseKinematics(23, target));
    EXPECT_LT((linkPose(23).Pos() - target.Pos()).Length(), 1e-3f);
    EXPECT_LT(rotationAngle(linkPose(23), target), 1e-3f);
    // Reaching the pose is not enough: the original angles must come back as well, not another
    // bend of the leg.
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(links[Nao::RIGHT_LEG_IDS[i]].q, angles[i], 5e-3f) << i;
}

TEST_F(RobotChain, InverseKinematicsOutOfReachEndsNoWorseThanItStarted)
{
    // The straight leg is singular at the knee: Newton steps get thrown about.
    const float start[6] = {0, 0, 0, 0, 0, 0};
    poseLeg(Matrix(), Nao::LEFT_LEG_IDS, start);
    Matrix target = linkPose(22);
    // Two millimetres below the foot of a leg that is already straight.
    target.SetPos(target.Pos() + Vector3f(0.0f, 0.0f, -0.002f));
    float before[6];
    Robot::CalcVWerr(before, target, linkPose(22));

    // Success is reported although the target can't be met; what counts is that the error has not
    // grown.
    ASSERT_TRUE(nao.InverseKinematics(22, target));
    float after[6];
    Robot::CalcVWerr(after, target, linkPose(22));
    float normBefore = 0, normAfter = 0;
    for (int k = 0; k < 6; ++k)
    {
        // Squared metres and squared radians are summed with equal weight.
        normBefore += before[k] * before[k];
        normAfter += after[k] * after[k];
    }
    EXPECT_LE(normAfter, normBefore);
    // The starting error is 0.002 squared, or 4e-6, so the result must end between 1e-6 and that
    // value.
    EXPECT_GT(normAfter, 1e-6f); // really out of reach
}

TEST_F(RobotChain, UpdateLinkTakesPerceptsAndMovesTheBodyRigidly)
{
    // Percepts come in degrees, while the links hold radians.
    const struct { int id; float deg; } percepts[] = {{2, 30}, {3, -45}, {4, -90}, {14, 10}, {18, -60}, {21, 25}};
    for (const auto& p : percepts)
        nao.setHingeJointSenseMap(p.id, HingeJointSense{p.deg, 0.0f});
    // A leftover angle that UpdateLink has to overwrite.
    links[16].q = 1.0f; // no percept: reads as 0

    Matrix root = Matrix::GetRotationZ(1.2f) * Matrix::GetRotationY(0.2f);
    root.SetPos(Vector3f(3, -1, 0.4f));
    nao.UpdateLink(root);

    for (const auto& p : percepts)
        EXPECT_NEAR(links[p.id].q, gDegToRad(p.deg), 1e-6f) << p.id;
    EXPECT_EQ(links[16].q, 0.0f);

    auto parts = nao.GetRobotPartInfo();
    Vector3f localMC;
    for (int id = 1; id <= 23; ++id)
    {
        SCOPED_TRACE(id);
        // The local pose is relative to the torso, so applying the root pose must give the world
        // pose of the same part.
        expectNear(nao.GetRobotPartPos(id), root * parts[id].localPos);
        const Matrix expected = root * parts[id].localMatrix;
        expectRotationNear(nao.GetRobotPartMatrix(id), expected);
        expectNear(nao.GetRobotPartMatrix(id).Pos(), nao.GetRobotPartPos(id), 0.0f);
        // Sums the part positions weighted by mass in the torso frame. Divided by the total mass
        // and moved by the root pose, this must equal the world centre of mass.
        localMC += parts[id].localPos * links[id].m;
    }
    expectNear(nao.GetRobotCoM(), root * (localMC / nao.mTotalMass));
}

TEST_F(RobotChain, CameraPoseFollowsNeckAndHead)
{
    const float yawDeg = 30, pitchDeg = 20;
    nao.setHingeJointSenseMap(3, HingeJointSense{yawDeg, 0});
    nao.setHingeJointSenseMap(2, HingeJointSense{pitchDeg, 0});
    Matrix root = Matrix::GetRotationX(0.3f); // the camera chain ignores the root pose
    root.SetPos(Vector3f(5, 5, 5));
    nao.UpdateLink(root);

    const float yaw = gDegToRad(yawDeg), pitch = gDegToRad(pitchDeg);
    // The camera chain tilts about y pointing left, where a positive angle would lower the view,
    // so the pitch enters negated. The main chain tilts about x pointing right and takes it as it
    // is.
    EXPECT_NEAR(nao.mCameraLinks[2].q, -pitch, 1e-6f);
    EXPECT_NEAR(nao.mCameraLinks[3].q, yaw, 1e-6f);
    EXPECT_NEAR(links[2].q, pitch, 1e-6f);

    // Body frame: x forward, y left. The neck turns about z, the head then
    // tilts the view upwards for a positive percept.
    const Matrix expectedRotation = Matrix::GetRotationZ(yaw) * Matrix::GetRotationY(-pitch);
    const Matrix camera = nao.GetRobotCameraMatrix(2);
    expectRotationNear(camera, expectedRotation);
    // The neck and head offsets 0.09 + 0.06 = 0.15 lie on the turning axis and stay put; only the
    // last 0.005 moves with the head.
    expectNear(camera.Pos(), Vector3f(0, 0, 0.15f) + expectedRotation.Rotate(Vector3f(0, 0, 0.005f)));
    // The x axis of the matrix, which is the viewing direction in this frame. Its height is sin(20
    // degrees), about 0.342.
    const Vector3f view = camera.Right();
    EXPECT_NEAR(view.z(), std::sin(pitch), 1e-6f);
    EXPECT_GT(view.y(), 0.0f); // turned left
    expectNear(nao.GetRobotCameraMatrix(1).Pos(), Vector3f());

    // Seen from the chain frame (x right, y forward) the camera chain gives
    // the same head pose as the main chain with the root at the identity.
    const Matrix bodyToChain = Matrix::GetRotationZ(gPI / 2);
    // A change of frame needs the turn on both sides: the inverse leads from chain to body axes,
    // the left factor back again.
    const Matrix inChain = bodyToChain * camera * bodyToChain.InvertedRotationMatrix();
    auto parts = nao.GetRobotPartInfo();
    expectRotationNear(inChain, parts[2].localMatrix);
    expectNear(inChain.Pos(), parts[2].localPos);
}

TEST_F(RobotChain, PartAccessorsRejectUnknownIds)
{
    // The ids next to the valid range 1 to 23 on both sides, and a negative one.
    for (int id : {0, 24, -3})
    {
        testing::internal::CaptureStderr();
        const Matrix m = nao.GetRobotPartMatrix(id);
        const Vector3f p = nao.GetRobotPartPos(id);
        const Matrix c = nao.GetRobotCameraMatrix(id);
        const std::string err = testing::internal::GetCapturedStderr();
        // Unknown ids yield an identity matrix or a zero vector, so callers can go on with the
        // result.
        expectRotationNear(m, Matrix(), 0.0f);
        expectNear(m.Pos(), Vector3f(), 0.0f);
        expectNear(p, Vector3f(), 0.0f);
        expectRotationNear(c, Matrix(), 0.0f);
        // The messages arrive in call order. The camera accessor reports under the same label as
        // the part matrix, so the first and third lines are equal.
        EXPECT_EQ(err, "(Robot) ERROR: (GetRobotPartMatrix) part unknown\n"
                       "(Robot) ERROR: (GetRobotPartPos) part unknown\n"
                       "(Robot) ERROR: (GetRobotPartMatrix) part unknown\n");
    }
}

TEST_F(RobotChain, PrintLinkWalksTheTree)
{
    links[18].q = -gPI / 2;
    testing::internal::CaptureStdout();
    nao.PrintLink(Robot::JID_ROOT);
    const std::string out = testing::internal::GetCapturedStdout();
    // rfind with start position 0 matches only at the beginning, so the root must be printed
    // first.
    EXPECT_EQ(out.rfind("j = 1 : j0, 0.000\na = 0 0 0 , b =  0 0 0, c = 0 0 0\n", 0), 0u);
    // Angles are stored in radians and printed in degrees with three decimals.
    EXPECT_NE(out.find("j = 18 : llj4, -90.000\n"), std::string::npos);
    // Depth first: the left leg before the right leg, the arms last.
    EXPECT_LT(out.find("j = 22 "), out.find("j = 13 "));
    // The space after the number matters: without it "j = 2" would also match the lines of joints
    // 20 to 23.
    EXPECT_LT(out.find("j = 2 "), out.find("j = 4 "));
    EXPECT_NE(out.find("j = 11 : raj4"), std::string::npos);
}

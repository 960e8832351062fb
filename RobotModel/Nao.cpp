/*
 * Fills the link tables of a 23-link humanoid and turns wanted foot poses into joint angles and
 * speeds for the legs. Set-up copies constant tables into the link arrays, places the links and
 * derives the leg lengths and offsets, so it must run before a leg is solved. A leg solution goes
 * from torso and foot poses to hip and ankle joint poses, then through a closed form that writes
 * mIKJointAngle. The single-leg path then uses those angles to start the numerical solver in
 * Robot. The root pose is shared state that both paths overwrite.
 */
#include "RobotModel/Nao.h"
#include "Utilities/Logger.h"
#include <cmath>
#include <iostream>

namespace
{
// Highest joint id and also highest part id. Ids index the arrays directly and Init allocates one
// slot more than this, so a table id must not exceed it.
constexpr int NAO_JOINT_MAX = 23;
// Angle of the thigh's forward offset: atan(0.005 / 0.12).
constexpr float KNEE_OFFSET = 0.04164258f;
// Components of the 45-degree hip yaw-pitch axes.
constexpr float AXIS_45 = 0.7071f;
constexpr double PI_D = 3.14159265358979323846;

// One constant row of a link table. The main table has x to the right and y forward, so the left
// leg sits at x = -0.055, while the camera table has x forward; the same joint therefore has
// different axes in the two tables.
struct LinkData
{
    int id;
    const char* name;
    const char* effector;
    int mother, child, sister;
    Vector3f axis;
    Vector3f offset; // distance between this body and the mother's body
    Vector3f c;
    float m;
};

// In set-up order: root, left leg, right leg, neck, head, left arm, right
// arm, so that every mother precedes its children.
const LinkData NAO_LINKS[] = {
    {1, "j0", "e0", 0, 12, 0, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 1.2171f},
    {12, "llj1", "lle1", 1, 14, 13, {-AXIS_45, 0, -AXIS_45}, {-0.055f, -0.01f, -0.115f}, {0, 0, 0}, 0.09f},
    {14, "llj2", "lle2", 12, 16, 0, {0, 1, 0}, {0, 0, 0}, {0, 0, 0}, 0.125f},
    {16, "llj3", "lle3", 14, 18, 0, {1, 0, 0}, {0, 0.01f, -0.04f}, {0, 0.01f, -0.04f}, 0.275f},
    {18, "llj4", "lle4", 16, 20, 0, {1, 0, 0}, {0, 0.005f, -0.125f}, {0, 0.01f, -0.045f}, 0.225f},
    {20, "llj5", "lle5", 18, 22, 0, {1, 0, 0}, {0, -0.01f, -0.055f}, {0, 0, 0}, 0.125f},
    {22, "llj6", "lle6", 20, 0, 0, {0, 1, 0}, {0, 0.03f, -0.03f}, {0, 0.03f, -0.03f}, 0.2f},
    {13, "rlj1", "rle1", 1, 15, 3, {-AXIS_45, 0, AXIS_45}, {0.055f, -0.01f, -0.115f}, {0, 0, 0}, 0.09f},
    {15, "rlj2", "rle2", 13, 17, 0, {0, 1, 0}, {0, 0, 0}, {0, 0, 0}, 0.125f},
    {17, "rlj3", "rle3", 15, 19, 0, {1, 0, 0}, {0, 0.01f, -0.04f}, {0, 0.01f, -0.04f}, 0.275f},
    {19, "rlj4", "rle4", 17, 21, 0, {1, 0, 0}, {0, 0.005f, -0.125f}, {0, 0.01f, -0.045f}, 0.225f},
    {21, "rlj5", "rle5", 19, 23, 0, {1, 0, 0}, {0, -0.01f, -0.055f}, {0, 0, 0}, 0.125f},
    {23, "rlj6", "rle6", 21, 0, 0, {0, 1, 0}, {0, 0.03f, -0.03f}, {0, 0.03f, -0.03f}, 0.2f},
    {3, "hj1", "he1", 1, 2, 4, {0, 0, 1}, {0, 0, 0.09f}, {0, 0, 0}, 0.05f},
    {2, "hj2", "he2", 3, 0, 0, {1, 0, 0}, {0, 0, 0.065f}, {0, 0, 0.005f}, 0.35f},
    {4, "laj1", "lae1", 1, 6, 5, {1, 0, 0}, {-0.098f, 0, 0.075f}, {0, 0, 0}, 0.07f},
    {6, "laj2", "lae2", 4, 8, 0, {0, 0, 1}, {-0.01f, 0.02f, 0}, {-0.01f, 0.02f, 0}, 0.15f},
    {8, "laj3", "lae3", 6, 10, 0, {0, 1, 0}, {0.01f, 0.07f, 0.009f}, {0, 0, 0}, 0.035f},
    {10, "laj4", "lae4", 8, 0, 0, {0, 0, 1}, {0, 0.05f, 0}, {0, 0.05f, 0}, 0.2f},
    {5, "raj1", "rae1", 1, 7, 0, {1, 0, 0}, {0.098f, 0, 0.075f}, {0, 0, 0}, 0.07f},
    {7, "raj2", "rae2", 5, 9, 0, {0, 0, 1}, {0.01f, 0.02f, 0}, {0.01f, 0.02f, 0}, 0.15f},
    {9, "raj3", "rae3", 7, 11, 0, {0, 1, 0}, {-0.01f, 0.07f, 0.009f}, {0, 0, 0}, 0.035f},
    {11, "raj4", "rae4", 9, 0, 0, {0, 0, 1}, {0, 0.05f, 0}, {0, 0.05f, 0}, 0.2f},
};

// Torso, neck and head in the body frame (x forward, y left, z up).
const LinkData CAMERA_LINKS[] = {
    {1, "torso", "", 0, 3, 0, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0.0f},
    {3, "neck", "", 1, 2, 0, {0, 0, 1}, {0, 0, 0.09f}, {0, 0, 0}, 0.0f},
    {2, "head", "", 3, 0, 0, {0, 1, 0}, {0, 0, 0.065f}, {0, 0, 0.005f}, 0.0f},
};

// Converts offsets between body centres into offsets between joints. For link 19, (0, 0.005,
// -0.125) - (0, 0.01, -0.045) + (0, 0.01, -0.04) gives b = (0, 0.005, -0.12). The twin field stays
// 0, so readJointAngles treats these joints as hinges.
template <size_t N>
void setupChain(Link* links, const LinkData (&data)[N])
{
    for (const LinkData& d : data)
    {
        Link& link = links[d.id];
        // Clears angles, velocities and poses left from an earlier set-up; fields absent from the
        // table get their defaults.
        link = Link();
        link.name = d.name;
        link.effector = d.effector;
        link.mother = d.mother;
        link.child = d.child;
        link.sister = d.sister;
        link.a = d.axis;
        link.c = d.c;
        link.m = d.m;
        // Joint position from the body offsets: the mother precedes its
        // children in the table, so its centre is already set.
        if (d.mother != 0)
            link.b = d.offset - d.c + links[d.mother].c;
    }
}

// Zero gives 0 rather than 1, which matters where the result is used as a factor.
float sgn(float v)
{
    return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f);
}

// Brings an angle of a half-turn ambiguity into [-pi/2, pi/2].
float wrapHalfTurn(float angle)
{
    // One shift is enough because the callers pass arc tangent results, which lie within a half
    // turn of zero: 2.0 becomes about -1.14.
    if (angle > gPI / 2)
        return angle - gPI;
    if (angle < -gPI / 2)
        return angle + gPI;
    return angle;
}

// Index 5 is the ankle roll, the end link of the leg's route; the order must match the angles
// array in the closed form.
const int* legIds(bool left)
{
    return left ? Nao::LEFT_LEG_IDS : Nao::RIGHT_LEG_IDS;
}
} // namespace

// The id ranges have to be set here because Init sizes its arrays from them before it calls the
// set-up methods. The leg lengths stay 0 until SetupLinks.
Nao::Nao() : NAO_A(0.0f), NAO_B(0.0f)
{
    mJointMin = mPartMin = 1;
    mJointMax = mPartMax = NAO_JOINT_MAX;
}

Nao::~Nao() = default;

void Nao::SetupLinks()
{
    LogStream& log = Logger()["ActionLog"];
    setupChain(mLinks.get(), NAO_LINKS);
    Link& root = mLinks[JID_ROOT];
    // Only a starting pose: UpdateLink and the leg solvers replace it.
    root.p = Vector3f(0.0f, 0.0f, 0.385f);
    root.R = Matrix::GetIdentity();
    ForwardKinematics(JID_ROOT);
    // The mass has to be known before CalcCoM divides by it. The table adds up to 4.6071.
    mTotalMass = TotalMass(JID_ROOT);
    log << "TotalMass : " << mTotalMass << std::endl;
    mMC = CalcMC(JID_ROOT);
    log << "TMC : " << mMC << std::endl;
    CalcCoM();
    log << "CoM : " << mCoM << std::endl;

    // Taken from the right leg, whose offsets equal those of the left. The thigh length includes
    // the forward offset: sqrt(0.005^2 + 0.12^2) is about 0.1201, while the shank is 0.1.
    NAO_A = mLinks[19].b.Length();
    NAO_B = mLinks[20].b.Length();
    NAO_Dl = mLinks[12].b;
    NAO_Dr = mLinks[13].b;
    // c leads from the ankle joint to the foot body, so its negative leads back: (0, -0.03, 0.03).
    // Link 23 has the same c, so one vector serves both feet.
    NAO_E = -mLinks[22].c;
    log << "NAO_A: " << NAO_A << std::endl;
    log << "NAO_B: " << NAO_B << std::endl;
    log << "NAO_Dl: " << NAO_Dl << std::endl;
    log << "NAO_Dr: " << NAO_Dr << std::endl;
    log << "NAO_E: " << NAO_E << std::endl;

    setupChain(mCameraLinks.get(), CAMERA_LINKS);
    ForwardKinematicsForCamera(JID_ROOT);
}

// Needs the link poses that SetupLinks has just computed, with the joint angles still at zero.
void Nao::SetupRobotPartInfo()
{
    mParts[JID_ROOT].name = "torso";
    mCameraParts[JID_ROOT].name = "torso";
    UpdatePartPoses(mLinks.get(), mParts.get(), mPartMin, mPartMax);
    UpdatePartPoses(mCameraLinks.get(), mCameraParts.get(), 1, 3);

    LogStream& log = Logger()["ActionLog"];
    LogPose(log, "head Matrix: ", mParts[2].matrix);
    LogPose(log, "body Matrix: ", mParts[JID_ROOT].matrix);
    LogPose(log, "Camera Matrix: ", mCameraParts[2].matrix);
    LogPose(log, "Body Matrix for camera: ", mCameraParts[JID_ROOT].matrix);
}

// Solves the leg as a triangle of thigh, shank and hip-ankle line, then reads the three hip angles
// from the rotation that remains. This works because the hip joints share one point and so do the
// two ankle joints. A failure returns before mIKJointAngle is touched.
bool Nao::IK_leg(const Matrix& hip, float A, float B, const Matrix& ankle, bool left)
{
    LogStream& log = Logger()["ActionLog"];
    log << "*****************************IK_leg_Test*************************" << std::endl;
    LogPose(log, "hip: ", hip);
    LogPose(log, "ankle: ", ankle);
    log << "A: " << A << " B: " << B << " left: " << left << std::endl;

    const Matrix invHip = hip.InvertedRotationMatrix();
    const Matrix invAnkle = ankle.InvertedRotationMatrix();
    LogPose(log, "invHip: ", invHip);
    LogPose(log, "invAnkle: ", invAnkle);

    // The hip seen from the ankle, in the foot frame.
    const Vector3f r = invAnkle.Rotate(hip.Pos() - ankle.Pos());
    float C = r.Length();
    log << "r: " << r << " C: " << C << std::endl;
    // Out of reach (or exactly at full reach, where rounding would give a
    // knee cosine of 1): solve for the stretched leg just short of it.
    if (C > A + B - 1e-6f)
        C = A + B - 1e-6f;
    log << "C: " << C << std::endl;

    // Law of cosines, with the knee angle counted from the straight leg. For A = 0.1201, B = 0.1
    // and C = 0.18 the cosine is about 0.332 and the angle about 1.23 rad.
    const float cosKnee = (C * C - A * A - B * B) / (2.0f * A * B);
    log << "cosKneePitch: " << cosKnee << " kneePitch: " << 0.0f << " default4: " << KNEE_OFFSET << std::endl;
    if (cosKnee >= 1.0f)
    {
        std::cerr << "cosKneePitch >= 1.0" << std::endl;
        return false;
    }
    // Reached when C is no longer than the difference of the two lengths, about 0.02 here. It also
    // keeps a zero C from reaching the division below.
    if (cosKnee <= -1.0f)
    {
        std::cerr << "cosKneePitch <= -1.0" << std::endl;
        return false;
    }
    const float knee = gArcCos(cosKnee);
    log << "kneePitch: " << knee << std::endl;

    // Angle at the ankle between the shank and the ankle-hip line; rounding
    // must not push the sine past 1.
    const double sinQ6a = (double(A) / C) * std::sin(PI_D - knee);
    const double q6a = std::asin(std::fmax(-1.0, std::fmin(1.0, sinQ6a)));
    // Roll turns the leg plane until it contains the hip; pitch is then measured within that
    // plane, with the triangle's angle at the ankle added.
    const float ankleRoll = -gArcTan2(r.x(), r.z());
    const float anklePitch =
        gArcTan2(r.y(), sgn(r.z()) * gSqrt(r.x() * r.x() + r.z() * r.z())) + static_cast<float>(q6a);
    // The joint's zero has shank and torso axes parallel, where the hip-knee line is already
    // tilted by KNEE_OFFSET. A bend of 1.23 rad thus becomes a joint angle of about -1.19, and a
    // fully straight line would need +0.04.
    const float kneeOut = -(knee - KNEE_OFFSET);
    log << "q6a: " << q6a << " ankleRoll: " << ankleRoll << " anklePitch: " << anklePitch
        << " kneePitch: " << kneeOut << std::endl;

    // Thigh orientation relative to the hip: the three hip joints.
    Matrix R = invHip * ankle;
    // Undoes the joints from the foot upwards: ankle roll is the last in the chain, so it goes
    // first, then ankle pitch, then knee.
    R.RotateY(-ankleRoll);
    R.RotateX(-anklePitch);
    R.RotateX(-kneeOut);
    LogPose(log, "R: ", R);

    float hipPitch, hipYaw, hipRoll;
    if (!left)
    {
        // Row 2 minus row 0 is a projection on the right yaw axis, which the yaw rotation itself
        // leaves unchanged. The yaw drops out, leaving (cos roll - sin roll) times the sine and
        // cosine of the pitch.
        hipPitch = gArcTan2(R(2, 1) - R(0, 1), R(2, 2) - R(0, 2));
        log << "hipPitch: " << hipPitch << std::endl;
        hipPitch = wrapHalfTurn(hipPitch);
        log << "hipPitch: " << hipPitch << std::endl;
        // Dividing by the cosine of the wrapped pitch gives cos roll - sin roll with its sign,
        // which the yaw terms need.
        const float subCSHipRoll = (R(2, 2) - R(0, 2)) / gCos(hipPitch);
        const float cosHipYaw = (R(0, 0) + R(2, 0)) / subCSHipRoll;
        const float sinHipYaw = R(1, 0) / (subCSHipRoll * AXIS_45);
        hipYaw = wrapHalfTurn(gArcTan2(sinHipYaw, cosHipYaw));
        log << "cosHipPitch: " << gCos(hipPitch) << " subCSHipRoll: " << subCSHipRoll << " cosHipYaw: " << cosHipYaw
            << " sinHipYaw: " << sinHipYaw << " hipYaw: " << hipYaw << std::endl;
        const float addCSHipRoll = R(0, 0) - R(2, 0);
        // Sum and difference give twice the cosine and twice the sine of the roll; the common
        // factor cancels in the arc tangent.
        const float cosHipRoll = subCSHipRoll + addCSHipRoll;
        const float sinHipRoll = addCSHipRoll - subCSHipRoll;
        hipRoll = gArcTan2(sinHipRoll, cosHipRoll);
        log << "addCSHipRoll: " << addCSHipRoll << " cosHipRoll: " << cosHipRoll << " sinHipRoll: " << sinHipRoll
            << " hipRoll: " << hipRoll << std::endl;
    }
    else
    {
        // The left yaw axis is (-AXIS_45, 0, -AXIS_45), so rows 0 and 2 are added here instead of
        // subtracted, and the sum and difference of the roll terms swap roles.
        hipPitch = wrapHalfTurn(gArcTan2(R(0, 1) + R(2, 1), R(0, 2) + R(2, 2)));
        const float addCSHipRoll = (R(0, 2) + R(2, 2)) / gCos(hipPitch);
        const float cosHipYaw = (R(0, 0) - R(2, 0)) / addCSHipRoll;
        const float sinHipYaw = R(1, 0) / (addCSHipRoll * -AXIS_45);
        hipYaw = wrapHalfTurn(gArcTan2(sinHipYaw, cosHipYaw));
        log << "cosHipPitch: " << gCos(hipPitch) << " addCSHipRoll: " << addCSHipRoll << std::endl;
        log << "cosHipYaw: " << cosHipYaw << " sinHipYaw: " << sinHipYaw << std::endl;
        log << "hipYaw: " << hipYaw << std::endl;
        const float subCSHipRoll = R(2, 0) + R(0, 0);
        const float cosHipRoll = subCSHipRoll + addCSHipRoll;
        hipRoll = gArcTan2(addCSHipRoll - subCSHipRoll, cosHipRoll);
        log << "subCSHipRoll: " << subCSHipRoll << " cosHipRoll: " << cosHipRoll << " hipRoll: " << hipRoll
            << std::endl;
    }
    hipRoll = wrapHalfTurn(hipRoll);
    log << "hipRoll: " << hipRoll << std::endl;

    const float angles[6] = {hipYaw, hipRoll, hipPitch, kneeOut, anklePitch, ankleRoll};
    const int* ids = legIds(left);
    log << (left ? "left: " : "right: ");
    // The angles are stored only now, when the whole leg is solved, so a failed leg keeps its
    // former set.
    for (int i = 0; i < 6; ++i)
    {
        mIKJointAngle[ids[i]] = angles[i];
        log << angles[i] << (i < 5 ? " " : "");
    }
    log << std::endl;
    return true;
}

// R may carry the torso's translation as well, so code using link orientations calls Rotate when
// it wants the rotation alone.
void Nao::setRootPose(const Matrix& torso)
{
    mLinks[JID_ROOT].R = torso;
    mLinks[JID_ROOT].p = torso.Pos();
}

Matrix Nao::hipPose(const Matrix& torso, bool left) const
{
    Matrix hip = torso;
    hip.SetPos(torso * (left ? NAO_Dl : NAO_Dr));
    return hip;
}

// The foot pose refers to the foot body, whereas the solvers aim at the joint, 0.03 behind and
// 0.03 above it in the foot frame.
Matrix Nao::anklePose(const Matrix& foot) const
{
    Matrix ankle = foot;
    ankle.SetPos(foot * NAO_E);
    return ankle;
}

// The root pose is set first because the forward kinematics and the numerical solver start from
// it. If the numerical stage fails, mIKJointAngle still holds the analytic angles.
bool Nao::IK_leg(const Matrix& torso, const Matrix& foot, bool left)
{
    setRootPose(torso);
    const int* ids = legIds(left);
    const Matrix hip = hipPose(torso, left);
    const Matrix ankle = anklePose(foot);

    if (!IK_leg(hip, NAO_A, NAO_B, ankle, left))
    {
        std::cerr << "analytic method failed: leg -- " << (left ? 1 : 0) << std::endl;
        return false;
    }
    // Out of reach the analytic stretched leg is already the closest pose;
    // Newton steps about the singular straight knee would only throw it off.
    if ((hip.Pos() - ankle.Pos()).Length() > NAO_A + NAO_B - 1e-6f)
        return true;
    for (int i = 0; i < 6; ++i)
        mLinks[ids[i]].q = mIKJointAngle[ids[i]];
    // InverseKinematics measures its first error from the stored link poses, so they must match
    // the angles just copied.
    ForwardKinematics(JID_ROOT);
    if (!InverseKinematics(ids[5], ankle))
    {
        std::cerr << "numerical method failed: leg -- " << (left ? 1 : 0) << std::endl;
        return false;
    }
    for (int i = 0; i < 6; ++i)
        mIKJointAngle[ids[i]] = mLinks[ids[i]].q;
    return true;
}

// Each leg is solved regardless of the other's result. The link angles are not changed, only the
// root pose and mIKJointAngle.
Nao::LegsSolved Nao::IK_leg(const Matrix& torso, const Matrix& leftFoot, const Matrix& rightFoot)
{
    setRootPose(torso);
    LegsSolved solved;
    solved.left = IK_leg(hipPose(torso, true), NAO_A, NAO_B, anklePose(leftFoot), true);
    solved.right = IK_leg(hipPose(torso, false), NAO_A, NAO_B, anklePose(rightFoot), false);
    return solved;
}

// Subtracts what the body motion alone gives the ankle and solves the Jacobian for the rest. With
// the body turning at 1 rad/s about z and the ankle at x = -0.055 from the root, that share is
// -0.055 along y. Link poses must be current.
void Nao::CalcLegJointVel(const Vector3f& vb, const Vector3f& wb, const Vector3f& vf, const Vector3f& wf, bool left)
{
    const LinkRoute route = FindRoute(legIds(left)[5]);
    const Vector3f vErr = vf - vb - wb.Cross(mLinks[route.back()].p - mLinks[JID_ROOT].p);
    const Vector3f wErr = wf - wb;
    const float err[6] = {vErr.x(), vErr.y(), vErr.z(), wErr.x(), wErr.y(), wErr.z()};

    float jacobian[6][LinkRoute::LR_CAPACITY];
    float* J[6];
    for (int k = 0; k < 6; ++k)
        J[k] = jacobian[k];
    CalcJacobian(J, route);
    float qdot[LinkRoute::LR_CAPACITY];
    // On failure the velocities of the previous call remain in mIKJointVel.
    if (!Solve(qdot, const_cast<const float**>(J), err, 6, route.size()))
        return;
    for (int i = 0; i < route.size(); ++i)
        mIKJointVel[route[i]] = qdot[i];
}

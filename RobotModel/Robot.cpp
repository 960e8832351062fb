/*
 * Keeps a robot's kinematic tree up to date and answers questions about it: where the parts are,
 * where the centre of mass lies and which joint angles bring a link to a target pose. Init
 * allocates the arrays and lets the derived class fill them; afterwards joint percepts are stored,
 * and UpdateLink turns them into angles, link poses and part poses. The tree walks follow child
 * and sister ids until they meet 0. The numerical solver works on the same link array, so it
 * changes the angles and poses that the other methods read.
 */
#include "RobotModel/Robot.h"
#include "RobotModel/Geometry.h"
#include "RobotModel/Svd.h"
#include "Utilities/Logger.h"
#include <cstdio>
#include <iostream>

namespace
{
// Places `link` by its joint angle on its mother, which is already placed.
void placeOnMother(Link& link, const Link& mother)
{
    // b is expressed in the mother's frame. Rotate leaves out any translation held in R, since the
    // position is added separately through p.
    link.p = mother.R.Rotate(link.b) + mother.p;
    link.R = mother.R * Rodrigues(link.a, link.q);
}
}

Robot::Robot()
    : mJointMin(0), mJointMax(0), mPartMin(0), mPartMax(0), mTotalMass(0.0f)
{
}

Robot::~Robot() = default;

// Must run after the derived constructor has set the id ranges. The set-up order matters: part
// poses are computed from the links, and the name map reads the link names.
bool Robot::Init()
{
    mLinks.reset(new Link[mJointMax + 1]);
    mParts.reset(new RobotPartInfo[mPartMax + 1]);
    mCameraLinks.reset(new Link[mJointMax + 1]);
    mCameraParts.reset(new RobotPartInfo[mPartMax + 1]);
    // The trailing parentheses zero the arrays, so angles and velocities read as 0 before the
    // first solution.
    mIKJointAngle.reset(new float[mJointMax + 1]());
    mIKJointVel.reset(new float[mJointMax + 1]());

    SetupLinks();
    SetupRobotPartInfo();
    SetupJointIDMap();
    return true;
}

void Robot::SetupJointIDMap()
{
    mJointIDMap.clear();
    // If two links shared a name, the higher id would win.
    for (int id = mJointMin; id <= mJointMax; ++id)
        mJointIDMap[mLinks[id].name] = id;
}

int Robot::checkJointIDMap(std::string name)
{
    const auto it = mJointIDMap.find(name);
    if (it == mJointIDMap.end())
    {
        Logger()["ParserLog"] << "[Robot] unknown joint id: " << name << std::endl;
        return JID_UNKNOWN;
    }
    return it->second;
}

// Replaces the earlier percept of this joint; it takes effect at the next UpdateLink.
void Robot::setHingeJointSenseMap(int id, HingeJointSense sense)
{
    mHingeJointSenseMap[id] = sense;
}

// The defaults for robots without a leg solver report failure and leave the stored angles alone.
bool Robot::IK_leg(const Matrix&, const Matrix&, bool)
{
    return false;
}

bool Robot::IK_leg(const Matrix&, float, float, const Matrix&, bool)
{
    return false;
}

void Robot::CalcLegJointVel(const Vector3f&, const Vector3f&, const Vector3f&, const Vector3f&, bool)
{
}

// A joint without a percept counts as being at 0. A percept of 90 degrees gives about 1.571.
float Robot::hingeAngleRad(int id) const
{
    const auto it = mHingeJointSenseMap.find(id);
    return it == mHingeJointSenseMap.end() ? 0.0f : gDegToRad(it->second.angle);
}

void Robot::readJointAngles()
{
    for (int id = mJointMin; id <= mJointMax; ++id)
    {
        Link& link = mLinks[id];
        // The second axis of a universal joint is read with its first axis.
        if (id == JID_ROOT || mLinks[link.mother].twin == id)
            continue;
        // A link without a twin is a hinge. Otherwise the twin must also be the first child, and
        // one percept sets the angles of both links; the loop skips that child later.
        if (link.twin == 0)
        {
            link.q = hingeAngleRad(id);
        }
        else if (link.twin == link.child)
        {
            const auto it = mUniversalJointSenseMap.find(id);
            const UniversalJointSense sense = it == mUniversalJointSenseMap.end() ? UniversalJointSense() : it->second;
            link.q = gDegToRad(sense.angle1);
            mLinks[link.child].q = gDegToRad(sense.angle2);
        }
    }
}

// Runs the forward kinematics twice with the same joint angles: first with the root at the origin
// to get poses relative to the torso, then with the given root pose. The second pass must come
// last, as the mass sums, the part poses and later callers use its result.
void Robot::UpdateLink(const Matrix& root)
{
    readJointAngles();

    Link& rootLink = mLinks[JID_ROOT];
    rootLink.R = Matrix::GetIdentity();
    rootLink.p = Vector3f();
    ForwardKinematics(JID_ROOT);
    for (int id = mPartMin; id <= mPartMax; ++id)
    {
        const Link& link = mLinks[id];
        // The part position is the centre of mass, not the joint.
        mParts[id].localPos = link.p + link.R.Rotate(link.c);
        mParts[id].localMatrix = link.R;
    }

    LogStream& log = Logger()["ActionLog"];
    rootLink.R = root;
    rootLink.p = root.Pos();
    ForwardKinematics(JID_ROOT);
    mMC = CalcMC(JID_ROOT);
    log << "TMC : " << mMC << std::endl;
    CalcCoM();
    log << "CoM : " << mCoM << std::endl;
    UpdatePartPoses(mLinks.get(), mParts.get(), mPartMin, mPartMax);

    // The head pitch axis of the camera chain points left (body frame) where
    // the main chain's points right, hence the sign.
    mCameraLinks[2].q = -hingeAngleRad(2);
    mCameraLinks[3].q = hingeAngleRad(3);
    // The given root pose is not applied to the camera chain, so these poses stay relative to its
    // own root.
    ForwardKinematicsForCamera(JID_ROOT);
    UpdatePartPoses(mCameraLinks.get(), mCameraParts.get(), 1, 3);
    LogPose(log, "Camera Matrix: ", mCameraParts[2].matrix);
    LogPose(log, "Body Matrix for camera: ", mCameraParts[1].matrix);
}

void Robot::UpdatePartPoses(const Link* links, RobotPartInfo* parts, int from, int to)
{
    for (int id = from; id <= to; ++id)
    {
        const Link& link = links[id];
        parts[id].pos = link.p + link.R.Rotate(link.c);
        parts[id].matrix = link.R;
        // R may still hold a translation inherited from the root, so the position is overwritten
        // explicitly.
        parts[id].matrix.SetPos(parts[id].pos);
    }
}

void Robot::LogPose(LogStream& log, const char* label, const Matrix& m)
{
    log << label << m.Right() << " " << m.Up() << " " << m.Forward() << " " << m.Pos() << std::endl;
}

bool Robot::isKnownPart(int id, const char* caller) const
{
    if (isPartId(id))
        return true;
    std::cerr << "(Robot) ERROR: (" << caller << ") part unknown\n";
    return false;
}

Matrix Robot::GetRobotPartMatrix(int id) const
{
    return isKnownPart(id, "GetRobotPartMatrix") ? mParts[id].matrix : Matrix::GetIdentity();
}

Vector3f Robot::GetRobotPartPos(int id) const
{
    return isKnownPart(id, "GetRobotPartPos") ? mParts[id].pos : Vector3f();
}

Matrix Robot::GetRobotCameraMatrix(int id) const
{
    // Reports with the same text as GetRobotPartMatrix.
    return isKnownPart(id, "GetRobotPartMatrix") ? mCameraParts[id].matrix : Matrix::GetIdentity();
}

// Recurses to the mother first and appends on the way back, which puts the link nearest the root
// in front: 16 yields 12, 14, 16. The root itself is rejected because it has no mother.
LinkRoute Robot::FindRoute(int to) const
{
    if (to < mJointMin || to > mJointMax)
        failAssertion("to >= mJointMin && to <= mJointMax", __FILE__, __LINE__, __PRETTY_FUNCTION__);
    const int mother = mLinks[to].mother;
    if (mother == 0)
        failAssertion("mLinks[to].mother != 0", __FILE__, __LINE__, __PRETTY_FUNCTION__);
    LinkRoute route = (mother == JID_ROOT) ? LinkRoute() : FindRoute(mother);
    route.push_back(to);
    return route;
}

// Loops over sisters and recurses into children, so a mother is placed before her children. The
// root keeps the pose its caller gave it.
void Robot::ForwardKinematicsOf(Link* links, int j)
{
    for (; j != 0; j = links[j].sister)
    {
        Link& link = links[j];
        if (j != JID_ROOT)
            placeOnMother(link, links[link.mother]);
        ForwardKinematicsOf(links, link.child);
    }
}

// Relies on the route running from the root outwards. Links off the route keep their old poses
// until a full forward pass.
void Robot::PlaceRoute(const LinkRoute& route)
{
    for (int id : route)
        placeOnMother(mLinks[id], mLinks[mLinks[id].mother]);
}

void Robot::ForwardKinematics(int j)
{
    ForwardKinematicsOf(mLinks.get(), j);
}

void Robot::ForwardKinematicsForCamera(int j)
{
    ForwardKinematicsOf(mCameraLinks.get(), j);
}

// Passes velocities from mother to child. The root's v and w, the dq values and current
// orientations must be set beforehand.
void Robot::ForwardVelocity(int j)
{
    for (; j != 0; j = mLinks[j].sister)
    {
        Link& link = mLinks[j];
        if (j != JID_ROOT)
        {
            const Link& mother = mLinks[link.mother];
            link.v = mother.v + mother.w.Cross(mother.R.Rotate(link.b));
            link.w = mother.w + mother.R.Rotate(link.a * link.dq);
        }
        ForwardVelocity(link.child);
    }
}

// Covers j, its later sisters and their descendants, so the mass of the whole body needs the root
// as the start.
float Robot::TotalMass(int j) const
{
    if (j == 0)
        return 0.0f;
    return mLinks[j].m + TotalMass(mLinks[j].sister) + TotalMass(mLinks[j].child);
}

// Sum of mass times centre position, in the same tree order; CalcCoM divides it by the total mass.
Vector3f Robot::CalcMC(int j) const
{
    if (j == 0)
        return Vector3f();
    const Link& link = mLinks[j];
    return (link.p + link.R.Rotate(link.c)) * link.m + CalcMC(link.sister) + CalcMC(link.child);
}

void Robot::CalcCoM()
{
    mCoM = mMC / mTotalMass;
}

// Column i holds the velocity of the route's end per unit speed of joint i: linear in rows 0 to 2,
// angular in rows 3 to 5.
void Robot::CalcJacobian(float** J, const LinkRoute& route) const
{
    const Vector3f pEnd = mLinks[route.back()].p;
    for (int i = 0; i < route.size(); ++i)
    {
        const Link& link = mLinks[route[i]];
        // Only the rotation: the root pose may carry a translation.
        const Vector3f axis = link.R.Rotate(link.a);
        // For an x axis with the end 0.22 straight below the joint this gives (0, 0.22, 0). It is
        // zero for a joint located at the end itself.
        const Vector3f linear = axis.Cross(pEnd - link.p);
        for (int k = 0; k < 3; ++k)
        {
            J[k][i] = linear[k];
            J[k + 3][i] = axis[k];
        }
    }
}

void Robot::CalcVWerr(float* err, const Matrix& target, const Matrix& now)
{
    const Vector3f perr = target.Pos() - now.Pos();
    const Matrix rErr = now.InvertedRotationMatrix() * target;
    // The rotation error is found in the current link's frame and turned into the chain frame,
    // where the Jacobian's axes are expressed.
    const Vector3f werr = now.Rotate(RotToOmega(rErr));
    for (int k = 0; k < 3; ++k)
    {
        err[k] = perr[k];
        err[k + 3] = werr[k];
    }
}

bool Robot::Solve(float* x, const float** A, const float* b, int rows, int cols)
{
    return svd(x, A, b, rows, cols);
}

// Iterates Newton half steps from the current joint angles, so the link poses must match those
// angles on entry. False is returned only when Solve fails, and then the angles of the last step
// remain.
bool Robot::InverseKinematics(int to, const Matrix& target)
{
    const LinkRoute route = FindRoute(to);
    const int n = route.size();
    float jacobian[6][LinkRoute::LR_CAPACITY];
    float* J[6];
    for (int k = 0; k < 6; ++k)
        J[k] = jacobian[k];
    float dq[LinkRoute::LR_CAPACITY];
    float bestQ[LinkRoute::LR_CAPACITY];
    float bestNorm = 0.0f;
    float err[6];

    for (int iteration = 0; iteration < 30; ++iteration)
    {
        Matrix now = mLinks[to].R;
        now.SetPos(mLinks[to].p);
        CalcVWerr(err, target, now);
        float squaredNorm = 0.0f;
        for (float e : err)
            squaredNorm += e * e;
        const float norm = gSqrt(squaredNorm);
        // The norm mixes position and angle errors in one number. Before the first step nothing
        // has moved, so the full forward pass is skipped.
        if (norm < 0.001f)
        {
            if (iteration > 0)
                ForwardKinematics(JID_ROOT);
            return true;
        }
        // The first pass fills bestQ and bestNorm unconditionally, as bestNorm has no meaningful
        // value before it.
        if (iteration == 0 || norm < bestNorm)
        {
            bestNorm = norm;
            for (int i = 0; i < n; ++i)
                bestQ[i] = mLinks[route[i]].q;
        }

        CalcJacobian(J, route);
        if (!Solve(dq, const_cast<const float**>(J), err, 6, n))
            return false;
        for (int i = 0; i < n; ++i)
        {
            Link& link = mLinks[route[i]];
            // Half steps damp the linearisation. Where it is accurate the error halves each time,
            // so 0.1 drops below 0.001 after seven steps.
            link.q = gNormalizeRad(link.q + 0.5f * dq[i]);
        }
        // The steps need only the route; the whole body is placed once at the end.
        PlaceRoute(route);
    }
    // Not converged (an unreachable target, or steps thrown about near a
    // singular pose): keep the angles that came closest rather than the last.
    for (int i = 0; i < n; ++i)
        mLinks[route[i]].q = bestQ[i];
    ForwardKinematics(JID_ROOT);
    // A target that was not reached also returns true, so the result does not tell how close the
    // pose is.
    return true;
}

// Prints depth first, a link's children before its sisters, with the angle in degrees.
void Robot::PrintLink(int j) const
{
    if (j == 0)
        return;
    const Link& link = mLinks[j];
    std::printf("j = %d : %s, %.3f\n", j, link.name.c_str(), gRadToDeg(link.q));
    std::cout << "a = " << link.a << " , b =  " << link.b << ", c = " << link.c << "\n"
              << "p = " << link.p << ", R = " << link.R << std::endl;
    PrintLink(link.child);
    PrintLink(link.sister);
}

#ifndef ROBOTMODEL_ROBOT_H
#define ROBOTMODEL_ROBOT_H

#include "Math/Matrix.h"
#include "Math/Vector3f.h"
#include "RobotModel/JointSense.h"
#include "RobotModel/Link.h"
#include "RobotModel/LinkRoute.h"
#include "RobotModel/RobotPartInfo.h"
#include <map>
#include <memory>
#include <string>

class LogStream;

// Base of the robot model: a tree of links (mother / first child / next
// sister) with forward kinematics, centre of mass, Jacobian and a numerical
// inverse kinematics, the latest joint percepts, a small torso-neck-head
// chain that places the camera, and the perceptor name -> joint id table.
//
// The main chain lives in the chain frame (x right, y forward, z up, origin
// at the torso centre); the camera chain in the body frame (x forward,
// y left, z up). Angles are radians; percepts arrive in degrees.
class Robot
{
public:
    enum
    {
        // Returned by checkJointIDMap for a name the joint table does not
        // hold. It is also "none" in the tree fields, never a joint id.
        JID_UNKNOWN = 0,
        // The root link (torso); it has names but no joint.
        JID_ROOT = 1
    };

    Robot();
    virtual ~Robot();

    // Allocates the link, part and joint arrays for the id ranges set by the
    // derived class, then fills them through the Setup* hooks.
    virtual bool Init();
    // Once per cycle: joint angles from the percepts, forward kinematics of
    // both chains for the root pose `root` (chain frame), part poses, CoM.
    virtual void UpdateLink(const Matrix& root);
    // Leg inverse kinematics for a torso and a foot pose; the angles go into
    // mIKJointAngle. The base model has no legs and fails.
    virtual bool IK_leg(const Matrix& torso, const Matrix& foot, bool left);
    // Leg joint velocities for body and foot velocities; the base model has
    // no legs and does nothing.
    virtual void CalcLegJointVel(const Vector3f& vb, const Vector3f& wb, const Vector3f& vf, const Vector3f& wf,
                                 bool left);
    virtual void SetupLinks() = 0;
    virtual void SetupRobotPartInfo() = 0;
    // Maps every link name in [mJointMin, mJointMax] to its id.
    virtual void SetupJointIDMap();
    // Analytic leg inverse kinematics from hip and ankle joint poses.
    virtual bool IK_leg(const Matrix& hip, float A, float B, const Matrix& ankle, bool left);

    // Joint id of a perceptor name, or JID_UNKNOWN (logged to "ParserLog")
    // when the table does not hold the name; callers must drop such percepts.
    int checkJointIDMap(std::string name);
    void setHingeJointSenseMap(int id, HingeJointSense sense);

    std::shared_ptr<Link[]> GetLink() const { return mLinks; }
    std::shared_ptr<RobotPartInfo[]> GetRobotPartInfo() const { return mParts; }
    std::shared_ptr<float[]> GetIKJointAngle() const { return mIKJointAngle; }
    std::shared_ptr<float[]> GetIKJointVel() const { return mIKJointVel; }
    int GetJointMin() const { return mJointMin; }
    int GetJointMax() const { return mJointMax; }
    int GetRobotPartMin() const { return mPartMin; }
    int GetRobotPartMax() const { return mPartMax; }
    // Out-of-range ids report on standard error and give the identity or zero.
    Matrix GetRobotPartMatrix(int id) const;
    Vector3f GetRobotPartPos(int id) const;
    // Pose of a camera-chain part in the body frame (id 2: the camera).
    Matrix GetRobotCameraMatrix(int id) const;
    Vector3f GetRobotCoM() const { return mCoM; }

    // Links from the first link below the root down to `to`, inclusive.
    // Asking for the root is a programming error.
    LinkRoute FindRoute(int to) const;
    // Recursive passes over the subtree and sisters of j; start with j = 1
    // after setting the root's pose (or velocities).
    void ForwardKinematics(int j);
    void ForwardKinematicsForCamera(int j);
    void ForwardVelocity(int j);
    float TotalMass(int j) const;
    // Sum of m * (centre of mass in the chain frame) over the subtree.
    Vector3f CalcMC(int j) const;
    void CalcCoM();
    // J: 6 rows with at least route.size() entries each; column i holds the
    // linear and angular velocity of the route's end per unit rate of joint i.
    void CalcJacobian(float** J, const LinkRoute& route) const;
    // err[0..5]: position error then rotation-vector error of now -> target.
    static void CalcVWerr(float* err, const Matrix& target, const Matrix& now);
    // Damped Newton iteration moving link `to` onto `target`. Fails only
    // when the linear solver fails. Without convergence within 30 steps the
    // angles with the smallest pose error seen stay in the links.
    bool InverseKinematics(int to, const Matrix& target);
    static bool Solve(float* x, const float** A, const float* b, int rows, int cols);
    // Debug print of the subtree of j to standard output.
    void PrintLink(int j) const;

    std::shared_ptr<Link[]> mLinks;
    std::shared_ptr<RobotPartInfo[]> mParts;
    std::shared_ptr<Link[]> mCameraLinks;
    std::shared_ptr<RobotPartInfo[]> mCameraParts;
    std::shared_ptr<float[]> mIKJointAngle;
    std::shared_ptr<float[]> mIKJointVel;
    int mJointMin;
    int mJointMax;
    int mPartMin;
    int mPartMax;
    float mTotalMass;
    Vector3f mMC;
    Vector3f mCoM;
    std::map<int, HingeJointSense> mHingeJointSenseMap;
    std::map<int, UniversalJointSense> mUniversalJointSenseMap;
    std::map<std::string, int> mJointIDMap;

protected:
    // Part poses (centre of mass, orientation) of parts [from, to] from the
    // current link poses.
    static void UpdatePartPoses(const Link* links, RobotPartInfo* parts, int from, int to);
    // Writes label, then the right, up, forward and position columns.
    static void LogPose(LogStream& log, const char* label, const Matrix& m);

private:
    static void ForwardKinematicsOf(Link* links, int j);
    // Places the links of `route` alone, from the root on.
    void PlaceRoute(const LinkRoute& route);
    bool isPartId(int id) const { return id >= mPartMin && id <= mPartMax; }
    // isPartId(), reporting an unknown id on standard error under `caller`.
    bool isKnownPart(int id, const char* caller) const;
    float hingeAngleRad(int id) const;
    void readJointAngles();
};

#endif

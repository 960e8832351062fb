/*
 * Turns torso and foot poses into leg joint velocities: Solve runs the inverse kinematics and
 * keeps which legs succeeded, then ApplyJVel, called per leg, fetches the angles from the robot
 * model.
 */
#include "Action/LegDriver.h"

#include "Utilities/Logger.h"
#include "Utilities/StaticModule.h"

#include <cmath>

LegDriver::LegDriver(const JointArray& jointAngles, const JointArray& jointVelocities)
    : mNao(StaticModule<Nao>::getInstance()), mJointAngles(jointAngles), mJointVelocities(jointVelocities),
      mSolved{false, false}
{
}

void LegDriver::Solve(const Matrix& torso, const Matrix& leftFoot, const Matrix& rightFoot)
{
    mSolved = mNao.IK_leg(torso, leftFoot, rightFoot);
}

bool LegDriver::ApplyJVel(bool left, float seconds)
{
    const int* joints = left ? Nao::LEFT_LEG_IDS : Nao::RIGHT_LEG_IDS;
    const std::shared_ptr<float[]> solved = mNao.GetIKJointAngle();
    bool usable = left ? mSolved.left : mSolved.right;
    // All six joints are checked before one is written, so a single bad angle stops the whole leg.
    // A `seconds` of 0 fails here too. An error of 0.1 rad over 0.02 s gives 5 rad/s.
    for (int i = 0; i < 6 && usable; ++i)
        usable = std::isfinite((solved[joints[i]] - mJointAngles[joints[i]]) / seconds);
    for (int i = 0; i < 6; ++i)
        mJointVelocities[joints[i]] = usable ? (solved[joints[i]] - mJointAngles[joints[i]]) / seconds : 0.0f;
    if (!usable)
        Logger()["ActionLog"] << "NaoAction ERROR: the " << (left ? "left" : "right")
                              << " leg has no solution for its pose and stays still" << std::endl;
    return usable;
}

#ifndef ACTION_LEGDRIVER_H
#define ACTION_LEGDRIVER_H

#include "Math/Matrix.h"
#include "Module/JointArray.h"
#include "RobotModel/Nao.h"

// Drives both legs toward torso and foot poses (chain frame: x right, y
// forward, z up; foot poses at sole level) through the two-leg inverse
// kinematics of the robot model. A leg whose pose cannot be solved, or whose
// solution is not finite, is left still for the cycle instead of following
// angles of an older pose.
class LegDriver
{
public:
    LegDriver(const JointArray& jointAngles, const JointArray& jointVelocities);

    // Solves both legs for the poses.
    void Solve(const Matrix& torso, const Matrix& leftFoot, const Matrix& rightFoot);
    // Velocities of one leg toward its last solution: (solved - current) /
    // seconds. False, with the leg's velocities 0 and the fault logged, when
    // the leg has no usable solution.
    bool ApplyJVel(bool left, float seconds);

private:
    Nao& mNao;
    JointArray mJointAngles;
    JointArray mJointVelocities;
    Nao::LegsSolved mSolved;
};

#endif

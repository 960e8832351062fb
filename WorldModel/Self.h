#ifndef WORLDMODEL_SELF_H
#define WORLDMODEL_SELF_H

#include "Math/Matrix.h"
#include "WorldModel/Player.h"
#include <string>

// The own player: a Player that also knows its inertial and foot-pressure
// percepts of the current cycle.
class Self : public Player
{
public:
    enum RobotType
    {
        RT_NONE = 0,
        RT_NAO = 1,
        RT_SOCCERBOT = 2
    };

    // Selects the NAO robot and initialises its model; false (with a message
    // on standard error) when the model cannot be initialised.
    bool Init();
    // The scene file the server is asked for. A uniform number outside 1 to
    // 11 asks for the type-0 NAO: the server then assigns the number.
    std::string GetModelFileName() const;

    // Each setter writes component `axis` (0 = x, 1 = y, 2 = z); other axes
    // are ignored.
    void setLFCenterVel(int axis, float value) { setComponent(mLFCenter, axis, value); }
    void setRFCenterVel(int axis, float value) { setComponent(mRFCenter, axis, value); }
    void setLFForce(int axis, float value) { setComponent(mLFForce, axis, value); }
    void setRFForce(int axis, float value) { setComponent(mRFForce, axis, value); }
    void setGyroAngularVel(int axis, float value) { setComponent(mGyroAngularVel, axis, value); }
    void setAcceleration(int axis, float value) { setComponent(mAcceleration, axis, value); }

    const Vector3f& GetAcceleration() const { return mAcceleration; }

    // The walking engine's current step (lateral, forward, 0) and turn per step, degrees.
    void SetWalkingDsForLocalize(const Vector3f& ds, double rotation)
    {
        mWalkingDs = ds;
        mWalkingRotation = rotation;
    }

    // Cycle counter the motion engines time their phases with.
    int CurrentCycle = 0;

    Vector3f mLFCenter;        // centre of pressure, left foot
    Vector3f mRFCenter;        // centre of pressure, right foot
    Vector3f mLFForce;         // force on the left foot
    Vector3f mRFForce;         // force on the right foot
    Vector3f mGyroAngularVel;  // degrees per second
    Vector3f mAcceleration = Vector3f(0.0f, 0.0f, 9.8f);
    int mRobotType = RT_NONE;
    // Body frame (x forward) to the robot model's chain frame (y forward).
    Matrix mToChainFrame = Matrix::GetRotationZ(gPI / 2);
    Matrix mFromChainFrame = Matrix::GetRotationZ(-gPI / 2);
    Vector3f mWalkingDs;
    double mWalkingRotation = 0.0;

private:
    static void setComponent(Vector3f& vector, int axis, float value)
    {
        if (axis >= 0 && axis < 3)
            vector[axis] = value;
    }
};

#endif

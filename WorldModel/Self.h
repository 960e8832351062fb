#ifndef WORLDMODEL_SELF_H
#define WORLDMODEL_SELF_H

#include "Math/Matrix.h"
#include "Parser/HearInfo.h"
#include "WorldModel/Player.h"
#include <string>

// The own player: a Player that also knows its robot model, its inertial and
// foot-pressure percepts of the current cycle, the torso orientation, the
// centre of mass and its role within the team.
class Self : public Player
{
public:
    enum RobotType
    {
        RT_NONE = 0,
        RT_NAO = 1,
        RT_SOCCERBOT = 2
    };

    // nao_hetero.rsg offers the body types 0 to this.
    static constexpr int HIGHEST_NAO_TYPE = 4;

    // Beyond this tilt (degrees) the robot lies on its back, belly or side.
    static constexpr float FALLEN_ANGLE = 60.0f;

    // Selects the NAO robot and initialises its model; false (with a message
    // on standard error) when the model cannot be initialised.
    bool Init();
    // The NAO body type of nao_hetero.rsg (0 to 4) the scene table of the
    // configuration (/Vorant/RobotTypes) gives the uniform number: 0 for a
    // number outside 1 to 11 (the server then assigns one); a value outside
    // 0 to 4 is reported and 0 used. Sets mNaoType.
    void ChooseNaoType();
    // The scene file the server is asked for, with the body type mNaoType.
    std::string GetModelFileName() const;

    // Once per cycle with the torso pose M (body to field): counts the
    // cycle, takes the position, derives the torso angles and drives the
    // robot model with the pose and the current joint angles.
    void UpdateRobotMatrix(const Matrix& M);
    void UpdateRobotCoM();
    void UpdateRobotTorsoInfo(const Matrix& M);
    // Yaw from the torso's x axis; roll and pitch take the yaw in radians.
    void SetTorsoYawAngle(const Matrix& M);
    void SetTorsoPitchAngle(const Matrix& M, float yaw);
    void SetTorsoRollAngle(const Matrix& M, float yaw);
    // Only the pitch is integrated from the gyro; roll and yaw stay 0.
    void SetTorsoRollAngleByGyro(const Matrix&) {}
    void SetTorsoPitchAngleByGyro(const Matrix& M);
    void SetTorsoYawAngleByGyro(const Matrix&) {}

    // Degrees.
    float GetTorsoRollAngle() const { return mTorsoRollAngle; }
    float GetTorsoPitchAngle() const { return mTorsoPitchAngle; }
    float GetTorsoYawAngle() const { return mTorsoYawAngle; }
    float GetTorsoRollAngleByGyro() const { return mTorsoRollAngleByGyro; }
    float GetTorsoPitchAngleByGyro() const { return mTorsoPitchAngleByGyro; }
    float GetTorsoYawAngleByGyro() const { return mTorsoYawAngleByGyro; }
    const Vector3f& GetRobotCoM() const { return mRobotCoM; }
    const Vector3f& GetAcceleration() const { return mAcceleration; }

    bool onMyback() const { return mTorsoPitchAngle < -FALLEN_ANGLE; }
    bool onMyBelly() const { return mTorsoPitchAngle > FALLEN_ANGLE; }
    bool onMySide() const { return gAbs(mTorsoRollAngle) > FALLEN_ANGLE; }
    // Whether the centre of mass stands over the loaded foot or feet.
    bool mCoMIsStable();

    // Each setter writes component `axis` (0 = x, 1 = y, 2 = z); other axes
    // are ignored.
    void setLFCenterVel(int axis, float value) { setComponent(mLFCenter, axis, value); }
    void setRFCenterVel(int axis, float value) { setComponent(mRFCenter, axis, value); }
    void setLFForce(int axis, float value) { setComponent(mLFForce, axis, value); }
    void setRFForce(int axis, float value) { setComponent(mRFForce, axis, value); }
    void setGyroAngularVel(int axis, float value) { setComponent(mGyroAngularVel, axis, value); }
    void setAcceleration(int axis, float value) { setComponent(mAcceleration, axis, value); }

    // The walking engine's current step (lateral, forward, 0) and turn per step, degrees.
    void SetWalkingDsForLocalize(const Vector3f& ds, double rotation)
    {
        mWalkingDs = ds;
        mWalkingRotation = rotation;
    }

    // Cycle counter the motion engines time their phases with.
    int CurrentCycle = 0;

    float mTorsoYawAngleByHear = 0.0f; // degrees, from a heard report
    float mTorsoYawAngle = 0.0f;       // degrees
    int roleinteam = 0;
    int mRobotType = RT_NONE;
    // Body type of the NAO (nao_hetero.rsg): leg and arm lengths, hip width,
    // ankle speeds and toes differ; the motions take the values made for it.
    int mNaoType = 0;
    HearInfo mHearInfo;
    Vector3f mLFCenter;        // centre of pressure, left foot
    Vector3f mRFCenter;        // centre of pressure, right foot
    Vector3f mLFForce;         // force on the left foot
    Vector3f mRFForce;         // force on the right foot
    Vector3f mGyroAngularVel;  // degrees per second
    Vector3f mAcceleration = Vector3f(0.0f, 0.0f, 9.8f);
    Matrix torsoMatrixByGyroX;
    Vector3f mGyroAxis = Vector3f(1.0f, 0.0f, 0.0f);
    Vector3f mRobotCoM;
    // Body frame (x forward) to the robot model's chain frame (y forward).
    Matrix mToChainFrame = Matrix::GetRotationZ(gPI / 2);
    Matrix mFromChainFrame = Matrix::GetRotationZ(-gPI / 2);
    float mTorsoRollAngle = 0.0f;  // degrees
    float mTorsoPitchAngle = 0.0f; // degrees, positive leaning forward
    float mTorsoRollAngleByGyro = 0.0f;
    float mTorsoPitchAngleByGyro = 0.0f;
    float mTorsoYawAngleByGyro = 0.0f;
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

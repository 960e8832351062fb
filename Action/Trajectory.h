#ifndef ACTION_TRAJECTORY_H
#define ACTION_TRAJECTORY_H

#include "Action/Spline.h"
#include "Math/Matrix.h"
#include "Math/Vector3f.h"

// Walking pattern of the biped in the chain frame (x right, y forward, z up).
// The swing ankle and the hip pass through via-points at fixed times of a
// step; splines through them give the motion in between. Three kinds of step:
// the start step (from standing), the periodic normal step and the end step.
// The pose functions give the torso and both foot poses at sole level, ready
// for the one-leg inverse kinematics.
class Trajectory
{
public:
    // Number of the model parameters (InitModelParams, GetModelParams).
    static const int MODEL_SLOTS = 10;

    Trajectory();

    // p: lateral, forward, Tc, Td, Tm, xsd, xed, Hh, Hao, rotation (degrees).
    // Derived lengths and durations follow; the curves are not regenerated.
    void SetParams(const float* p);
    // m: Lan, Laf, Lab, thigh, shank, Hgs, Hge, torso pitch (degrees),
    // hip raise, foot offset. Taken only the first time.
    void InitModelParams(const float* m);
    // m: the ten model parameters in use, in the order of InitModelParams.
    void GetModelParams(float* m) const;

    // How the turn of a normal step is shared out: 0 the support foot turns
    // by all of it for the whole step, 1 both feet turn on through the step
    // (see StepTurns); in between a blend. Starts at 0.
    void SetTurnSpread(float spread) { mTurnSpread = spread; }
    // Torso pitch (degrees) and half the distance between the ankles (metres) of the pose.
    void SetPosture(float torsoPitch, float footOffset)
    {
        mTorsoPitch = torsoPitch;
        mFootOffset = footOffset;
    }

    bool ModelInited() const { return modelInited; }
    float GetDs() const { return mDs; }
    float GetTc() const { return mTc; }
    float GetTd() const { return mTd; }
    float GetTs() const { return mTs; }
    float GetTe() const { return mTe; }

    // Rebuilds every curve; false as soon as one of them cannot be built.
    bool General();

    // Normal step k, absolute time on the line where it starts at k*Tc.
    float GetHipX(float t, int order) const;
    float GetHipZ(float t, int order) const;
    float GetHipTheta(float t, int order) const;
    float GetFootX(float t, int order) const;
    float GetFootZ(float t, int order) const;
    float GetFootTheta(float t, int order) const;

    // Torso, support-foot and swing-foot poses at time t; false when t is
    // outside the step.
    bool GetTrajectoryMatrix(float t, Matrix& hip, Matrix& support, Matrix& swing, bool leftSupport) const;
    bool GetStartTrajectoryMatrix(float t, Matrix& hip, Matrix& support, Matrix& swing, bool leftSupport) const;
    bool GetEndTrajectoryMatrix(float t, Matrix& hip, Matrix& support, Matrix& swing, bool leftSupport) const;

private:
    // Builds a curve with zero end slopes through n via-points.
    static bool BuildCurve(Spline& curve, const float* times, const float* values, int n);
    // Horizontal position s along the step direction, at height z.
    Vector3f AlongStep(float s, float z) const;
    // Turns hip and ankle points into the output poses, the feet turned
    // about their own vertical by the angles given (degrees).
    void MakePoses(const Vector3f& hipPoint, const Vector3f& supportAnkle, const Vector3f& swingAnkle,
                   bool leftSupport, float supportTurn, float swingTurn, Matrix& hip, Matrix& support,
                   Matrix& swing) const;
    // Turns of both feet (degrees) at time t of the normal step.
    void StepTurns(float t, float& supportTurn, float& swingTurn) const;

    // Gait parameters.
    Vector3f mStepVector;
    float mDs;
    int mK;
    float mTc;
    float mTd;
    float mTm;
    float mXsd;
    float mXed;
    float mHh;
    float mHao;
    float mRotation;
    float mLao;
    float mTs;
    float mTe;
    float mQgs;
    float mQge;
    float mQb;
    float mQf;

    // Model parameters.
    float mLan;
    float mLaf;
    float mLab;
    float mThigh;
    float mShank;
    float mHgs;
    float mHge;
    float mTorsoPitch;
    float mHipRaise;
    float mFootOffset;
    bool modelInited;
    float mTurnSpread;

    // Normal step.
    Spline mFootPitch;
    Spline mFootX;
    Spline mFootZ;
    Spline mHipZ;
    // Start step.
    Spline mStartPitch;
    Spline mStartSwingX;
    Spline mStartSwingZ;
    Spline mStartHipX;
    Spline mStartHipZ;
    // End step.
    Spline mEndSwingX;
    Spline mEndSwingZ;
    Spline mEndHipX;
    Spline mEndHipZ;
};

#endif

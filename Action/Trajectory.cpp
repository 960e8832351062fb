/*
 * Computes torso and foot poses of a walking step as functions of time. SetParams() and
 * InitModelParams() store lengths and durations, General() turns them into splines, and the three
 * matrix getters evaluate these and pass hip and ankle points through AlongStep() to MakePoses().
 * General() has to run again after a change of the gait parameters, because the splines keep the
 * old via-points while the getters already read the new durations. The normal step lies on an
 * absolute time line that starts at mK * mTc, whereas the start and end steps count from 0.
 */
#include "Action/Trajectory.h"

#include "Math/MathFunctions.h"

#include <algorithm>
#include <iostream>

namespace
{
// Slack on the ends of every valid time range.
const float TIME_TOLERANCE = 0.00001f;
// Below this step length the step has no direction of its own.
const float MIN_STEP_LENGTH = 1e-6f;
}

// The defaults fit together: Td = 0.028, Tm = 0.07 and Tc = 0.14 rise in the order General() needs
// for its via-point times.
Trajectory::Trajectory()
    : mStepVector(0.0f, 0.1f, 0.0f), mDs(0.1f), mK(1), mTc(0.14f), mTd(0.2f * 0.14f), mTm(0.5f * 0.14f),
      mXsd(0.05f), mXed(0.05f), mHh(0.23f), mHao(0.1f), mRotation(0.0f), mLao(0.05f), mTs(0.14f),
      mTe(0.14f), mQgs(0.0f), mQge(0.0f), mQb(0.22f), mQf(0.22f), mLan(0.035f), mLaf(0.08f), mLab(0.08f),
      mThigh(0.1201f), mShank(0.1f), mHgs(0.015f), mHge(0.015f), mTorsoPitch(-10.0f), mHipRaise(0.115f),
      mFootOffset(0.055f), modelInited(false), mTurnSpread(0.0f)
{
}

void Trajectory::SetParams(const float* p)
{
    mStepVector = Vector3f(p[0], p[1], 0.0f);
    mTc = p[2];
    mTd = p[3];
    mTm = p[4];
    mXsd = p[5];
    mXed = p[6];
    mHh = p[7];
    mHao = p[8];
    mRotation = p[9];

    // These follow from the values just stored: a step of (0.03, 0.04) gives mDs = 0.05 and mLao =
    // 0.025. The start and end steps last as long as a normal one.
    mDs = mStepVector.Length();
    mLao = 0.5f * mDs;
    mTs = mTc;
    mTe = mTc;
}

void Trajectory::InitModelParams(const float* m)
{
    // Later calls change nothing, so a torso pitch or foot offset set through SetPosture() after
    // the first call is kept.
    if (modelInited)
        return;
    mLan = m[0];
    mLaf = m[1];
    mLab = m[2];
    mThigh = m[3];
    mShank = m[4];
    mHgs = m[5];
    mHge = m[6];
    mTorsoPitch = m[7];
    mHipRaise = m[8];
    mFootOffset = m[9];
    modelInited = true;
}

void Trajectory::GetModelParams(float* m) const
{
    // The order must match the indices in InitModelParams(). Pitch and offset come out as last set
    // by SetPosture().
    const float params[MODEL_SLOTS] = {mLan, mLaf,  mLab,        mThigh,    mShank,
                                       mHgs, mHge, mTorsoPitch, mHipRaise, mFootOffset};
    std::copy(params, params + MODEL_SLOTS, m);
}

bool Trajectory::BuildCurve(Spline& curve, const float* times, const float* values, int n)
{
    // With zero end slopes a curve starts and stops at rest, so a foot that FootQuery() then holds
    // at its landed value gets there without a jump in speed.
    curve.SetBreakPoints(times, values, n, 0.0f, 0.0f);
    return curve.General();
}

// Via-point times must rise strictly, which asks for 0 < Td < Tm < Tc and, for the hip height,
// also 2 * Td < Tc: its middle time start + (Tc - Td) / 2 has to come after start + Td / 2. The
// defaults with k = 1 give 0.154, 0.196 and 0.294.
bool Trajectory::General()
{
    const float sb = gSin(mQb);
    const float cb = gCos(mQb);
    const float sf = gSin(mQf);
    const float cf = gCos(mQf);
    const float k = static_cast<float>(mK);
    const float start = k * mTc;
    const float next = (k + 1.0f) * mTc;

    // Ankle heights at lift-off (rolling over the toe) and at landing (on the heel).
    const float liftOffZ = cb * mLan + sb * mLaf + mHgs;
    // With the default angles of 0.22 and the default lengths both heights come to about 0.067,
    // against mLan + mHgs = 0.05 for the flat foot.
    const float landingZ = cf * mLan + sf * mLab + mHge;
    // Ankle shift forward at lift-off and back at landing from the foot pitch.
    const float liftOffX = sb * mLan + (1.0f - cb) * mLaf;
    const float landingX = sf * mLan + (1.0f - cf) * mLab;

    const float footTimes[] = {start, start + mTd, start + mTm, next, next + mTd};
    const float pitchTimes[] = {start, start + mTd, next, next + mTd};
    const float pitch[] = {mQgs, -mQb, mQf, -mQge};
    // The swing ankle covers two step lengths: it starts one step behind the support foot and
    // lands one step ahead of it.
    const float footX[] = {k * mDs, k * mDs + liftOffX, k * mDs + mLao, (k + 2.0f) * mDs - landingX,
                           (k + 2.0f) * mDs};
    const float footZ[] = {mLan + mHgs, liftOffZ, mHao, landingZ, mLan + mHge};
    const float hipZTimes[] = {start + mTd / 2.0f, start + (mTc - mTd) / 2.0f, next + mTd / 2.0f};
    // Equal heights and zero end slopes make this curve flat, so the hip stays at mHh.
    const float hipZ[] = {mHh, mHh, mHh};

    // The start step ends in the posture in which a normal step begins, counted from k * mDs: hip
    // at mXsd, one foot still at 0 and the other landing at mDs - landingX to become the next
    // support foot.
    const float startTimes2[] = {0.0f, mTs};
    const float startTimes3[] = {0.0f, mTd, mTs};
    const float startHipZTimes[] = {0.0f, mTd / 2.0f, mTs};
    const float startPitch[] = {0.0f, mQf};
    const float startSwingX[] = {0.0f, mDs - landingX};
    const float startSwingZ[] = {mLan + mHgs, liftOffZ, landingZ};
    const float startHipX[] = {0.0f, mXsd};

    // The end step takes over from the posture a normal step has at start + mTd: hip at mDs - mXed
    // and the swing ankle already at its lift-off point.
    const float endTimes2[] = {0.0f, mTe};
    const float endHipZTimes[] = {0.0f, mTd / 2.0f, mTe};
    const float endSwingX[] = {liftOffX, mDs};
    const float endSwingZ[] = {liftOffZ, mLan + mHge};
    const float endHipX[] = {mDs - mXed, mDs};

    // The chain stops at the first failure and the curves after it keep their previous points, so
    // after a false result the set is mixed and must not be evaluated.
    return BuildCurve(mFootPitch, pitchTimes, pitch, 4)
        && BuildCurve(mFootX, footTimes, footX, 5)
        && BuildCurve(mFootZ, footTimes, footZ, 5)
        && BuildCurve(mHipZ, hipZTimes, hipZ, 3)
        && BuildCurve(mStartPitch, startTimes2, startPitch, 2)
        && BuildCurve(mStartSwingX, startTimes2, startSwingX, 2)
        && BuildCurve(mStartSwingZ, startTimes3, startSwingZ, 3)
        && BuildCurve(mStartHipX, startTimes2, startHipX, 2)
        && BuildCurve(mStartHipZ, startHipZTimes, hipZ, 3)
        && BuildCurve(mEndSwingX, endTimes2, endSwingX, 2)
        && BuildCurve(mEndSwingZ, endTimes2, endSwingZ, 2)
        && BuildCurve(mEndHipX, endTimes2, endHipX, 2)
        && BuildCurve(mEndHipZ, endHipZTimes, hipZ, 3);
}

// Closed form instead of a spline: one cubic for the first mTd, another for the rest of the step.
// The hip passes base + mXsd at tau = 0, base + mDs - mXed at mTd and base + mDs + mXsd at mTc,
// which is where the next step starts, so steps join without a jump. The defaults with k = 1 give
// 0.15, 0.15 and 0.25. Both mTd and mTc - mTd are divisors and must not be 0. The position is
// returned whatever the order.
float Trajectory::GetHipX(float t, int /*order*/) const
{
    const float start = mK * mTc;
    if (t < start - TIME_TOLERANCE || t > start + mTc + TIME_TOLERANCE)
    {
        std::cerr << "(Trajectory getHipX error)\n";
        return 0.0f;
    }
    const float tau = t - start;
    const float tsg = mTc - mTd;
    const float a = mDs - mXed;
    // Distance the hip covers during mTd; the defaults make it 0, which removes the cubic terms.
    const float b = mDs - mXsd - mXed;
    const float base = mK * mDs;
    if (tau < mTd)
    {
        const float rest = mTd - tau;
        return base + mXsd * rest / mTd + a * tau / mTd
            + b * (tau * mTd * mTd - tau * tau * tau + rest * rest * rest - rest * mTd * mTd) / (mTd * mTd * tsg);
    }
    const float u = tau - mTd;
    const float w = mTc - tau;
    return base + u * (mDs + mXsd) / tsg + w * a / tsg
        + b * (w * tsg * tsg + u * u * u - w * w * w - u * tsg * tsg) / (tsg * tsg * mTd);
}

float Trajectory::GetHipZ(float t, int order) const
{
    const float start = mK * mTc + mTd / 2.0f;
    if (t < start - TIME_TOLERANCE || t > start + mTc + TIME_TOLERANCE)
    {
        std::cerr << "(Trajectory getHipZ error)\n";
        return 0.0f;
    }
    if (order < 0)
    {
        std::cerr << "(Trajectory getHipZ der error)\n";
        return 0.0f;
    }
    return mHipZ.GetYGivenX(t, order);
}

float Trajectory::GetHipTheta(float /*t*/, int order) const
{
    if (order < 0)
    {
        std::cerr << "(Trajectory getHipTheta der error)\n";
        return 0.0f;
    }
    // The angle is constant, so its derivatives are 0.
    return order == 0 ? gPI / 2.0f : 0.0f;
}

namespace
{
bool InFootRange(float t, int k, float tc)
{
    // Two periods: the foot swings through the first and, once landed, stands for the rest of the
    // second.
    return t >= k * tc - TIME_TOLERANCE && t <= (k + 2) * tc + TIME_TOLERANCE;
}

// A landed foot rests at its final value; an unlanded one follows its curve.
float FootQuery(const Spline& curve, float t, int order, float landingTime, float landedValue,
                const char* derError)
{
    if (order < 0)
    {
        std::cerr << derError;
        return 0.0f;
    }
    // The spline ends at landingTime. Beyond it GetYGivenX() would extend the last polynomial and
    // the foot would drift from where it landed.
    if (t >= landingTime)
        return order == 0 ? landedValue : 0.0f;
    return curve.GetYGivenX(t, order);
}
}

float Trajectory::GetFootX(float t, int order) const
{
    if (!InFootRange(t, mK, mTc))
    {
        std::cerr << "(Trajectory) getFootX error\n";
        return 0.0f;
    }
    return FootQuery(mFootX, t, order, (mK + 1) * mTc + mTd, (mK + 2) * mDs, "(Trajectory getFootX der error)\n");
}

float Trajectory::GetFootZ(float t, int order) const
{
    if (!InFootRange(t, mK, mTc))
    {
        std::cerr << "(Trajectory) getFootZ error\n";
        return 0.0f;
    }
    return FootQuery(mFootZ, t, order, (mK + 1) * mTc + mTd, mLan + mHge, "(Trajectory getFootZ der error)\n");
}

float Trajectory::GetFootTheta(float t, int order) const
{
    // Out of range gives 0 without a message, unlike the two position getters.
    if (!InFootRange(t, mK, mTc))
        return 0.0f;
    return FootQuery(mFootPitch, t, order, (mK + 1) * mTc + mTd, -mQge, "(Trajectory getFootTheta der error)\n");
}

Vector3f Trajectory::AlongStep(float s, float z) const
{
    // A step without length is taken in place: its points lie on the forward
    // axis, the limit of a vanishing forward step.
    const Vector3f direction = mDs > MIN_STEP_LENGTH ? mStepVector / mDs : Vector3f(0.0f, 1.0f, 0.0f);
    // The direction has length 1, so s is a distance on the ground: for a step of (0.03, 0.04), s
    // = 0.05 gives x = 0.03 and y = 0.04.
    Vector3f p = direction * s;
    p.z() = z;
    return p;
}

void Trajectory::MakePoses(const Vector3f& hipPoint, const Vector3f& supportAnkle, const Vector3f& swingAnkle,
                           bool leftSupport, float supportTurn, float swingTurn, Matrix& hip, Matrix& support,
                           Matrix& swing) const
{
    // x points right, so a left support foot belongs at -f and the right swing foot at +f; right
    // support swaps the signs.
    const float f = leftSupport ? mFootOffset : -mFootOffset;

    hip = Matrix();
    hip.SetPos(hipPoint + Vector3f(0.0f, 0.0f, mHipRaise));
    hip.RotateX(gDegToRad(mTorsoPitch));

    support = Matrix();
    // The curves describe the ankle; taking off mLan brings the pose down to the sole.
    support.SetPos(supportAnkle + Vector3f(-f, 0.0f, -mLan));
    support.RotateZ(gDegToRad(supportTurn));

    swing = Matrix();
    swing.SetPos(swingAnkle + Vector3f(f, 0.0f, -mLan));
    swing.RotateZ(gDegToRad(swingTurn));
}

void Trajectory::StepTurns(float t, float& supportTurn, float& swingTurn) const
{
    // Unspread, the support foot keeps the whole turn through its step and
    // the swing foot none; spread, the support foot turns under the hip from
    // +half to -half the turn while the swing foot, in the air, turns from
    // -half to +half: each foot's turn runs on without a jump into the next step.
    const float progress = gMax(0.0f, gMin(1.0f, (t - mK * mTc) / mTc));
    // Stays 0 during the first mTd, so the swing foot does not turn before it has lifted off.
    const float air = gMax(0.0f, gMin(1.0f, (t - mK * mTc - mTd) / (mTc - mTd)));
    // Blend with zero rate at both ends, so the turn starts and stops softly: air = 0.25 gives
    // 0.156.
    const float swung = air * air * (3.0f - 2.0f * air);
    // For a turn of 10 degrees, full spread takes the support foot from 5 to -5 and the swing foot
    // from -5 to 5; without spread they stay at 10 and 0.
    supportTurn = mRotation * ((1.0f - mTurnSpread) + mTurnSpread * (0.5f - progress));
    swingTurn = mRotation * mTurnSpread * (swung - 0.5f);
}

bool Trajectory::GetTrajectoryMatrix(float t, Matrix& hip, Matrix& support, Matrix& swing, bool leftSupport) const
{
    if (!InFootRange(t, mK, mTc))
    {
        std::cerr << "Trajectory getTrajectoryMatrix error\n";
        return false;
    }
    const float start = mK * mTc;
    const float next = (mK + 1) * mTc;

    // The hip repeats its motion every mTc, one step length further on, so a time past `next` is
    // read one period back and mDs is added.
    const float hipX = t >= next ? GetHipX(t - mTc, 0) + mDs : GetHipX(t, 0);
    float hipZ;
    // GetHipZ() accepts times from start + mTd / 2 to next + mTd / 2 only; times on either side
    // are shifted by one period into that window.
    if (t < start + mTd / 2.0f)
        hipZ = GetHipZ(t + mTc, 0);
    else if (t >= next + mTd / 2.0f)
        hipZ = GetHipZ(t - mTc, 0);
    else
        hipZ = GetHipZ(t, 0);

    float swingX;
    float swingZ;
    if (t >= next + mTd)
    {
        swingX = (mK + 2) * mDs;
        swingZ = mLan + mHge;
    }
    else
    {
        swingX = GetFootX(t, 0);
        swingZ = GetFootZ(t, 0);
    }

    // The support foot is one step out of phase with the swing foot.
    float supportX;
    float supportZ;
    // Before `next` the support foot is read one period ahead, where it finishes landing: it
    // starts at (k + 1) * mDs - landingX and rests at (k + 1) * mDs from start + mTd on. From
    // `next` it is read one period back, where its own lift-off begins.
    if (t >= next)
    {
        supportX = GetFootX(t - mTc, 0) + mDs;
        supportZ = GetFootZ(t - mTc, 0);
    }
    else
    {
        supportX = GetFootX(t + mTc, 0) - mDs;
        supportZ = GetFootZ(t + mTc, 0);
    }

    float supportTurn, swingTurn;
    StepTurns(t, supportTurn, swingTurn);
    MakePoses(AlongStep(hipX, hipZ), AlongStep(supportX, supportZ), AlongStep(swingX, swingZ), leftSupport,
              supportTurn, swingTurn, hip, support, swing);
    return true;
}

bool Trajectory::GetStartTrajectoryMatrix(float t, Matrix& hip, Matrix& support, Matrix& swing,
                                          bool leftSupport) const
{
    // On failure the three output matrices stay untouched, as in the other two pose functions.
    if (t < -TIME_TOLERANCE || t > mTs + TIME_TOLERANCE)
    {
        std::cerr << "Trajectory getStartTrajectoryMatrix error\n";
        return false;
    }
    MakePoses(AlongStep(mStartHipX.GetYGivenX(t, 0), mStartHipZ.GetYGivenX(t, 0)),
              AlongStep(0.0f, mLan + mHge),
              AlongStep(mStartSwingX.GetYGivenX(t, 0), mStartSwingZ.GetYGivenX(t, 0)),
              leftSupport, 0.0f, 0.0f, hip, support, swing);
    return true;
}

bool Trajectory::GetEndTrajectoryMatrix(float t, Matrix& hip, Matrix& support, Matrix& swing,
                                        bool leftSupport) const
{
    if (t < 0.0f || t > mTe)
    {
        std::cerr << "Trajectory getEndTrajectoryMatrix error\n";
        return false;
    }
    // The support foot already stands at mDs, and hip and swing ankle both end there, so the step
    // closes with the feet side by side.
    MakePoses(AlongStep(mEndHipX.GetYGivenX(t, 0), mEndHipZ.GetYGivenX(t, 0)),
              AlongStep(mDs, mLan + mHge),
              AlongStep(mEndSwingX.GetYGivenX(t, 0), mEndSwingZ.GetYGivenX(t, 0)),
              leftSupport, 0.0f, 0.0f, hip, support, swing);
    return true;
}

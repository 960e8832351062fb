#include "WorldModel/LegOdometry.h"

bool LegOdometry::Step(const Vector3f (&feet)[2], const float (&loads)[2], const Matrix& lastRotation,
                       const Matrix& rotation, Vector3f& move)
{
    move = Vector3f();
    // The foot on which the weight rested in both cycles; at a change of
    // support the landing foot has not borne weight for long enough yet.
    int support = -1;
    float supportLoad = 0.0f;
    for (int foot = 0; foot < 2; ++foot)
    {
        const float load = gMin(loads[foot], mLoads[foot]);
        if (mKnown && load > supportLoad)
        {
            support = foot;
            supportLoad = load;
        }
    }
    if (support >= 0)
        move = lastRotation.Rotate(mFeet[support]) - rotation.Rotate(feet[support]);
    for (int foot = 0; foot < 2; ++foot)
    {
        mFeet[foot] = feet[foot];
        mLoads[foot] = loads[foot];
    }
    mKnown = true;
    return support >= 0;
}

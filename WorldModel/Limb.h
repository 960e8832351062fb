#ifndef WORLDMODEL_LIMB_H
#define WORLDMODEL_LIMB_H

#include "Math/Vector3f.h"

// The five seen body parts of a player, each with its seen-this-cycle flag.
struct Limb
{
    Vector3f mHead;
    Vector3f mLeftArm;
    Vector3f mRightArm;
    Vector3f mLeftFoot;
    Vector3f mRightFoot;
    bool mSeeHead = false;
    bool mSeeLeftArm = false;
    bool mSeeRightArm = false;
    bool mSeeLeftFoot = false;
    bool mSeeRightFoot = false;
};

#endif

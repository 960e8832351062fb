/*
 * Turns the sightings of one player into a position, a motion state and two obstacle polygons. The
 * setters store a limb in body and field coordinates with its seen flag, and a head sighting also
 * restarts the validity timeout. The renew step works from what they left, so a cycle's sightings
 * have to be in before it. It settles the position, picks the state from planar speed and head
 * height over the feet, and lets that state choose how the polygons are built.
 */
#include "WorldModel/Player.h"

#include "Utilities/Logger.h"

namespace
{
const int INVALID_AFTER_LOST = 11;
const float AREA_HALF_WIDTH = 0.3f;
const float SAFE_AREA_HALF_WIDTH = 0.45f;
// Head less than this above a foot: the player lies on the ground ...
const float FALLEN_HEIGHT = 0.3f;
// ... and it is up again once the head is this far above both feet.
const float RISEN_HEIGHT = 0.4f;

Vector3f polar(float length, float angle)
{
    return Vector3f(length * gCos(angle), length * gSin(angle), 0.0f);
}

// The axis-aligned square listed +x, +y, -x, -y.
std::vector<Vector3f> square(const Vector3f& centre, float halfWidth)
{
    return {centre + Vector3f(halfWidth, 0.0f, 0.0f), centre + Vector3f(0.0f, halfWidth, 0.0f),
            centre - Vector3f(halfWidth, 0.0f, 0.0f), centre - Vector3f(0.0f, halfWidth, 0.0f)};
}

// Makes `area` the diamond in place, keeping its memory from cycle to cycle.
void setDiamond(std::vector<Vector3f>& area, const Vector3f& centre, const Vector3f& forward, const Vector3f& side)
{
    area.assign({centre + side, centre + forward, centre - side, centre - forward});
}

void setLimb(Vector3f& position, bool& seen, const Vector3f& value)
{
    position = value;
    seen = true;
}
}

// mArea is inherited, so it cannot stand in the initializer list and is set in the body.
Player::Player() : mSafeArea(square(mPos, SAFE_AREA_HALF_WIDTH))
{
    mArea = square(mPos, AREA_HALF_WIDTH);
}

void Player::setPos(const Vector3f& pos)
{
    mPos = pos;
    mIsValid = true;
    mLostCycles = 0;
    // Marks the head in field coordinates only; ICanSeeHead reads the body-coordinate flag, which
    // SetHead sets.
    setLimb(mGlobalLimbs.mHead, mGlobalLimbs.mSeeHead, pos);
}

void Player::SetHead(const Vector3f& local, const Vector3f& global)
{
    setPos(global);
    setLimb(mLocalLimbs.mHead, mLocalLimbs.mSeeHead, local);
}

void Player::SetLeftArm(const Vector3f& local, const Vector3f& global)
{
    setLimb(mLocalLimbs.mLeftArm, mLocalLimbs.mSeeLeftArm, local);
    setLimb(mGlobalLimbs.mLeftArm, mGlobalLimbs.mSeeLeftArm, global);
}

void Player::SetRightArm(const Vector3f& local, const Vector3f& global)
{
    setLimb(mLocalLimbs.mRightArm, mLocalLimbs.mSeeRightArm, local);
    setLimb(mGlobalLimbs.mRightArm, mGlobalLimbs.mSeeRightArm, global);
}

void Player::SetLeftFoot(const Vector3f& local, const Vector3f& global)
{
    setLimb(mLocalLimbs.mLeftFoot, mLocalLimbs.mSeeLeftFoot, local);
    setLimb(mGlobalLimbs.mLeftFoot, mGlobalLimbs.mSeeLeftFoot, global);
}

void Player::SetRightFoot(const Vector3f& local, const Vector3f& global)
{
    setLimb(mLocalLimbs.mRightFoot, mLocalLimbs.mSeeRightFoot, local);
    setLimb(mGlobalLimbs.mRightFoot, mGlobalLimbs.mSeeRightFoot, global);
}

void Player::BlindEye()
{
    for (Limb* limbs : {&mLocalLimbs, &mGlobalLimbs})
    {
        limbs->mSeeHead = false;
        limbs->mSeeLeftArm = false;
        limbs->mSeeRightArm = false;
        limbs->mSeeLeftFoot = false;
        limbs->mSeeRightFoot = false;
    }
}

void Player::renew()
{
    LogStream& log = Logger()["ActionLog"];
    log << "renew " << std::endl;
    log << "Ican See larm rarm lfoot rfoot head: " << mGlobalLimbs.mSeeLeftArm << " " << mGlobalLimbs.mSeeRightArm
        << " " << mGlobalLimbs.mSeeLeftFoot << " " << mGlobalLimbs.mSeeRightFoot << " " << mGlobalLimbs.mSeeHead
        << std::endl;

    // A sighting sets the count to 0, the next 11 calls without one raise it to 11, and the
    // twelfth invalidates the player.
    if (mLostCycles < INVALID_AFTER_LOST)
        ++mLostCycles;
    else
    {
        mIsValid = false;
        clearHistory();
        // With the flags cleared, nextState returns PS_UNSEEN later in this same call.
        BlindEye();
    }
    // The midpoint replaces the head position from setPos, height included; with fewer than two
    // feet flagged, mPos stays as it was.
    if (mGlobalLimbs.mSeeLeftFoot && mGlobalLimbs.mSeeRightFoot)
        mPos = (mGlobalLimbs.mLeftFoot + mGlobalLimbs.mRightFoot) / 2.0f;
    log << "limb pos:" << mPos << std::endl;

    recordPosition(39, 0.8f);
    const float speed = mVel.xy().Length();
    mState = nextState(speed);
    if (mState == PS_FALLEN)
        updateFallenAreas();
    else
        updateMovingAreas(speed);
}

PlayerState Player::nextState(float speed) const
{
    const float head = mGlobalLimbs.mHead.z();
    const float headAboveLeft = gAbs(head - mGlobalLimbs.mLeftFoot.z());
    const float headAboveRight = gAbs(head - mGlobalLimbs.mRightFoot.z());
    if (!ICanSeeHead())
        return PS_UNSEEN;
    // A head at 0.15 over a foot at 0.05 is 0.10 apart, which counts as fallen.
    if ((ICanSeeLeftFoot() || ICanSeeRightFoot()) && (headAboveLeft < FALLEN_HEIGHT || headAboveRight < FALLEN_HEIGHT))
        return PS_FALLEN;

    PlayerState previous = mState;
    if (previous == PS_FALLEN)
    {
        // The gap between the two heights stops flicker: at 0.35 above both feet a fallen player
        // stays fallen, while an upright one stays upright.
        if (headAboveLeft < RISEN_HEIGHT || headAboveRight < RISEN_HEIGHT)
            return PS_FALLEN;
        previous = PS_UNSEEN;
    }
    // Thresholds differ by direction, so a speed near one does not toggle the state: at 0.15 a
    // standing player stays standing and a walking one keeps walking. A runner that stops dead
    // passes through PS_WALK for one call.
    switch (previous)
    {
    case PS_STAND:
        return speed > 0.2f ? PS_WALK : PS_STAND;
    case PS_WALK:
        if (speed < 0.1f)
            return PS_STAND;
        return speed > 0.4f ? PS_RUN : PS_WALK;
    case PS_RUN:
        return speed < 0.3f ? PS_WALK : PS_RUN;
    default:
        if (speed > 0.4f)
            return PS_RUN;
        return speed > 0.1f ? PS_WALK : PS_STAND;
    }
}

void Player::updateFallenAreas()
{
    const Limb& g = mGlobalLimbs;
    const Vector3f centre = (g.mHead + g.mRightArm + g.mRightFoot + g.mLeftArm + g.mLeftFoot) / 5.0f;
    mArea.clear();
    mSafeArea.clear();
    // This order runs around the body, so the pushed points form an outline; a limb 0.3 from the
    // centre gives corners at 0.6 and 0.9.
    for (const Vector3f* limb : {&g.mHead, &g.mRightArm, &g.mRightFoot, &g.mLeftFoot, &g.mLeftArm})
    {
        const Vector2f d = (*limb - centre).xy();
        mArea.push_back(centre + polar(2.0f * d.Length(), d.GetAngleRad()));
        mSafeArea.push_back(centre + polar(3.0f * d.Length(), d.GetAngleRad()));
    }
}

void Player::updateMovingAreas(float speed)
{
    const float angle = mVel.xy().GetAngleRad();
    // At speed 1.0 the reach is 0.8 and the safe one 1.2; at rest they shrink to the half widths
    // 0.3 and 0.45, giving squares.
    const float reach = speed * 0.5f + AREA_HALF_WIDTH;
    setDiamond(mArea, mPos, polar(reach, angle), polar(AREA_HALF_WIDTH, angle - gPI / 2.0f));
    setDiamond(mSafeArea, mPos, polar(reach * 1.5f, angle), polar(SAFE_AREA_HALF_WIDTH, angle - gPI / 2.0f));
}

#ifndef WORLDMODEL_PLAYER_H
#define WORLDMODEL_PLAYER_H

#include "WorldModel/DynamicObject.h"
#include "WorldModel/Limb.h"
#include "WorldModel/PlayerState.h"
#include <string>
#include <vector>

// A teammate or opponent as seen: its limbs in body and field coordinates,
// validity, motion state and the obstacle polygons around it.
class Player : public DynamicObject
{
public:
    Player();

    int GetUnum() const { return mUnum; }
    void setUnum(int unum) { mUnum = unum; }
    const std::string& GetName() const { return mName; }
    void setName(std::string name) { mName = std::move(name); }
    PlayerState GetState() const { return mState; }
    std::vector<Vector3f>& GetSafeArea() { return mSafeArea; }

    Vector3f& GetHeadLocalPosition() { return mLocalLimbs.mHead; }
    Vector3f& GetLeftArmLocalPosition() { return mLocalLimbs.mLeftArm; }
    Vector3f& GetRightArmLocalPosition() { return mLocalLimbs.mRightArm; }
    Vector3f& GetLeftFootLocalPosition() { return mLocalLimbs.mLeftFoot; }
    Vector3f& GetRightFootLocalPosition() { return mLocalLimbs.mRightFoot; }
    Vector3f& GetHeadGloblePosition() { return mGlobalLimbs.mHead; }
    Vector3f& GetLeftArmGloblePosition() { return mGlobalLimbs.mLeftArm; }
    Vector3f& GetRightArmGloblePosition() { return mGlobalLimbs.mRightArm; }
    Vector3f& GetLeftFootGloblePosition() { return mGlobalLimbs.mLeftFoot; }
    Vector3f& GetRightFootGloblePosition() { return mGlobalLimbs.mRightFoot; }

    bool ICanSeeHead() const { return mLocalLimbs.mSeeHead; }
    bool ICanSeeLeftFoot() const { return mLocalLimbs.mSeeLeftFoot; }
    bool ICanSeeRightFoot() const { return mLocalLimbs.mSeeRightFoot; }

    // A sighting of the player (its head) at field position `pos`.
    void setPos(const Vector3f& pos);
    // Each limb setter takes the body-coordinate and the field position.
    void SetHead(const Vector3f& local, const Vector3f& global);
    void SetLeftArm(const Vector3f& local, const Vector3f& global);
    void SetRightArm(const Vector3f& local, const Vector3f& global);
    void SetLeftFoot(const Vector3f& local, const Vector3f& global);
    void SetRightFoot(const Vector3f& local, const Vector3f& global);
    // Forgets which limbs were seen; the positions stay.
    void BlindEye();

    // Once per cycle: validity timeout, position from the feet, velocity,
    // motion state and obstacle polygons.
    void renew();

    int mUnum = 0;
    Limb mLocalLimbs;
    Limb mGlobalLimbs;
    std::string mName = "<unnamed>";
    int mLostCycles = 0;
    PlayerState mState = PS_STAND;
    std::vector<Vector3f> mSafeArea;

private:
    PlayerState nextState(float speed) const;
    void updateFallenAreas();
    void updateMovingAreas(float speed);
};

#endif

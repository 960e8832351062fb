/*
 * Gets a fallen robot up by playing timed key frames chosen by the side it lies on. The
 * accelerometer picks the sequence at the start and is watched in every later cycle, so a new fall
 * restarts the motion from the side the robot then lies on. The frame index and its start cycle
 * carry the progress between calls. If no set can be read for the robot type, all calls go to
 * mFallback instead.
 */
#include "Action/NaoFastGetupEngine.h"

#include "Action/FallSettleDetector.h"
#include "Action/JointServo.h"
#include "Action/MotionCycle.h"
#include "Math/MathFunctions.h"
#include "Utilities/Logger.h"
#include "Utilities/XMLParser.h"

#include <iostream>
#include <string>

namespace
{
// Gravity along the torso's up axis above which it has risen (tilted less
// than about 30 degrees), m/s^2.
const float RISEN_UPWARD_ACCELERATION = 8.5f;
// Cycles in a row risen, and lying again, that count: a jolt of the getup's
// own motion lasts less.
const int32_t RISEN_CYCLES = 3;
const int32_t FALLEN_AGAIN_CYCLES = 5;

const Self& self()
{
    return *StaticModule<WorldModel>::getInstance().getSelf();
}

} // namespace

NaoFastGetupEngine::NaoFastGetupEngine(const GetupEngineInterfaces& interfaces)
    : GetupEngine(interfaces), mSetRead(false), mUseFallback(false), mFallback(interfaces), mInit(true),
      mSequence(GetupSet::SEQUENCE_SIDE), mFrame(0), mFrameStartCycle(0), mRisen(false), mRisenCycles(0),
      mFallenAgainCycles(0)
{
}

void NaoFastGetupEngine::ReadSet()
{
    // Set before the attempt, so a failed read is not repeated and the fallback stays in use.
    mSetRead = true;
    const int type = self().mNaoType;
    std::string name;
    std::string error;
    mUseFallback = !mSet.ReadForType(StaticModule<XMLParser>::getInstance(), type, name, error);
    if (mUseFallback)
        std::cerr << "(Getup) ERROR: getup set of robot type " << type << ": " << error
                  << "; getting up with the key frames of the nao-Getup-Engine" << std::endl;
    else
        Logger()["ActionLog"] << "Getup set " << name << " for robot type " << type << std::endl;
}

GetupSet::Sequence NaoFastGetupEngine::sideByAccelerometer(const Vector3f& acceleration)
{
    // The larger horizontal share of gravity decides. A reading of x = 1, y = 9 means the back, y
    // = -9 the belly, and x = 9, y = 1 the side.
    if (gAbs(acceleration.y()) < gAbs(acceleration.x()))
        return GetupSet::SEQUENCE_SIDE;
    return acceleration.y() > 0.0f ? GetupSet::SEQUENCE_BACK : GetupSet::SEQUENCE_BELLY;
}

void NaoFastGetupEngine::Start(GetupSet::Sequence sequence)
{
    mSequence = sequence;
    mFrame = 0;
    mFrameStartCycle = MotionCycleNow();
    mRisen = false;
    mRisenCycles = 0;
    mFallenAgainCycles = 0;
    Logger()["ActionLog"] << "Getup from the " << GetupSet::SEQUENCE_NAMES[sequence] << std::endl;
}

bool NaoFastGetupEngine::fellAgain(const Vector3f& acceleration)
{
    // Only a reading of gravity alone says which way is up.
    const bool gravity = FallSettleDetector::GravityAlone(acceleration);
    const bool lying = gravity && acceleration.z() < FallSettleDetector::LYING_UPWARD_ACCELERATION;
    mRisenCycles = gravity && acceleration.z() > RISEN_UPWARD_ACCELERATION ? mRisenCycles + 1 : 0;
    mRisen = mRisen || mRisenCycles >= RISEN_CYCLES;
    // Lying on the side the sequence started from is normal until the robot has risen once. Lying
    // on another side counts even before that.
    const bool again = lying && (mRisen || sideByAccelerometer(acceleration) != mSequence);
    // One contrary reading resets the count, so a fall needs five matching cycles in a row.
    mFallenAgainCycles = again ? mFallenAgainCycles + 1 : 0;
    return mFallenAgainCycles >= FALLEN_AGAIN_CYCLES;
}

bool NaoFastGetupEngine::executeParameterized()
{
    if (!mSetRead)
        ReadSet();
    if (mUseFallback)
        return mFallback.executeParameterized();

    const Vector3f& acceleration = self().GetAcceleration();
    if (mInit)
    {
        // Asked while upright, there is nothing to get up from.
        if (acceleration.z() >= FallSettleDetector::LYING_UPWARD_ACCELERATION)
            return false;
        // Reached only when lying. An upright robot returned above with mInit still set, so the
        // next call checks again.
        mInit = false;
        Start(sideByAccelerometer(acceleration));
    }
    else if (fellAgain(acceleration))
    {
        Logger()["ActionLog"] << "Getup: fell again" << std::endl;
        Start(sideByAccelerometer(acceleration));
    }

    // Taken after a possible restart, which may have changed mSequence.
    const std::vector<GetupSet::Frame>& frames = mSet.mSequences[mSequence];
    const int32_t now = MotionCycleNow();
    // The start moves on by the frame's nominal length, not to the current cycle, so late cycles
    // do not stretch the motion. With frames of 10 and 5 cycles, elapsed 12 is 2 cycles into the
    // second frame.
    while (mFrame < frames.size() && now - mFrameStartCycle >= frames[mFrame].cycles)
    {
        mFrameStartCycle += frames[mFrame].cycles;
        ++mFrame;
        Logger()["ActionLog"] << "Getup frame " << mFrame << std::endl;
    }
    if (mFrame >= frames.size())
    {
        mInit = true;
        return false;
    }
    playFrame(frames[mFrame]);
    return true;
}

void NaoFastGetupEngine::playFrame(const GetupSet::Frame& frame)
{
    const float fastest = gDegToRad(frame.speed);
    for (int joint = 0; joint < GetupSet::JOINTS; ++joint)
    {
        const int id = GetupSet::FIRST_JOINT + joint;
        ServoJointWithGain(jointAngles, jointVelocities, id, frame.targets[joint], mSet.mGain);
        // Caps the speed in both directions while the gain sets the approach: a frame speed of 180
        // degrees limits the velocity to about 3.14 either way.
        jointVelocities[id] = gMax(-fastest, gMin(jointVelocities[id], fastest));
    }
}

#ifndef ACTION_NAOFASTGETUPENGINE_H
#define ACTION_NAOFASTGETUPENGINE_H

#include "Action/GetupSet.h"
#include "Action/NaoGetupEngine.h"
#include "Math/Vector3f.h"
#include "Module/GetupEngine.h"

#include <cstdint>
#include <cstddef>

// Getup with timed key frames from the configuration: the set of the
// robot's body type (GetupSet), read at the first getup, when the type is
// known. It decides the side at its first call and plays that side's
// sequence frame by frame. A robot that tips over again mid-sequence (lying
// again after its torso had risen, or lying on another side than the one
// the sequence is for) starts over at once from the side it now lies on.
// On its side it plays the sequence that rolls it over and ends the attempt;
// asked while upright it ends at once. A set with a wrong value is reported
// on standard error and the getup of NaoGetupEngine is played instead.
class NaoFastGetupEngine : public GetupEngine
{
public:
    explicit NaoFastGetupEngine(const GetupEngineInterfaces& interfaces);

    // One cycle of the getup; true while it is under way.
    bool executeParameterized() override;

    // Reads the set of this robot's type, or reports it and takes the fallback.
    void ReadSet();
    // Plays `sequence` from its first frame.
    void Start(GetupSet::Sequence sequence);

    // The side a lying torso lies on, by the accelerometer alone (the
    // torso angles of localization go stale on the ground): the back or
    // the belly while gravity pulls more along the torso's y axis (forward)
    // than along its x axis, by the sign of y; else a flank.
    static GetupSet::Sequence sideByAccelerometer(const Vector3f& acceleration);

    GetupSet mSet;
    bool mSetRead;
    bool mUseFallback;
    NaoGetupEngine mFallback;
    // Decide the side at the next call.
    bool mInit;
    GetupSet::Sequence mSequence;
    std::size_t mFrame;
    int32_t mFrameStartCycle;
    // The torso has been nearly upright for a few cycles in a row since the
    // sequence started, and the cycles in a row it has been so now.
    bool mRisen;
    int32_t mRisenCycles;
    // Cycles in a row lying in a way that means the robot fell again.
    int32_t mFallenAgainCycles;

private:
    // Whether the robot has tipped over again for long enough to start over.
    bool fellAgain(const Vector3f& acceleration);
    void playFrame(const GetupSet::Frame& frame);
};

#endif

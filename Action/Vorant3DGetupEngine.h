#ifndef ACTION_VORANT3DGETUPENGINE_H
#define ACTION_VORANT3DGETUPENGINE_H

#include "Action/KeyFrameGetupEngine.h"

// Getup with key frames whose phases end once every chosen joint has reached
// its angle; there is no time limit. On the side it holds a pose and
// decides again every cycle.
class Vorant3DGetupEngine : public KeyFrameGetupEngine
{
public:
    explicit Vorant3DGetupEngine(const GetupEngineInterfaces& interfaces);

    // One cycle of the getup; true while it is under way.
    bool executeParameterized() override;

    // Decides the side and restarts both sequences.
    void Init();
    // Phase transitions; several may follow each other in one call.
    void gettingUp();
    void gettingUpFromBack();
    // Key frame of the current phase.
    void playGetUpKeyFrame();
    void playGetUpFromBackKeyFrame();
    // Pose held on the side.
    void adjustment();

    // Servo toward a target: an error beyond the limit is clipped to it, one
    // within the limit counts 1.9 times. A limit of 0 holds the joint.
    void CalculateVel(int joint, float targetDeg, float limitDeg);
};

#endif

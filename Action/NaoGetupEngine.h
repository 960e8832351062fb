#ifndef ACTION_NAOGETUPENGINE_H
#define ACTION_NAOGETUPENGINE_H

#include "Action/KeyFrameGetupEngine.h"

// Getup with key frames whose phases end when a chosen joint reaches its
// angle, or after a number of cycles. On the side the attempt ends at once;
// 169 cycles without a phase change end it too.
class NaoGetupEngine : public KeyFrameGetupEngine
{
public:
    // How a key-frame cell drives its joint.
    enum ServoKind
    {
        SERVO_TRACED, // CalculateVel1
        SERVO_QUIET,  // CalculateVel2
        SERVO_SINE    // CalculateVel, the sine profile
    };

    struct Goal
    {
        ServoKind servo;
        float target; // degrees
        float limit;  // degrees; unused by the sine profile
        float start;  // degrees, where the sine profile starts
    };

    explicit NaoGetupEngine(const GetupEngineInterfaces& interfaces);

    // One cycle of the getup; true while it is under way.
    bool executeParameterized() override;

    // Decides the side and restarts both sequences.
    void Init();
    // Phase transitions of the sequence from the belly (one per call) and
    // from the back (several may follow each other in one call).
    void gettingUp();
    void gettingUpFromBack();
    // Key frame of the current phase.
    void playGetUpKeyFrame();
    void playGetUpFromBackKeyFrame();
    // Pose held on the side.
    void adjustment();

    // The servo of the action control, each call traced with the game time.
    void CalculateVel1(int joint, float targetDeg, float limitDeg);
    // The same velocity without the trace; the start does not matter.
    void CalculateVel2(int joint, float startDeg, float targetDeg, float limitDeg);
    // Sine profile from a to b; the limit is not used.
    void CalculateVel(int joint, float aDeg, float bDeg, float limitDeg);

private:
    void play(int joint, const Goal& goal);
};

#endif

#ifndef ACTION_NAOSPECIALACTION_H
#define ACTION_NAOSPECIALACTION_H

#include "Action/LegDriver.h"
#include "Module/SpecialAction.h"

#include <cstdint>

// The goalkeeper's diving saves to the left and to the right, and the
// initial posture. A dive lifts one foot with the legs' inverse kinematics,
// then throws the body down with two key frames.
class NaoSpecialAction : public SpecialAction
{
public:
    enum DivePhase : int32_t
    {
        DIVE_LIFT = 0,
        DIVE_THROW = 1,
        DIVE_LAND = 2
    };

    explicit NaoSpecialAction(const SpecialActionInterfaces& interfaces);

    // One cycle of the requested action; true until it has ended.
    bool executeParameterized() override;

    void Init();
    // Servos the initial posture for ten cycles, then ends.
    void InitPosition();
    // Phase transitions of the dive, at most one per call.
    void DivingSave();
    // Phase 0: one foot lifted, by inverse kinematics.
    void divingSave1();
    // Phases 1 and 2: key frames.
    void divingSave2();
    void divingSave3();

    void CalculateVel(int joint, float targetDeg, float limitDeg);
    // Leg velocities toward the last inverse kinematics with time constant
    // `seconds`; a leg without a solution stays still.
    void ApplyJVel(bool left, float seconds);

    int32_t mDivePhase;
    // 0 enables the dive; Init() sets it.
    int32_t mSpecialType;
    int32_t mPhaseStartCycle;
    bool mInit;
    bool mFinished;

private:
    void playDiveKeyFrame(int column);

    LegDriver mLegs;
};

#endif

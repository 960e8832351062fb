#ifndef ACTION_NAOKICKENGINE_H
#define ACTION_NAOKICKENGINE_H

#include "Action/FixedKickSet.h"
#include "Module/KickEngine.h"

#include <cstdint>

// One fixed kick with the left foot: five key frames played for fixed
// numbers of cycles, from the kick set the configuration chooses
// (/Vorant/KickEngine/FixedKick/Set). The request's kick fields are not used.
class NaoKickEngine : public KickEngine
{
public:
    enum TPhaseForKickLeft : int32_t
    {
        KICK_LEFT1 = 0,
        KICK_LEFT2 = 1,
        KICK_LEFT3 = 2,
        KICK_LEFT4 = 3,
        KICK_LEFT5 = 4
    };

    // The only kick this engine moves for.
    static const int32_t KICK_TYPE_LEFT = 0;

    explicit NaoKickEngine(const KickEngineInterfaces& interfaces);

    // One cycle of the kick; true until it has ended.
    bool executeParameterized() override;

    void Init();
    // Phase transitions.
    void KickingLeft();
    // Key frame of the current phase.
    void playKickLeftKeyFrame();
    // Servo with the unclipped error times `gain` per second; a gain of 0
    // holds the joint.
    void CalculateVel(int joint, float targetDeg, float gain);

    int32_t mKickPhase;
    int32_t mKickType;
    int32_t mPhaseStartCycle;
    bool mInit;
    bool mFinished;
    FixedKickSet mSet;
};

#endif

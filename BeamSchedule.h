#ifndef BEAMSCHEDULE_H
#define BEAMSCHEDULE_H

#include "Math/Vector2f.h"
#include "WorldModel/FieldInfo.h"

// Decides in which cycles the player beams. Beaming a robot that has not
// settled since it appeared can break the server's physics (its process
// ends), so the first beam waits a moment after the first perception; later
// beams come only when needed (a new phase in which beams are allowed, the
// robot away from its beam pose or fallen) and never faster than once a
// second.
class BeamSchedule
{
public:
    static constexpr float SETTLE_TIME = 0.5f;   // s after the first perception
    static constexpr float MIN_INTERVAL = 1.0f;  // s between beams
    static constexpr float MAX_DISTANCE = 0.3f;  // m from the beam position
    static constexpr float MAX_ANGLE = 20.0f;    // degrees from the beam orientation

    // What the player believes about itself in a cycle in which it may beam.
    struct Situation
    {
        bool poseKnown = false; // this cycle's view gave a pose
        Vector2f position;
        float heading = 0.0f;   // degrees
        bool fallen = false;
        // Beam pose: position and orientation (degrees).
        Vector2f target;
        float targetAngle = 0.0f;
    };

    // Once per cycle, before Due(): the simulation time and play mode.
    void NewCycle(float simTime, TPlayMode playMode);
    // Whether to beam in this cycle; a true answer counts as a beam.
    bool Due(const Situation& situation);

private:
    bool mStarted = false;
    float mStartTime = 0.0f;
    float mTime = 0.0f;
    float mLastBeamTime = 0.0f;
    bool mBeamed = false;
    TPlayMode mPlayMode = PM_UNKNOWN;
    bool mNewPhase = true;
};

#endif

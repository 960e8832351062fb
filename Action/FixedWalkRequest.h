#ifndef ACTION_FIXEDWALKREQUEST_H
#define ACTION_FIXEDWALKREQUEST_H

#include "Module/ActionRequest.h"

#include <string>
#include <vector>

// Walk test: with /Vorant/WalkTest/Enabled set, the player walks with the
// fixed step of /Vorant/WalkTest/Forward, Lateral (metres per step, lateral
// positive to the right) and Rotation (degrees per step) instead of what the
// behaviour asks for, to try the walking in a real server. A course
// (/Vorant/WalkTest/Course other than "None") replaces the fixed step by a
// sequence of legs timed in game time from the first cycle of the walk test:
// "8 0.1 0 0; 4 0 0.05 0; 3 stop" walks 8 s forward, 4 s sideways and then
// stops; "stand" stands. The last leg goes on once the course has run out.
class FixedWalkRequest
{
public:
    struct Leg
    {
        float seconds;
        ActionRequest::ActionID action; // walk, stand or stop
        WalkRequest walk;
    };

    static const char* const NO_COURSE;

    // Reads the keys. A course that cannot be read is reported on standard
    // error and the fixed step is walked instead.
    FixedWalkRequest();

    // Legs of `text`, separated by ';': "seconds forward lateral rotation",
    // "seconds stand" or "seconds stop". False, with `error` naming the leg,
    // when a leg is malformed or its duration is not a positive number.
    static bool ParseCourse(const std::string& text, std::vector<Leg>& legs, std::string& error);

    // When enabled, makes `request` the step of this moment and returns
    // true; otherwise leaves it alone and returns false. `simTime` is the
    // simulation time in seconds.
    bool Apply(ActionRequest& request, float simTime);
    // The same at the world model's simulation time.
    bool Apply(ActionRequest& request);

    bool mEnabled;
    WalkRequest mWalkRequest;
    std::vector<Leg> mCourse;
    bool mStarted;
    float mStartTime;
};

#endif

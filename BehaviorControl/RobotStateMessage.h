#ifndef BEHAVIORCONTROL_ROBOTSTATEMESSAGE_H
#define BEHAVIORCONTROL_ROBOTSTATEMESSAGE_H

#include "Math/Vector2f.h"
#include "Module/WalkRequest.h"
#include <string>
#include <vector>

class Player;
class WorldModel;

// The robot-state message for the debugging program: tagged elements in one
// line, numbers in the default stream format.
//
//   <r><c>cycle</c><rp><dir>angle</dir><pos>own body</pos></rp>
//      <av><p>body</p>... ball, hulls</av><ad>walk step, path</ad></r>
//
// The agent variant (sent by the run-mode object) reports the torso pitch
// and no ball, hulls or action; the behaviour variant (alternative
// behaviour) reports the torso yaw, other players by their heads, the
// obstacle hulls and always a path; the debugging variant (way-point
// behaviour) reports the torso yaw and a path only when it has one.
class RobotStateMessage
{
public:
    enum Variant
    {
        RSM_AGENT,
        RSM_BEHAVIOR,
        RSM_DEBUGGING
    };

    // `walk` fills "<ad>" (none without it); `path` fills its "<wp>"
    // element (none without it).
    static std::string Build(Variant variant, WorldModel& world, const WalkRequest* walk = nullptr,
                             const std::vector<Vector2f>* path = nullptr);

    // Whether the debugging program's connection is open.
    static bool DebuggerConnected();
    static void Send(const std::string& message);
};

#endif

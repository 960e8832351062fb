#ifndef BEHAVIORCONTROL_DEBUGMSGPARSER_H
#define BEHAVIORCONTROL_DEBUGMSGPARSER_H

#include "BehaviorControl/DebugObstacle.h"
#include "BehaviorControl/DebugWayPoint.h"
#include <sfsexp/sexp.h>
#include <string>
#include <vector>

// Reads the commands of the debugging program: S-expressions whose first
// atom's first character selects the command, followed by lists of numbers.
//
//   (w (x y) ...)    way points, in order            command type 2
//   (j (x y r))      joystick walk step and turn      command type 3
//   (d (x y))        destination                      command type 4
//   (o (x y r) ...)  circular obstacles               type unchanged
//   (m...)           acknowledgements, ignored
//
// A list (NULL) ends a command's lists. A list with fewer numbers than its
// command needs, or with a number that is not finite, is ignored with a
// message; a command left with nothing usable changes nothing.
class DebugMsgParser
{
public:
    enum CommandType
    {
        CT_NONE = 0,
        CT_WAY_POINTS = 2,
        CT_JOYSTICK = 3,
        CT_DESTINATION = 4
    };

    void parseDebugMsg(const std::string& text);

    // Each takes the first list after the command word; false when the
    // command had nothing usable and so changed nothing.
    bool parseWayPoint(const sexp_t* lists);
    bool parseJoyStick(const sexp_t* lists);
    bool parseObstacle(const sexp_t* lists);
    bool parseDestination(const sexp_t* lists);

    int cmdType() const { return mCmdType; }
    std::vector<DebugWayPoint>& wayPointVect() { return mWayPointVect; }
    const std::vector<DebugWayPoint>& wayPointVect() const { return mWayPointVect; }
    const std::vector<DebugObstacle>& obstacleVect() const { return mObstacleVect; }
    const Vector2f& destination() const { return mDestination; }
    bool destinationValid() const { return mDestinationValid; }
    float joyStickX() const { return mJoyStickX; }
    float joyStickY() const { return mJoyStickY; }
    float joyStickR() const { return mJoyStickR; }

private:
    int mCmdType = CT_NONE;
    std::vector<DebugWayPoint> mWayPointVect;
    std::vector<DebugObstacle> mObstacleVect;
    Vector2f mDestination;
    // Never set by a command; a (d (NULL)) clears it.
    bool mDestinationValid = false;
    float mJoyStickX = 0.0f;
    float mJoyStickY = 0.0f;
    float mJoyStickR = 0.0f;
    std::vector<char> mBuffer;
};

#endif

#ifndef PLAYERDRAWINGS_H
#define PLAYERDRAWINGS_H

#include "Math/Vector2f.h"
#include "Math/Vector3f.h"
#include "Module/WalkPlan.h"
#include "Net/UDPSender.h"
#include <string>
#include <vector>

class WorldModel;

// What the player believes, drawn for the league monitor over UDP in its
// drawing protocol (/Vorant/Drawing). Five sets named "<team>.<unum>.<layer>":
// pose (own position and heading), ball, role (its name at the own
// position), target (where the walk goes) and path (the points the walk
// passes on the way). Each set is followed by its swap, so a layer with
// nothing to show clears what it showed before.
class PlayerDrawings
{
public:
    // One player's beliefs, in its own field frame (own goal at -x).
    struct Belief
    {
        std::string team;
        int unum = 0;
        bool rightSide = false;
        // Without a pose the player still acts on the one it carries: drawn
        // greyed.
        bool poseKnown = false;
        Vector2f position;
        float heading = 0.0f; // degrees
        bool ballKnown = false;
        Vector3f ball;
        int role = -1;
        std::vector<Vector2f> walkPath; // WalkPlan::path
    };

    // Reads the keys; the socket is opened only when drawing is on. A host
    // that cannot be resolved is reported on standard error and leaves
    // drawing off.
    PlayerDrawings();

    bool Enabled() const { return mEnabled; }

    // Once a cycle, after the decision: draws in a cycle with a new view
    // once at least the configured number of cycles has passed since the
    // last drawing. Does nothing when drawing is off.
    void Draw(WorldModel& world, const WalkPlan& plan);

    // The datagrams of one drawing in the monitor's frame (that of the
    // left team): each layer's shapes followed by the swap of its set.
    static std::vector<std::string> Datagrams(const Belief& belief);

private:
    static Belief BeliefOf(WorldModel& world, const WalkPlan& plan);

    bool mEnabled;
    int mInterval;
    int mCyclesSinceDrawing;
    UDPSender mSender;
};

#endif

/*
 * Turns the world model into one tagged string for a debugging program and passes such strings to
 * the network connection named "GuiDebugger". Build writes its elements in a fixed order into a
 * string stream; the variant picks the torso angle, the position given for other players, and
 * whether ball and hulls appear. The functions share no state: Build does not look at the
 * connection and Send does not test it, so asking DebuggerConnected first is up to the caller.
 */
#include "BehaviorControl/RobotStateMessage.h"

#include "Net/Net.h"
#include "Utilities/StaticModule.h"
#include "WorldModel/WorldModel.h"
#include <sstream>

namespace
{
// The value goes out through its own operator<< without escaping, so text passed in must not
// contain '<' or '&'.
template <typename T>
void element(std::ostream& out, const char* tag, const T& value)
{
    out << '<' << tag << '>' << value << "</" << tag << '>';
}

// Team, number, position and limbs; `position` is the player's position or
// its head's.
void bodyRecord(std::ostream& out, Player& player, const char* team, const Vector3f& position)
{
    element(out, "t", team);
    element(out, "u", player.GetUnum());
    element(out, "h", position);
    element(out, "lla", player.GetLeftArmGloblePosition());
    element(out, "rla", player.GetRightArmGloblePosition());
    element(out, "lf", player.GetLeftFootGloblePosition());
    element(out, "rf", player.GetRightFootGloblePosition());
}

void hulls(std::ostream& out, const ConvexHullManager& manager)
{
    // Each hull gets its own element, which keeps the points of neighbouring hulls apart; a hull
    // without points still leaves an empty "<ch></ch>".
    for (const std::vector<Vector3f>& hull : manager.GetConvexHull())
    {
        out << "<ch>";
        for (const Vector3f& point : hull)
            element(out, "pos", point);
        out << "</ch>";
    }
}
} // namespace

std::string RobotStateMessage::Build(Variant variant, WorldModel& world, const WalkRequest* walk,
                                     const std::vector<Vector2f>* path)
{
    const char* const OWN_TEAM = "Vorant3D";
    const char* const OPPONENT = "Oponent";
    // Dereferenced unchecked: the world model must already have its own player.
    Self& self = *world.getSelf();
    std::ostringstream out;
    out << "<r>";
    element(out, "c", self.CurrentCycle);
    out << "<rp>";
    element(out, "dir", variant == RSM_AGENT ? self.GetTorsoPitchAngle() : self.GetTorsoYawAngle());
    out << "<pos>";
    bodyRecord(out, self, OWN_TEAM, self.mPos);
    out << "</pos></rp><av>";
    for (int team = 0; team < 2; ++team)
        for (int i = 0; i < PLAYERS_PER_TEAM; ++i)
        {
            // Teammates come first, then opponents; a player that is not valid leaves no element
            // at all, so the place in the list is not the index i.
            Player& player = team == 0 ? world.getTmm(i) : world.getOpp(i);
            if (!player.isValid())
                continue;
            out << "<p>";
            bodyRecord(out, player, team == 0 ? OWN_TEAM : OPPONENT,
                       variant == RSM_BEHAVIOR ? player.GetHeadGloblePosition() : player.mPos);
            out << "</p>";
        }
    if (variant != RSM_AGENT)
    {
        out << "<o><role>ball</role><id>1</id>";
        element(out, "pos", world.getBall()->mPos);
        out << "</o>";
    }
    if (variant == RSM_BEHAVIOR)
    {
        out << "<chm>";
        // Both hull sets share one "<chm>", the plain ones before the safe ones, with nothing
        // marking where the second set begins.
        hulls(out, world.getConvexHullManager());
        hulls(out, world.getSafeConvexHullManager());
        out << "</chm>";
    }
    out << "</av>";
    // The path is nested in the walk element, so a path given without a walk is dropped; an empty
    // path still writes "<wp></wp>".
    if (walk != nullptr)
    {
        out << "<ad>";
        element(out, "x", walk->walkParams.x());
        element(out, "y", walk->walkParams.y());
        element(out, "r", walk->rotation);
        if (path != nullptr)
        {
            out << "<wp>";
            for (const Vector2f& point : *path)
                element(out, "pos", point);
            out << "</wp>";
        }
        out << "</ad>";
    }
    out << "</r>";
    return out.str();
}

bool RobotStateMessage::DebuggerConnected()
{
    return StaticModule<NetManager>::getInstance().selectNetwork("GuiDebugger").isValid();
}

void RobotStateMessage::Send(const std::string& message)
{
    StaticModule<NetManager>::getInstance().selectNetwork("GuiDebugger").PutMessage(message);
}

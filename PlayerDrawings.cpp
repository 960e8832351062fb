/*
 * Turns what one player believes into drawing datagrams and sends them to the monitor. Draw
 * decides whether this cycle draws at all; BeliefOf then copies the needed state into a Belief,
 * and Datagrams converts it to the monitor's frame and runs a table of layer functions over it.
 * The layers only append strings to one list, so shapes and swaps are sent in the order they were
 * added. Datagrams itself uses neither the socket nor the world model.
 */
#include "PlayerDrawings.h"

#include "BehaviorControl/TeamRole.h"
#include "Utilities/DrawingEncoder.h"
#include "Utilities/StaticModule.h"
#include "Utilities/XMLParser.h"
#include "WorldModel/WorldModel.h"

#include <iostream>

namespace
{
const DrawingColor LEFT_TEAM{40, 110, 255};
const DrawingColor RIGHT_TEAM{255, 60, 60};
const DrawingColor UNKNOWN_POSE{140, 140, 140};
const DrawingColor BALL{255, 140, 0};
const DrawingColor TARGET{0, 210, 0};
const DrawingColor PATH{255, 230, 0};

const float THICKNESS = 2.0f;
// Lines a little above the grass, text above a standing robot's head.
const float LINE_HEIGHT = 0.02f;
const float TEXT_HEIGHT = 0.7f;
const float POSE_RADIUS = 0.2f;
const float HEADING_LENGTH = 0.4f;
const float BALL_MARK_RADIUS = 0.08f;
const float TARGET_RADIUS = 0.15f;

// The monitor's frame is the left team's: the right team's field is turned
// by half a turn.
struct MonitorFrame
{
    bool turned;

    // Half a turn about the field centre negates both coordinates: own (3, -1) becomes (-3, 1).
    Vector2f Point(const Vector2f& own) const { return turned ? -own : own; }
    Vector3f Ground(const Vector2f& own) const
    {
        const Vector2f p = Point(own);
        return Vector3f(p.x(), p.y(), LINE_HEIGHT);
    }
    // Directions turn along with the field: own heading 30 becomes 210 for the right team, before
    // normalising.
    float Heading(float ownDeg) const { return gNormalizeDeg(turned ? ownDeg + 180.0f : ownDeg); }
};

// What a layer draws of a belief, in the monitor's frame.
struct Scene
{
    // Held by reference, so a Scene must not outlive the Belief it was built from.
    const PlayerDrawings::Belief& belief;
    MonitorFrame frame;
    // Already in the monitor's frame and at LINE_HEIGHT; a layer that put it through the frame
    // again would turn it back.
    Vector3f own;
    DrawingColor poseColor;
};

typedef std::vector<std::string> DatagramList;

void drawPose(const Scene& scene, const std::string& set, DatagramList& out)
{
    const float heading = gDegToRad(scene.frame.Heading(scene.belief.heading));
    const Vector3f tip = scene.own + Vector3f(gCos(heading), gSin(heading), 0.0f) * HEADING_LENGTH;
    out.push_back(DrawingEncoder::Circle(scene.own.xy(), POSE_RADIUS, THICKNESS, scene.poseColor, set));
    out.push_back(DrawingEncoder::Line(scene.own, tip, THICKNESS, scene.poseColor, set));
}

void drawBall(const Scene& scene, const std::string& set, DatagramList& out)
{
    if (!scene.belief.ballKnown)
        return;
    const Vector2f at = scene.frame.Point(scene.belief.ball.xy());
    // Only x and y go through the frame, since a half turn about the vertical leaves the height as
    // it is.
    out.push_back(DrawingEncoder::Sphere(Vector3f(at.x(), at.y(), scene.belief.ball.z()), BALL_MARK_RADIUS, BALL, set));
}

void drawRole(const Scene& scene, const std::string& set, DatagramList& out)
{
    const Vector3f above(scene.own.x(), scene.own.y(), TEXT_HEIGHT);
    out.push_back(DrawingEncoder::Text(above, scene.poseColor, TeamRoleName(scene.belief.role), set));
}

void drawTarget(const Scene& scene, const std::string& set, DatagramList& out)
{
    // back() needs a point to return, so an empty path has to leave first.
    if (scene.belief.walkPath.empty())
        return;
    const Vector3f goal = scene.frame.Ground(scene.belief.walkPath.back());
    out.push_back(DrawingEncoder::Circle(goal.xy(), TARGET_RADIUS, THICKNESS, TARGET, set));
    out.push_back(DrawingEncoder::Line(scene.own, goal, THICKNESS, TARGET, set));
}

void drawPath(const Scene& scene, const std::string& set, DatagramList& out)
{
    // Starting at the own position gives one line per waypoint: three waypoints make three lines,
    // an empty path none.
    Vector3f from = scene.own;
    for (const Vector2f& point : scene.belief.walkPath)
    {
        const Vector3f to = scene.frame.Ground(point);
        out.push_back(DrawingEncoder::Line(from, to, THICKNESS, PATH, set));
        from = to;
    }
}

struct Layer
{
    const char* name;
    void (*draw)(const Scene& scene, const std::string& set, DatagramList& out);
};

// The name becomes the end of the set's name, so two layers must not share one.
const Layer LAYERS[] = {
    {"pose", drawPose}, {"ball", drawBall}, {"role", drawRole}, {"target", drawTarget}, {"path", drawPath},
};
} // namespace

PlayerDrawings::PlayerDrawings()
{
    XMLParser& config = StaticModule<XMLParser>::getInstance();
    mEnabled = config.getXMLValue("/Vorant/Drawing/Enabled", 0).asBool();
    const std::string host = config.getXMLValue("/Vorant/Drawing/Host", 0).asString();
    const int port = config.getXMLValue("/Vorant/Drawing/Port", 0).asInt();
    mInterval = config.getXMLValue("/Vorant/Drawing/Interval", 0).asInt();
    // Starting with a full count lets the first cycle with vision draw without waiting.
    mCyclesSinceDrawing = mInterval;
    if (mEnabled && !mSender.open(host, static_cast<unsigned short>(port)))
    {
        std::cerr << "drawings off: " << mSender.errorText() << std::endl;
        mEnabled = false;
    }
}

void PlayerDrawings::Draw(WorldModel& world, const WalkPlan& plan)
{
    if (!mEnabled)
        return;
    // Cycles without vision count too. With an interval of 10 and vision every third cycle, the
    // count reads 3, 6 and 9 at the views passed over, and the next drawing comes at 12.
    ++mCyclesSinceDrawing;
    if (!world.getVisionState() || mCyclesSinceDrawing < mInterval)
        return;
    mCyclesSinceDrawing = 0;
    for (const std::string& datagram : Datagrams(BeliefOf(world, plan)))
        mSender.send(datagram);
}

PlayerDrawings::Belief PlayerDrawings::BeliefOf(WorldModel& world, const WalkPlan& plan)
{
    const Self& self = *world.getSelf();
    Belief belief;
    belief.team = world.getFieldInfo()->mOurTeamName;
    belief.unum = self.GetUnum();
    belief.rightSide = world.getFieldInfo()->mTeamIndex == TI_RIGHT;
    belief.poseKnown = world.KnowsPose();
    belief.position = self.mPos.xy();
    belief.heading = self.GetTorsoYawAngle();
    belief.ballKnown = world.getBall()->isValid();
    belief.ball = world.getBall()->mPos;
    belief.role = self.roleinteam;
    belief.walkPath = plan.path;
    return belief;
}

std::vector<std::string> PlayerDrawings::Datagrams(const Belief& belief)
{
    const MonitorFrame frame{belief.rightSide};
    const DrawingColor team = belief.rightSide ? RIGHT_TEAM : LEFT_TEAM;
    // An unknown pose greys the heading mark and the role text; ball, target and path keep their
    // fixed colours.
    const Scene scene{belief, frame, frame.Ground(belief.position), belief.poseKnown ? team : UNKNOWN_POSE};
    const std::string prefix = belief.team + "." + std::to_string(belief.unum) + ".";
    DatagramList out;
    for (const Layer& layer : LAYERS)
    {
        const std::string set = prefix + layer.name;
        layer.draw(scene, set, out);
        out.push_back(DrawingEncoder::SwapBuffers(set));
    }
    return out;
}

#include "Math/Vector3f.h"
#include "Support/JointCommands.h"
#include "Support/PlayerProcess.h"
#include "Support/TestServer.h"
#include <cstdio>
#include <gtest/gtest.h>
#include <regex>

namespace
{
// A kinematic stand-in for the simulator: the robot is where the walk
// requests it reports to the debugger have moved it, and it sees three
// landmarks of the opponent goal line from there, so that it localizes.
class KinematicField
{
public:
    // Cycles one walking step takes here.
    static constexpr float CYCLES_PER_STEP = 4.0f;
    // Camera of an upright robot with its head straight.
    static constexpr float CAMERA_HEIGHT = 0.383f + 0.155f;

    KinematicField(const Vector2f& pos, float yawDeg) : mPos(pos), mYaw(yawDeg) {}

    std::string perception(int cycle) const
    {
        char head[160];
        std::snprintf(head, sizeof head, "(time (now %.2f))(GS (unum 2) (team left) (t %.2f) (pm PlayOn))",
                      50.0 + 0.02 * cycle, 0.02 * cycle);
        return std::string(head) + "(See (F1R " + pol(Vector3f(15, 10, 0)) + ") (F2R " + pol(Vector3f(15, -10, 0))
               + ") (G1R " + pol(Vector3f(15, 1.05f, 0.8f)) + "))";
    }

    // Forward and sideways (positive right) metres per step, degrees per step.
    void walk(float forward, float sideways, float turn)
    {
        const float yaw = gDegToRad(mYaw);
        const Vector2f step(forward, -sideways);
        mPos += Vector2f(gCos(yaw) * step.x() - gSin(yaw) * step.y(), gSin(yaw) * step.x() + gCos(yaw) * step.y())
                / CYCLES_PER_STEP;
        mYaw += turn / CYCLES_PER_STEP;
    }

    const Vector2f& pos() const { return mPos; }

private:
    std::string pol(const Vector3f& target) const
    {
        const Vector3f d = target - Vector3f(mPos.x(), mPos.y(), CAMERA_HEIGHT);
        const float yaw = gDegToRad(mYaw);
        const float x = gCos(yaw) * d.x() + gSin(yaw) * d.y();
        const float y = -gSin(yaw) * d.x() + gCos(yaw) * d.y();
        char text[96];
        std::snprintf(text, sizeof text, "(pol %.4f %.4f %.4f)", d.Length(), gRadToDeg(gArcTan2(y, x)),
                      gRadToDeg(gArcSin(d.z() / d.Length())));
        return text;
    }

    Vector2f mPos;
    float mYaw;
};

struct RobotState
{
    Vector2f own;
    float forward, sideways, turn;
};

// The own position and the walk request of a debugging-variant message.
bool readRobotState(const std::string& message, RobotState& state)
{
    static const std::regex pattern("^<r><c>-?[0-9]+</c><rp><dir>[^<]*</dir><pos><t>Vorant3D</t><u>2</u>"
                                    "<h>([^ ]+) ([^ ]+) [^<]+</h>.*<o><role>ball</role><id>1</id><pos>[^<]*</pos></o>"
                                    "</av><ad><x>([^<]+)</x><y>([^<]+)</y><r>([^<]+)</r></ad></r>$");
    std::smatch match;
    if (!std::regex_match(message, match, pattern))
        return false;
    state.own = Vector2f(std::stof(match[1]), std::stof(match[2]));
    state.forward = std::stof(match[3]);
    state.sideways = std::stof(match[4]);
    state.turn = std::stof(match[5]);
    return true;
}
} // namespace

// Started with --debug, the player connects to the debugging program; a
// way-point command sent from there makes the debugging behaviour walk the
// robot through the points, and every cycle brings one robot-state message.
TEST(DebuggerLoopback, WayPointCommandWalksTheRobotThereAndEveryCycleIsReported)
{
    TestServer server;
    TestServer debugger;
    PlayerProcess player(server.port(), {"-u=2", "--debug"},
                         {{"<Port>6300</Port>", "<Port>" + std::to_string(debugger.port()) + "</Port>"},
                          {"<BehaviorControl>0</BehaviorControl>", "<BehaviorControl>2</BehaviorControl>"}});
    ASSERT_TRUE(server.acceptPlayer());
    ASSERT_TRUE(debugger.acceptPlayer());
    KinematicField field(Vector2f(-4, 0), 0.0f);
    std::string message;
    ASSERT_TRUE(server.receiveFrame(message));
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_TRUE(server.receiveFrame(message));
        server.sendFrame(field.perception(0));
    }
    const Vector2f first(-3, 0), last(-2, 0.6f);
    debugger.sendFrame("(message_received 0)");
    debugger.sendFrame("(w (-3 0) (-2 0.6))");
    bool passedFirst = false;
    int stoppedCycles = 0;
    for (int cycle = 1; cycle <= 800 && stoppedCycles < 20; ++cycle)
    {
        server.sendFrame(field.perception(cycle));
        ASSERT_TRUE(server.receiveFrame(message)) << "cycle " << cycle;
        EXPECT_GT(countJointCommands(message), 0u) << "cycle " << cycle;
        std::string report;
        ASSERT_TRUE(debugger.receiveFrame(report)) << "no robot state in cycle " << cycle;
        RobotState state;
        ASSERT_TRUE(readRobotState(report, state)) << "cycle " << cycle << ": " << report;
        EXPECT_LT((state.own - field.pos()).Length(), 0.05f) << "localized in cycle " << cycle;
        passedFirst = passedFirst || (field.pos() - first).Length() < 0.3f;
        field.walk(state.forward, state.sideways, state.turn);
        if (state.forward == 0.0f && state.sideways == 0.0f && state.turn == 0.0f && cycle > 1)
            ++stoppedCycles;
    }
    EXPECT_TRUE(passedFirst) << "the first way point was not visited";
    EXPECT_EQ(stoppedCycles, 20) << "the robot did not stop; it is at " << field.pos();
    // It stops as soon as it believes itself within 0.3 m of the last point.
    EXPECT_LT((field.pos() - last).Length(), 0.35f) << "stopped at " << field.pos();
    EXPECT_FALSE(debugger.receiveFrame(message, 100)) << "one report per cycle";
    server.closePlayer();
    ASSERT_TRUE(player.wait());
}

// Without --debug the debugging program's port is never connected.
TEST(DebuggerLoopback, WithoutTheDebugOptionNothingConnects)
{
    TestServer server;
    TestServer debugger;
    PlayerProcess player(server.port(), {"-u=2"},
                         {{"<Port>6300</Port>", "<Port>" + std::to_string(debugger.port()) + "</Port>"},
                          {"<BehaviorControl>0</BehaviorControl>", "<BehaviorControl>2</BehaviorControl>"}});
    ASSERT_TRUE(server.acceptPlayer());
    EXPECT_FALSE(debugger.acceptPlayer(300));
    server.closePlayer();
    ASSERT_TRUE(player.wait());
}

// With --debug but no debugging program the player says so and plays on.
TEST(DebuggerLoopback, MissingDebuggerIsReportedAndThePlayerGoesOn)
{
    TestServer server;
    int unusedPort;
    {
        TestServer closed;
        unusedPort = closed.port();
    }
    PlayerProcess player(server.port(), {"-u=2", "--debug"},
                         {{"<Port>6300</Port>", "<Port>" + std::to_string(unusedPort) + "</Port>"}});
    ASSERT_TRUE(server.acceptPlayer());
    std::string message;
    ASSERT_TRUE(server.receiveFrame(message));
    EXPECT_EQ(message.compare(0, 7, "(scene "), 0);
    server.closePlayer();
    ASSERT_TRUE(player.wait());
    EXPECT_NE(player.standardOutput().find("AdvancedAgent::connectDebugger-->no debugging program; playing without it."),
              std::string::npos)
        << player.standardOutput();
}

/*
 * Simulates the player's walk step by step under forces and turns the track into way points.
 * test() and run() both load the parameters, then the scene, then call simulateAndPublish(), which
 * advances curCycle and has simulate() extend myPos and myVel. calculateForce(), prepareData() and
 * setVirtualDest() work on the position of the cycle before, so they need curCycle to be at least
 * 1. The result goes to MessageStorage and to the Parser; only the path through test() writes the
 * data file.
 */
#include "AdvancedAgent/PathPlanning.h"

#include "AdvancedAgent/AdvancedAgent.h"
#include "AdvancedAgent/MessageStorage.h"
#include "Parser/Parser.h"
#include "Utilities/Logger.h"
#include "Utilities/StaticModule.h"
#include "Utilities/XMLParser.h"
#include "WorldModel/WorldModel.h"
#include <cerrno>
#include <cstring>
#include <iostream>
#include <sstream>
#include <sys/stat.h>

namespace
{
const char* const KEY_PREFIX = "/Vorant/AdvancedAgent/PathPlanning/";
// Every this many simulated steps a way point is taken.
const std::size_t WAY_POINT_SPACING = 4;
// Obstacles within this angle of the destination direction (cos 45 degrees)
// are in the way.
const float IN_THE_WAY_DOT = 0.707f;

// The index picks one of several entries under the same key, as for the obstacles; single values
// use 0.
Str& config(const std::string& key, int index = 0)
{
    return StaticModule<XMLParser>::getInstance().getXMLValue((KEY_PREFIX + key).c_str(), index);
}

LogStream& log()
{
    return Logger()["MainLog"];
}

WorldModel& world()
{
    return StaticModule<WorldModel>::getInstance();
}
} // namespace

PathPlanning::PathPlanning()
{
    log() << "PathPlanning::PathPlanning()-->A PathPlanning is constructed." << std::endl;
}

// Both entry points call this before setting the geometry, because setGeometryByConfig() already
// looks at hasOpp.
void PathPlanning::setCommonArg()
{
    log() << "PathPlanning::setCommonArg()" << std::endl;
    simCycleMax = config("simCycleMax").asInt();
    simStep = config("simStep").asFloat();
    mySpeedMax = config("mySpeedMax").asFloat();
    destForce = config("destForce").asFloat();
    hasOpp = config("hasOpp").asBool();
    massFactor = config("massFactor").asFloat();
    oppSize = config("oppSize").asFloat();
    destDistThreshold = config("destDistThreshold").asFloat();
    oppForceIndex = config("oppForceIndex").asFloat();
    virtualDestAngle = config("virtualDestAngle").asFloat();
}

// Leaves exactly one entry, the start state, in both lists, so that index k of each belongs to
// cycle k. The start position and velocity must be set before the call.
void PathPlanning::resetTrajectory()
{
    myPos.assign(1, myStartPos);
    myVel.assign(1, myStartVel);
    curCycle = 0;
    simFinished = false;
}

void PathPlanning::setGeometryByConfig()
{
    myStartPos = Vector2f(config("MyStartPos/x").asFloat(), config("MyStartPos/y").asFloat());
    myStartVel = Vector2f(config("MyStartVel/x").asFloat(), config("MyStartVel/y").asFloat());
    destPos = Vector2f(config("DestPos/x").asFloat(), config("DestPos/y").asFloat());
    destValid = config("DestPos/isValid").asBool();
    ballPos = Vector2f(config("BallPos/x").asFloat(), config("BallPos/y").asFloat());
    ballValid = config("BallPos/isValid").asBool();
    oppPos.clear();
    if (hasOpp)
    {
        const int count =
            StaticModule<XMLParser>::getInstance().getXMLValueCount((std::string(KEY_PREFIX) + "OppPos").c_str());
        // Entries marked invalid are left out, so positions in oppPos need not match the
        // configuration's indices: with entry 1 of three invalid, entry 2 lands at index 1.
        for (int i = 0; i < count; ++i)
            if (config("OppPos/isValid", i).asBool())
                oppPos.push_back(Vector2f(config("OppPos/x", i).asFloat(), config("OppPos/y", i).asFloat()));
        oppNum = static_cast<int>(oppPos.size());
        oppDistFactor = config("oppDistFactor").asFloat();
    }
    resetTrajectory();
    // The file is opened here and closed by the last printMFile() call of the simulation.
    prepareMFile();
}

bool PathPlanning::readDestinationFromPlan()
{
    // "(Block (b x y))"
    const std::string message = StaticModule<MessageStorage>::getInstance().getPlan2PathPlanningMsg();
    // For "(Block (b -8.5 0.2))" the match is at 7, since "(Block" has a capital B, and the
    // numbers start at 10. Reading y stops at the closing bracket.
    const std::size_t start = message.find("(b ");
    if (start == std::string::npos)
        return false;
    std::istringstream numbers(message.substr(start + 3));
    float x, y;
    // destPos is left as it was on failure, so the caller has to go by the returned flag.
    if (!(numbers >> x >> y) || !std::isfinite(x) || !std::isfinite(y))
        return false;
    destPos = Vector2f(x, y);
    return true;
}

void PathPlanning::setGeometryInMatch()
{
    log() << "PathPlanning::setGeometryInMatch" << std::endl;
    WorldModel& wm = world();
    // Players become obstacles only with tactics 1; otherwise the list stays empty and the path is
    // shaped by the destination alone.
    const bool withObstacles = StaticModule<AdvancedAgent>::getInstance().getTactics() == 1;
    matchObstacles.clear();
    for (int i = 0; i < PLAYERS_PER_TEAM; ++i)
        if (wm.getOpp(i).isValid())
        {
            log() << "PathPlanning::run()-->opponent[" << i << "] is valid" << std::endl;
            if (withObstacles)
                matchObstacles.push_back(wm.getOpp(i).mPos.xy());
        }
    for (int i = 0; i < PLAYERS_PER_TEAM; ++i)
        if (wm.getTmm(i).isValid())
        {
            log() << "PathPlanning::run()-->teammate[" << i << "] is valid" << std::endl;
            if (withObstacles)
                matchObstacles.push_back(wm.getTmm(i).mPos.xy());
        }
    // The player starts where it stands, at rest, towards the announced
    // block point, around the collected players.
    myStartPos = wm.getSelf()->mPos.xy();
    myStartVel = Vector2f();
    ballPos = wm.getBall()->mPos.xy();
    ballValid = wm.getBall()->isValid();
    destValid = readDestinationFromPlan();
    oppPos = matchObstacles;
    oppNum = static_cast<int>(oppPos.size());
    oppDistFactor = config("oppDistFactor").asFloat();
    // Comes last because it copies myStartPos and myStartVel into the track.
    resetTrajectory();
}

// Cycle 0 only logs the start state. Later cycles append one velocity and one position each, so
// curCycle must rise by exactly one between calls for the index k to exist.
void PathPlanning::simulate()
{
    const int k = curCycle;
    log() << "PathPlanning::simulate()" << std::endl;
    if (k > 0)
    {
        calculateForce();
        Vector2f velocity = myVel[k - 1] + myForce * simStep / massFactor;
        if (velocity.Length() > mySpeedMax)
        {
            log() << "PathPlanning::simulate()-->Speed exceeded." << std::endl;
            // Shortens the velocity and keeps its direction: (3, 4) with a limit of 2 becomes
            // (1.2, 1.6).
            velocity = velocity / velocity.Length() * mySpeedMax;
        }
        myVel.push_back(velocity);
        // Uses the new velocity, already limited, so no step is longer than mySpeedMax times
        // simStep.
        myPos.push_back(myPos[k - 1] + velocity * simStep);
    }
    log() << "PathPlanning::simulate()-->MyVel[" << k << "] = " << myVel[k] << std::endl;
    log() << "PathPlanning::simulate()-->MyPos[" << k << "] = " << myPos[k] << std::endl;
}

void PathPlanning::calculateForce()
{
    const int k = curCycle;
    const Vector2f p = myPos[k - 1];
    log() << "PathPlanning::calculateForce()" << std::endl;
    log() << "PathPlanning::calculateForce()-->curCycle = " << k << std::endl;
    // The order matters: prepareData() finds the nearest obstacle in the way, and setVirtualDest()
    // decides from it whether to aim beside it. Both are redone for each step, so the detour ends
    // once the way is clear.
    prepareData();
    setVirtualDest();
    myForce = Vector2f();
    const Vector2f destination = needVirtualDestPos ? virtualDestPos : destPos;
    if (destValid)
    {
        // Dividing by the distance makes the pull equally strong near and far; its size is
        // destForce.
        const Vector2f toDestination = destination - p;
        const float distance = toDestination.Length();
        // On the destination itself there is no direction to pull in.
        const Vector2f force = distance > 0.0f ? toDestination / distance * destForce : Vector2f();
        myForce += force;
        log() << "PathPlanning::calculateForce()-->MyPos[curCycle-1] = " << p << "\tcurDestPos = " << destination
              << std::endl;
        log() << "PathPlanning::calculateForce()-->distance(DestPos) = " << distance << std::endl;
        log() << "PathPlanning::calculateForce()-->MyForce(DestPos) = " << force << std::endl;
    }
    log() << "PathPlanning::calculateForce()-->oppNum = " << oppNum << std::endl;
    for (int j = 0; j < oppNum; ++j)
    {
        const Vector2f toObstacle = oppPos[j] - p;
        // Without the lower bound, an obstacle of size 0.5 whose centre is 0.3 away would give s =
        // -0.2, and pow() of a negative base with a fractional exponent is not a number.
        const float s = gMax(toObstacle.Length() - oppSize, MIN_OBSTACLE_DISTANCE);
        // The vector is divided by s, not by its length: |f| grows with
        // s^(oppForceIndex - 1) times the distance to the obstacle's centre.
        const Vector2f force = toObstacle / s * (oppDistFactor * std::pow(s, oppForceIndex));
        // A negative oppDistFactor pushes away, a positive one pulls. With factor -2, index -1,
        // size 0.5 and the centre 2.5 away, s is 2 and the push is 2.5 / 2 * 2 * 0.5 = 1.25.
        myForce += force;
        log() << "PathPlanning::calculateForce()-->distance(OppPos[" << j << "]) = " << s << std::endl;
        log() << "PathPlanning::calculateForce()-->MyForce(OppPos[" << j << "]) = " << force << std::endl;
    }
    log() << "PathPlanning::calculateForce()-->MyForce(All) = " << myForce << std::endl;
}

// Picks the nearest obstacle that lies towards the real destination, and leaves -1 when there is
// none.
void PathPlanning::prepareData()
{
    const Vector2f p = myPos[curCycle - 1];
    nearestValidOpp = -1;
    // Also the search range: an obstacle at 1000 or farther is not considered.
    float best = 1000.0f;
    const Vector2f toDestination = (destPos - p).Normalized();
    for (std::size_t j = 0; j < oppPos.size(); ++j)
    {
        const float dot = (oppPos[j] - p).Normalized().Dot(toDestination);
        log() << "PathPlanning::prepareData()-->dotVal(opp[" << j << "]) = " << dot << std::endl;
        const float distance = (oppPos[j] - p).Length();
        // From (0, 0) towards (10, 0), an obstacle at (4, 1) has a dot of 0.97 and counts; one at
        // (2, 3) is nearer, but its 0.55 puts it beside the way.
        if (dot > IN_THE_WAY_DOT && distance < best)
        {
            best = distance;
            nearestValidOpp = static_cast<int>(j);
        }
    }
    if (nearestValidOpp >= 0)
        log() << "PathPlanning::prepareData()-->nearestValidOpp is " << nearestValidOpp << "\tPos = "
              << oppPos[nearestValidOpp] << std::endl;
}

void PathPlanning::setVirtualDest()
{
    // Cleared first so that a detour from the step before does not linger when this step returns
    // early.
    needVirtualDestPos = false;
    if (nearestValidOpp < 0)
        return;
    const Vector2f p = myPos[curCycle - 1];
    const Vector2f toObstacle = oppPos[nearestValidOpp] - p;
    const Vector2f a = toObstacle / toObstacle.Length();
    const Vector2f b = (destPos - p).Normalized();
    const float dot = a.Dot(b);
    const float detourRad = gDegToRad(virtualDestAngle);
    // An obstacle at least virtualDestAngle off the destination direction needs no detour, as the
    // straight way already passes beside it.
    if (dot <= gCos(detourRad))
        return;
    log() << "PathPlanning::setVirtualDest()-->needVirtualDestPos = true" << std::endl;
    needVirtualDestPos = true;
    // Sign of the turn from the destination direction to the obstacle.
    const float w = b.x() * a.y() - a.x() * b.y();
    float angle;
    // Positive means the obstacle lies anticlockwise of the destination direction, so the detour
    // turns clockwise, away from it. An obstacle exactly on the line gives 0 and takes the other
    // branch.
    if (w > 0.0f)
    {
        log() << "PathPlanning::setVirtualDest()-->Anti-clock-wise" << std::endl;
        angle = b.GetAngleDeg() - virtualDestAngle;
    }
    else
    {
        log() << "PathPlanning::setVirtualDest()-->Clock-wise" << std::endl;
        angle = b.GetAngleDeg() + virtualDestAngle;
    }
    log() << "PathPlanning::setVirtualDest()-->angle = " << angle << std::endl;
    const float angleRad = gDegToRad(angle);
    // The length times dot is how far ahead the obstacle lies along the destination direction;
    // dividing by the cosine puts the detour point level with it. From (0, 0) to (10, 0) with an
    // obstacle at (4, 1) and 45 degrees, the angle is -45, the length 4 / 0.707 = 5.66, and the
    // point (4, -4).
    virtualDestPos = Vector2f(gCos(angleRad), gSin(angleRad)) * (toObstacle.Length() * dot) / gCos(detourRad) + p;
    log() << "PathPlanning::setVirtualDest()-->virtualDestPos = " << virtualDestPos << std::endl;
}

void PathPlanning::simulateAndPublish(bool withDataFile)
{
    const std::string stars(62, '*');
    for (int k = 0; k < simCycleMax; ++k)
    {
        log() << stars << std::endl << "New Cycle" << std::endl << stars << std::endl;
        curCycle = k;
        simulate();
        if (withDataFile)
            printMFile();
        // Measured to the real destination, not to the detour point. A player that starts within
        // the threshold stops at cycle 0 with a single position, which yields no way points and no
        // message.
        if ((destPos - myPos[k]).Length() < destDistThreshold)
        {
            log() << "PathPlanning::test()-->All simulation finished. Simulation cycle  count = " << k + 1
                  << std::endl;
            break;
        }
    }
    // Must be set before the next printMFile(), which then closes the list and the file instead of
    // writing another position.
    simFinished = true;
    if (withDataFile)
        printMFile();
    if (generateWayPoint())
        generateMessage();
}

void PathPlanning::test()
{
    log() << "PathPlanning::test()" << std::endl;
    setCommonArg();
    setGeometryByConfig();
    simulateAndPublish(true);
}

void PathPlanning::run()
{
    log() << "PathPlanning::run()" << std::endl;
    if (!checkMsg())
        return;
    setCommonArg();
    setGeometryInMatch();
    // The stamp alone is not enough: the text may lack a readable block point, and then no path is
    // published.
    if (!destValid)
    {
        log() << "PathPlanning::run()-->No destination in the plan message." << std::endl;
        return;
    }
    simulateAndPublish(false);
}

bool PathPlanning::checkMsg()
{
    const float now = world().getMySimTime();
    const float updated = StaticModule<MessageStorage>::getInstance().getPlan2PathPlanningUpdateCycle();
    log() << "PathPlanning::checkMsg()" << std::endl;
    log() << "WM.getMySimTime() = " << now << "\tMS.getPlan2PathPlanningUpdateCycle() = " << updated << std::endl;
    // Exact comparison is meant: the stamp is a stored getMySimTime() value, so it equals the
    // present one only while the time has not moved on. An older plan message is not planned
    // again.
    if (now != updated)
        return false;
    log() << "PathPlanning::checkMsg()-->Plan2PathPlanning message updated." << std::endl;
    return true;
}

bool PathPlanning::generateWayPoint()
{
    log() << "PathPlanning::generateWayPoint()" << std::endl;
    wayPoints.clear();
    wayPointDirs.clear();
    // A position needs a successor to give a direction, so the last one never becomes a way point.
    // Five positions give only index 0; six give 0 and 4, the least that counts as a path.
    for (std::size_t i = 0; i + 1 < myPos.size(); i += WAY_POINT_SPACING)
    {
        wayPoints.push_back(myPos[i]);
        // The heading of the next simulated step, not the direction to the next way point, which
        // differs on a curve.
        wayPointDirs.push_back((myPos[i + 1] - myPos[i]).Normalized());
    }
    for (std::size_t i = 1; i < wayPoints.size(); ++i)
        log() << "PathPlanning::generateWayPoint()-->Distance between wayPoint[" << i - 1 << "] and wayPoint[" << i
              << "] is " << (wayPoints[i] - wayPoints[i - 1]).Length() << std::endl;
    return wayPoints.size() >= 2;
}

void PathPlanning::generateMessage()
{
    log() << "PathPlanning::generateMessage()" << std::endl;
    if (wayPoints.empty())
    {
        log() << "PathPlanning::generateMessage()-->Error! No way points." << std::endl;
        return;
    }
    std::ostringstream message;
    message << "(WayPoints";
    // Each entry holds position and then direction, as in "(WayPoints (w 0 0 1 0) (w 0.8 0 1 0))".
    for (std::size_t i = 0; i < wayPoints.size(); ++i)
        message << " (w " << wayPoints[i].x() << " " << wayPoints[i].y() << " " << wayPointDirs[i].x() << " "
                << wayPointDirs[i].y() << ")";
    message << ")";
    StaticModule<MessageStorage>::getInstance().setPathPlanning2ActionMsg(message.str());
    log() << "PathPlanning::generateMessage()-->message = " << message.str() << std::endl;
    // The parser gets the same text directly, in addition to the stored copy.
    StaticModule<Parser>::getInstance().parserWayPoints(message.str());
}

void PathPlanning::prepareMFile()
{
    // A file left open by an earlier run is closed, as open() fails on a stream that already has
    // one.
    if (mDataFile.is_open())
        mDataFile.close();
    const std::size_t slash = mDataFilePath.rfind('/');
    // Creates the last directory level only, "matlab" for the default path. The result is not
    // checked, because an existing directory also makes mkdir() fail; the open below shows whether
    // the path works.
    if (slash != std::string::npos && slash > 0)
        mkdir(mDataFilePath.substr(0, slash).c_str(), 0755);
    // Drops error flags left by an earlier failed attempt.
    mDataFile.clear();
    mDataFile.open(mDataFilePath, std::ios::out | std::ios::trunc);
    if (!mDataFile.is_open() && !mDataFileFailureReported)
    {
        std::cerr << "PathPlanning::prepareMFile-->cannot write " << mDataFilePath << " (" << std::strerror(errno)
                  << "); planning goes on without the data file." << std::endl;
        mDataFileFailureReported = true;
    }
    mDataFile.precision(7);
}

// Does one of three things by state: with simFinished it ends the list and closes the file, at
// cycle 0 it writes the header before the first position, and otherwise it adds one position.
// Without an open file it does nothing, so planning is unaffected.
void PathPlanning::printMFile()
{
    if (!mDataFile.is_open())
        return;
    if (simFinished)
    {
        mDataFile << "};" << std::endl;
        mDataFile.close();
        return;
    }
    if (curCycle == 0)
    {
        mDataFile << "%Vorant3D soccer simulation team.(2008)" << std::endl;
        mDataFile << "%Trajectory of the potential-field path planner: start, destination, obstacles, positions."
                  << std::endl;
        mDataFile << "MyStartPos = [" << myStartPos.x() << " " << myStartPos.y() << "];" << std::endl;
        mDataFile << "DestPos = [" << destPos.x() << " " << destPos.y() << "];" << std::endl;
        mDataFile << "OppPos = {" << std::endl;
        for (const Vector2f& obstacle : oppPos)
            mDataFile << obstacle.x() << " " << obstacle.y() << std::endl;
        mDataFile << "};" << std::endl;
        mDataFile << "MyPos = {" << std::endl;
    }
    // Needs simulate() to have run for this cycle, which is what puts myPos[curCycle] in place.
    mDataFile << myPos[curCycle].x() << " " << myPos[curCycle].y() << std::endl;
}

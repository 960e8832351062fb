#ifndef ADVANCEDAGENT_PATHPLANNING_H
#define ADVANCEDAGENT_PATHPLANNING_H

#include "Math/Vector2f.h"
#include <fstream>
#include <string>
#include <vector>

// Plans a walking path by simulating the own player as a point mass in a
// potential field: the destination attracts, obstacles push or pull with a
// distance-dependent force, and an obstacle in the way makes the player aim
// at a detour point beside it. The simulated trajectory is thinned into way
// points and published as a "(WayPoints ...)" message in the message store.
//
// test() takes the whole scene from the configuration and also writes the
// trajectory as a plotting script; run() plans from the goalkeeper's block
// message in a match.
class PathPlanning
{
public:
    // Obstacle distances (beyond the obstacle size) are taken as at least
    // this much, so that a player touching an obstacle still feels a finite
    // force.
    static constexpr float MIN_OBSTACLE_DISTANCE = 0.01f;
    // A parameter not yet read from the configuration.
    static constexpr float UNSET = -100.0f;

    PathPlanning();
    PathPlanning(const PathPlanning&) = delete;
    PathPlanning& operator=(const PathPlanning&) = delete;

    void test();
    void run();

    void setCommonArg();
    void setGeometryByConfig();
    void setGeometryInMatch();

    void simulate();
    void calculateForce();
    void prepareData();
    void setVirtualDest();

    // True with at least two way points.
    bool generateWayPoint();
    void generateMessage();
    // Whether the plan message was set in this very cycle.
    bool checkMsg();

    void prepareMFile();
    void printMFile();

    // The plotting script; "matlab/data.m" unless a test puts it elsewhere.
    std::string mDataFilePath = "matlab/data.m";

    Vector2f myStartPos;
    Vector2f myStartVel;
    Vector2f myForce;
    Vector2f ballPos;
    Vector2f destPos;
    Vector2f virtualDestPos;
    bool needVirtualDestPos = false;
    std::vector<Vector2f> myVel;
    std::vector<Vector2f> oppPos;
    std::vector<Vector2f> matchObstacles;
    int nearestValidOpp = -1;
    std::vector<Vector2f> myPos;
    std::vector<Vector2f> wayPoints;
    std::vector<Vector2f> wayPointDirs;
    bool ballValid = false;
    bool destValid = false;
    int oppNum = 0;
    int simCycleMax = static_cast<int>(UNSET);
    int curCycle = static_cast<int>(UNSET);
    float simStep = UNSET;
    bool simFinished = false;
    float destDistThreshold = UNSET;
    float virtualDestAngle = UNSET;
    float oppDistFactor = 0.0f;
    float oppForceIndex = UNSET;
    float oppSize = 0.0f;
    float massFactor = 0.0f;
    float mySpeedMax = UNSET;
    float destForce = UNSET;
    bool hasOpp = false;

private:
    // Simulates from the start state until the destination is reached or
    // simCycleMax steps have run, writing each step to the data file when
    // asked; then makes the way points and the message.
    void simulateAndPublish(bool withDataFile);
    // Start state of a new simulation.
    void resetTrajectory();
    // The block point of the goalkeeper's plan message; false without one.
    bool readDestinationFromPlan();

    std::ofstream mDataFile;
    // A data file that cannot be written is reported once per process.
    bool mDataFileFailureReported = false;
};

#endif

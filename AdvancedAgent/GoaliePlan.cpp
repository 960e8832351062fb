/*
 * Turns the ball position into a block order for the path planner. run() fills ourGoalPos and
 * ourGoal2Ball, from which getBlockPoint() computes blockPoint, which genMsg() then writes into
 * MessageStorage; the calls need this order because they share these fields.
 */
#include "AdvancedAgent/GoaliePlan.h"

#include "AdvancedAgent/MessageStorage.h"
#include "Utilities/Logger.h"
#include "Utilities/StaticModule.h"
#include "WorldModel/WorldModel.h"
#include <sstream>

GoaliePlan::GoaliePlan() : Plan("GoaliePlan")
{
}

void GoaliePlan::run()
{
    LogStream& log = Logger()["MainLog"];
    log << "GoaliePlan::run()" << std::endl;
    WorldModel& world = StaticModule<WorldModel>::getInstance();
    // The goal centre of the field actually played on.
    ourGoalPos = world.getFieldInfo()->mOurGoalCenter.xy();
    ballPos2 = world.getBall()->mPos.xy();
    ourGoal2Ball = ballPos2 - ourGoalPos;
    if (ourGoal2Ball.Length() < BLOCK_RANGE)
    {
        log << "GoaliePlan::run()-->distOurGoal2Ball < 18" << std::endl;
        log << "GoaliePlan::run()-->lastBallPos = " << lastBallPos << "\tballPos2 =  " << ballPos2 << std::endl;
        // Measured from the ball of the last announcement, not of the last cycle, so slow drift
        // adds up: at 0.04 per cycle the eighth cycle announces.
        if ((lastBallPos - ballPos2).Length() > BALL_MOVE_THRESHOLD)
        {
            getBlockPoint();
            genMsg();
            lastBallPos = ballPos2;
        }
        mFinished = false;
    }
    else
    {
        log << "GoaliePlan::run()-->distOurGoal2Ball >= 18" << std::endl;
        mFinished = true;
    }
}

void GoaliePlan::getBlockPoint()
{
    LogStream& log = Logger()["MainLog"];
    log << "GoaliePlan::getBlockPoint()" << std::endl;
    // A ball exactly on the goal centre has no direction: block there.
    const Vector2f unit = ourGoal2Ball.Normalized();
    log << "GoaliePlan::getBlockPoint()-->unitOurGoal2Ball = " << unit << std::endl;
    // Goal (-9, 0) and ball (-5, 3) give length 5 and unit (0.8, 0.6); 4.5 along it lies (-5.4,
    // 2.7).
    blockPoint = unit * (ourGoal2Ball.Length() - BLOCK_DISTANCE_TO_BALL) + ourGoalPos;
}

void GoaliePlan::genMsg()
{
    LogStream& log = Logger()["MainLog"];
    log << "GoaliePlan::genMsg()" << std::endl;
    std::ostringstream message;
    message << "(Block (b " << blockPoint.x() << " " << blockPoint.y() << "))";
    log << "GoaliePlan::genMsg()-->o_msg = " << message.str() << std::endl;
    StaticModule<MessageStorage>::getInstance().setPlan2PathPlanningMsg(message.str());
}

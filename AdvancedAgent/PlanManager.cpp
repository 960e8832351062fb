/*
 * Runs the first plan that applies, in a fixed order: goalkeeping for player 1, then scoring,
 * dribbling and, without a check, positioning. Every path runs a plan, so selectPlan always
 * returns true.
 */
#include "AdvancedAgent/PlanManager.h"

#include "Utilities/StaticModule.h"
#include "WorldModel/WorldModel.h"

PlanManager::PlanManager()
{
    Logger()["MainLog"] << "PlanManager::PlanManager()-->A PlanManager is constructed." << std::endl;
}

bool PlanManager::selectPlan()
{
    LogStream& log = Logger()["MainLog"];
    log << "PlanManager::selectPlan()" << std::endl;
    if (StaticModule<WorldModel>::getInstance().getSelf()->GetUnum() == 1)
    {
        mGoaliePlan.run();
        return true;
    }
    // Asked before dribbling, so scoring wins when both plans are needed.
    if (mGoalPlan.isNeeded())
    {
        log << "PlanManager::selectPlan()-->start a GoalPlan" << std::endl;
        mGoalPlan.run();
        return true;
    }
    if (mDribblePlan.isNeeded())
    {
        log << "PlanManager::selectPlan()-->start a DribblePlan" << std::endl;
        mDribblePlan.run();
        return true;
    }
    log << "PlanManager::selectPlan()-->start a PositioningPlan" << std::endl;
    mPositioningPlan.run();
    return true;
}

#ifndef ADVANCEDAGENT_PLANMANAGER_H
#define ADVANCEDAGENT_PLANMANAGER_H

#include "AdvancedAgent/DribblePlan.h"
#include "AdvancedAgent/GoalPlan.h"
#include "AdvancedAgent/GoaliePlan.h"
#include "AdvancedAgent/PositioningPlan.h"

// Chooses and runs one plan per call: the goalkeeper always keeps goal, a
// field player scores or dribbles when that is needed and positions itself
// otherwise.
class PlanManager
{
public:
    PlanManager();

    // True when a plan ran.
    bool selectPlan();

    PositioningPlan mPositioningPlan;
    GoaliePlan mGoaliePlan;
    DribblePlan mDribblePlan;
    GoalPlan mGoalPlan;
};

#endif

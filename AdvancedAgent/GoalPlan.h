/*
 * Gives the Plan base class its name and answers run() and genMsg() with one log line each,
 * storing no message.
 */
#ifndef ADVANCEDAGENT_GOALPLAN_H
#define ADVANCEDAGENT_GOALPLAN_H

#include "AdvancedAgent/Plan.h"
#include "Utilities/Logger.h"

// Scoring a goal; never needed yet.
class GoalPlan : public Plan
{
public:
    GoalPlan() : Plan("GoalPlan") {}

    void run() override { Logger()["MainLog"] << "GoalPlan::run()" << std::endl; }
    bool isNeeded() override { return false; }
    void genMsg() override { Logger()["MainLog"] << "GoalPlan::genMsg()" << std::endl; }
};

#endif

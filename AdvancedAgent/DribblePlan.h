/*
 * Passes its name to the Plan base class; run() and genMsg() each write one line to the main log
 * and store no message.
 */
#ifndef ADVANCEDAGENT_DRIBBLEPLAN_H
#define ADVANCEDAGENT_DRIBBLEPLAN_H

#include "AdvancedAgent/Plan.h"
#include "Utilities/Logger.h"

// Dribbling the ball forward; never needed yet.
class DribblePlan : public Plan
{
public:
    DribblePlan() : Plan("DribblePlan") {}

    void run() override { Logger()["MainLog"] << "DribblePlan::run()" << std::endl; }
    bool isNeeded() override { return false; }
    void genMsg() override { Logger()["MainLog"] << "DribblePlan::genMsg()" << std::endl; }
};

#endif

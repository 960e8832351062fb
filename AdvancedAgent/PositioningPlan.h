#ifndef ADVANCEDAGENT_POSITIONINGPLAN_H
#define ADVANCEDAGENT_POSITIONINGPLAN_H

#include "AdvancedAgent/Plan.h"

// A field player's default plan: take a position relative to the ball. So
// far it only traces the ball and the own position.
class PositioningPlan : public Plan
{
public:
    PositioningPlan() : Plan("PositioningPlan") {}

    void run() override;
    bool isNeeded() override { return true; }
    void genMsg() override;
};

#endif

#ifndef ADVANCEDAGENT_MESSAGESTORAGE_H
#define ADVANCEDAGENT_MESSAGESTORAGE_H

#include <string>

// Texts exchanged between the plans and the path planner.
class MessageStorage
{
public:
    MessageStorage();
    void resetAll();

    std::string plan2PathPlanningMsg;
    std::string pathPlanning2ActionMsg;
    float plan2PathPlanningUpdateCycle;
    float pathPlanning2ActionUpdateCycle;
};

#endif

#ifndef ADVANCEDAGENT_MESSAGESTORAGE_H
#define ADVANCEDAGENT_MESSAGESTORAGE_H

#include <string>

// Texts exchanged between the plans and the path planner, each with the
// simulation time at which it was last set.
class MessageStorage
{
public:
    MessageStorage();
    void resetAll();

    // Both setters date the text with the world model's simulation time.
    void setPlan2PathPlanningMsg(const std::string& message);
    void setPathPlanning2ActionMsg(const std::string& message);
    std::string getPlan2PathPlanningMsg() const { return plan2PathPlanningMsg; }
    std::string getPathPlanning2ActionMsg() const { return pathPlanning2ActionMsg; }
    float getPlan2PathPlanningUpdateCycle() const { return plan2PathPlanningUpdateCycle; }

    std::string plan2PathPlanningMsg;
    std::string pathPlanning2ActionMsg;
    float plan2PathPlanningUpdateCycle;
    float pathPlanning2ActionUpdateCycle;
};

#endif

#ifndef ADVANCEDAGENT_PLAN_H
#define ADVANCEDAGENT_PLAN_H

#include <string>

// A high-level plan the plan manager can choose. Plans announce their
// outcome to the path planner through the message store.
class Plan
{
public:
    explicit Plan(const std::string& name) : mName(name) {}
    virtual ~Plan() = default;

    virtual void run() = 0;
    virtual bool isNeeded() = 0;
    virtual void genMsg() = 0;

    bool mFinished = false;
    std::string mName;
};

#endif

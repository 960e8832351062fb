#include "AdvancedAgent/MessageStorage.h"

#include "Utilities/Logger.h"

MessageStorage::MessageStorage() : plan2PathPlanningUpdateCycle(-1.0f), pathPlanning2ActionUpdateCycle(-1.0f)
{
    Logger()["MainLog"] << "MessageStorage::MessageStorage-->MessageStorage is constructed." << std::endl;
    resetAll();
}

void MessageStorage::resetAll()
{
    plan2PathPlanningMsg.clear();
    pathPlanning2ActionMsg.clear();
}

/*
 * Keeps the latest text for each receiver; a new one replaces the old, and its time stamp lets a
 * reader tell whether it is from the current cycle.
 */
#include "AdvancedAgent/MessageStorage.h"

#include "Utilities/Logger.h"
#include "Utilities/StaticModule.h"
#include "WorldModel/WorldModel.h"

MessageStorage::MessageStorage() : plan2PathPlanningUpdateCycle(-1.0f), pathPlanning2ActionUpdateCycle(-1.0f)
{
    Logger()["MainLog"] << "MessageStorage::MessageStorage-->MessageStorage is constructed." << std::endl;
    resetAll();
}

// Clears the texts but not their stamps, so a stamp can match while the text is empty.
void MessageStorage::resetAll()
{
    plan2PathPlanningMsg.clear();
    pathPlanning2ActionMsg.clear();
}

void MessageStorage::setPlan2PathPlanningMsg(const std::string& message)
{
    plan2PathPlanningMsg = message;
    plan2PathPlanningUpdateCycle = StaticModule<WorldModel>::getInstance().getMySimTime();
}

void MessageStorage::setPathPlanning2ActionMsg(const std::string& message)
{
    pathPlanning2ActionMsg = message;
    pathPlanning2ActionUpdateCycle = StaticModule<WorldModel>::getInstance().getMySimTime();
}

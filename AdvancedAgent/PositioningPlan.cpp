/*
 * Logs the positions of the ball and the player as the shared world model holds them; neither run
 * nor genMsg changes that model or sets mFinished.
 */
#include "AdvancedAgent/PositioningPlan.h"

#include "Utilities/Logger.h"
#include "Utilities/StaticModule.h"
#include "WorldModel/WorldModel.h"

void PositioningPlan::run()
{
    LogStream& log = Logger()["MainLog"];
    WorldModel& world = StaticModule<WorldModel>::getInstance();
    log << "PositioningPlan::run()" << std::endl;
    log << "PositioningPlan::run()-->ballPos = " << world.getBall()->mPos << std::endl;
    log << "PositioningPlan::run()-->selfPos = " << world.getSelf()->mPos << std::endl;
}

void PositioningPlan::genMsg()
{
    Logger()["MainLog"] << "PositioningPlan::genMsg()" << std::endl;
}

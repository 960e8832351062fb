/*
 * Reads the trainer settings once, then each cycle hands the current motion to its player.
 */
#include "Trainer_Client/TrainerMode.h"

#include "Utilities/StaticModule.h"
#include "Utilities/XMLParser.h"

TrainerMode::TrainerMode()
{
    XMLParser& config = StaticModule<XMLParser>::getInstance();
    mEnabled = config.getXMLValue("/Vorant/Trainer/Active", 0).asBool();
    mPipePath = config.getXMLValue("/Vorant/Trainer/Pipe", 0).asString();
}

std::string TrainerMode::Command(trainer_client& client, action& act, control& player) const
{
    // Without the reset a new action would start at the old one's pose index.
    if (client.get_action(&act))
        player.reset();
    return player.do_action(&act);
}

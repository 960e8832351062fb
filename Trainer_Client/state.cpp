/*
 * Logs a new pose's values, already set by the header's member initialisers.
 */
#include "Trainer_Client/state.h"

#include "Utilities/Logger.h"

state::state()
{
    LogStream& log = Logger()["TrainerLog"];
    for (int j = 0; j < JOINT_COUNT; ++j)
        log << angle[j] << " " << gain[j] << " " << precision[j] << " " << imp[j] << std::endl;
}

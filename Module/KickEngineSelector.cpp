#include "Module/KickEngineSelector.h"

#include "Action/NaoDynamicKickEngine.h"
#include "Action/NaoKickEngine.h"

template <>
std::unique_ptr<Module> KickEngineSelector::createSolution(SolutionRequest::ModuleSolutionID id)
{
    // KICK_VORANT3D has no class; a number without a class leaves the module
    // without a solution.
    const KickEngineInterfaces& interfaces = *this;
    switch (id)
    {
    case SolutionRequest::KICK_NAO: return std::make_unique<NaoKickEngine>(interfaces);
    case SolutionRequest::KICK_NAO_DYNAMIC: return std::make_unique<NaoDynamicKickEngine>(interfaces);
    default: return nullptr;
    }
}

#include "Module/GetupEngineSelector.h"

template <>
std::unique_ptr<Module> GetupEngineSelector::createSolution(SolutionRequest::ModuleSolutionID id)
{
    // Solution classes, one case each, constructed with the record this selector
    // holds (static_cast<const GetupEngineInterfaces&>(*this)):
    // GETUP_VORANT3D Vorant3DGetupEngine, GETUP_NAO NaoGetupEngine.
    switch (id)
    {
    default:
        return nullptr;
    }
}

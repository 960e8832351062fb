#include "Action/FixedWalkRequest.h"

#include "Utilities/StaticModule.h"
#include "Utilities/XMLParser.h"

FixedWalkRequest::FixedWalkRequest()
{
    XMLParser& parser = StaticModule<XMLParser>::getInstance();
    mEnabled = parser.getXMLValue("/Vorant/WalkTest/Enabled", 0).asBool();
    mWalkRequest.walkParams.x() = parser.getXMLValue("/Vorant/WalkTest/Forward", 0).asFloat();
    mWalkRequest.walkParams.y() = parser.getXMLValue("/Vorant/WalkTest/Lateral", 0).asFloat();
    mWalkRequest.rotation = parser.getXMLValue("/Vorant/WalkTest/Rotation", 0).asFloat();
}

bool FixedWalkRequest::Apply(ActionRequest& request) const
{
    if (!mEnabled)
        return false;
    request.actionID = ActionRequest::ACTION_WALK;
    request.walkRequest = mWalkRequest;
    return true;
}

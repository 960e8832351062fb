/*
 * Combines the long kick's switch with the set named for a body type: type 2 looks up the key
 * ending in Type2.
 */
#include "Action/LongKickChoice.h"

#include "Action/KickSetChoice.h"
#include "Utilities/StaticModule.h"
#include "WorldModel/Self.h"
#include "WorldModel/WorldModel.h"

LongKickChoice ReadLongKickChoice(XMLParser& parser, int type)
{
    return {parser.getXMLValue("/Vorant/KickEngine/LongKick/Enabled", 0).asBool(),
            ReadChosenKickSet<KeyFrameKickSet>(parser, "/Vorant/KickEngine/LongKick/Type" + std::to_string(type),
                                               "long kick")};
}

const LongKickChoice& ConfiguredLongKick()
{
    // Initialised at the first call, so the own robot's body type must be known by then.
    static const LongKickChoice choice = ReadLongKickChoice(
        StaticModule<XMLParser>::getInstance(), StaticModule<WorldModel>::getInstance().getSelf()->mNaoType);
    return choice;
}

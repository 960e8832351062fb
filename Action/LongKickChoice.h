#ifndef ACTION_LONGKICKCHOICE_H
#define ACTION_LONGKICKCHOICE_H

#include "Action/KeyFrameKickSet.h"

class XMLParser;

// The long kick of the configuration: whether the kick types of the long
// kick ask for it (/Vorant/KickEngine/LongKick/Enabled; without it they are
// quick passes) and the set made for a NAO body type
// (/Vorant/KickEngine/LongKick/Type<N> names it).
struct LongKickChoice
{
    bool mEnabled;
    KeyFrameKickSet mSet;
};

// The choice for body type `type`; a set with a wrong value is reported on
// standard error and the default set is played instead.
LongKickChoice ReadLongKickChoice(XMLParser& parser, int type);

// The choice for the own robot's body type, read on first use and kept for
// the process.
const LongKickChoice& ConfiguredLongKick();

#endif

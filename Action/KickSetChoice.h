#ifndef ACTION_KICKSETCHOICE_H
#define ACTION_KICKSETCHOICE_H

#include "Utilities/Logger.h"
#include "Utilities/XMLParser.h"

#include <iostream>
#include <string>

// The kick set the configuration value at `key` names, read with
// Set::Read(parser, name, error); a set with a wrong value is reported on
// standard error, naming it as `what`, and the default set (Set's
// constructed values) is returned instead.
template <class Set> Set ReadChosenKickSet(XMLParser& parser, const std::string& key, const char* what)
{
    const std::string name = parser.getXMLValue(key.c_str(), 0).asString();
    Set set;
    std::string error;
    if (!set.Read(parser, name, error))
    {
        std::cerr << "(Kick) ERROR: " << what << " set " << name << ": " << error << "; kicking with the default set"
                  << std::endl;
        set = Set();
    }
    Logger()["MainLog"] << what << " set: " << name << std::endl;
    return set;
}

#endif

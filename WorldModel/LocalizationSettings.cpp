/*
 * Fills the localization noise figures from the configuration, one lookup per figure under a
 * shared path prefix, and converts the heading sigmas to radians on the way.
 */
#include "WorldModel/LocalizationSettings.h"

#include "Utilities/StaticModule.h"
#include "Utilities/XMLParser.h"
#include <string>

namespace
{
float configValue(const char* name)
{
    const std::string key = std::string("/Vorant/WorldModel/Localization/") + name;
    return StaticModule<XMLParser>::getInstance().getXMLValue(key.c_str(), 0).asFloat();
}
}

LocalizationSettings LocalizationSettings::FromConfiguration()
{
    LocalizationSettings settings;
    settings.seenPoint.base = configValue("SeenPointSigma");
    settings.seenPoint.perMetre = configValue("SeenPointSigmaPerMetre");
    settings.viewPosition = configValue("ViewPositionSigma");
    // An entry of 2 degrees is stored as about 0.035. Localize squares this figure into a
    // covariance whose heading term is in radians, so an unconverted value would swamp it.
    settings.viewHeading = gDegToRad(configValue("ViewHeadingSigma"));
    settings.stepShare = configValue("StepSigmaShare");
    settings.turnShare = configValue("TurnSigmaShare");
    settings.stillPosition = configValue("StillPositionSigma");
    settings.stillHeading = gDegToRad(configValue("StillHeadingSigma"));
    settings.unsupportedPosition = configValue("UnsupportedPositionSigma");
    settings.lostPosition = configValue("LostPositionSigma");
    return settings;
}

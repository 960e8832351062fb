/*
 * Fills a SteeringSettings from the XML values under one key prefix. The two switches are read by
 * name, the distances and angles through a table that pairs a key with the member it sets, so
 * another float setting needs only another row.
 */
#include "BehaviorControl/SteeringSettings.h"

#include "Utilities/StaticModule.h"
#include "Utilities/XMLParser.h"
#include <string>

namespace
{
const char* const KEYS = "/Vorant/Steering/";

// Each key and where its value goes.
struct Key
{
    const char* name;
    // A function instead of a pointer to member, because a member pointer cannot reach into a
    // nested struct such as side.hysteresis.
    float* (*member)(SteeringSettings&);
};

// Both rules are CrowdRule objects, but their step keys differ: "CrowdStep" sets awayStep,
// "PushStep" sets leastTowards, and push.awayStep keeps its initial value.
const Key FLOAT_KEYS[] = {
    {"Clearance", [](SteeringSettings& s) { return &s.clearance; }},
    {"FallenClearance", [](SteeringSettings& s) { return &s.fallenClearance; }},
    {"BallClearance", [](SteeringSettings& s) { return &s.ballClearance; }},
    {"Range", [](SteeringSettings& s) { return &s.range; }},
    {"SideHysteresis", [](SteeringSettings& s) { return &s.side.hysteresis; }},
    {"KeepRightBand", [](SteeringSettings& s) { return &s.side.keepRightBand; }},
    {"CrowdDistance", [](SteeringSettings& s) { return &s.crowd.crowdDistance; }},
    {"CrowdSlowDistance", [](SteeringSettings& s) { return &s.crowd.slowDistance; }},
    {"CrowdStep", [](SteeringSettings& s) { return &s.crowd.awayStep; }},
    {"PushDistance", [](SteeringSettings& s) { return &s.push.crowdDistance; }},
    {"PushSlowDistance", [](SteeringSettings& s) { return &s.push.slowDistance; }},
    {"PushStep", [](SteeringSettings& s) { return &s.push.leastTowards; }},
};

Str& value(const char* name)
{
    // The joined key is a temporary that lives just until this call returns.
    return StaticModule<XMLParser>::getInstance().getXMLValue((std::string(KEYS) + name).c_str(), 0);
}
} // namespace

SteeringSettings SteeringSettings::FromConfiguration()
{
    SteeringSettings settings;
    settings.enabled = value("Enabled").asBool();
    settings.challenge = value("Challenge").asBool();
    for (const Key& key : FLOAT_KEYS)
        *key.member(settings) = value(key.name).asFloat();
    return settings;
}

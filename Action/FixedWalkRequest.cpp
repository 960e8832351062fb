/*
 * Overrides the behaviour's action with a configured test walk. The constructor reads the keys
 * once; an empty mCourse then stands for the single fixed step, whether no course was named or the
 * named one was refused. Apply picks the leg from the time since its first enabled call, so the
 * clock starts with that call and not at construction. Legs are not counted off: each call finds
 * the current one afresh from the start time.
 */
#include "Action/FixedWalkRequest.h"

#include "Utilities/StaticModule.h"
#include "Utilities/XMLParser.h"
#include "WorldModel/WorldModel.h"

#include <cmath>
#include <iostream>
#include <sstream>

const char* const FixedWalkRequest::NO_COURSE = "None";

namespace
{
// The token after the seconds is taken as a word first because it may be a keyword or the forward
// number.
bool parseLeg(const std::string& text, FixedWalkRequest::Leg& leg)
{
    std::istringstream in(text);
    std::string word;
    if (!(in >> leg.seconds) || !std::isfinite(leg.seconds) || leg.seconds <= 0.0f || !(in >> word))
        return false;
    leg.walk = WalkRequest();
    if (word == "stand" || word == "stop")
        leg.action = word == "stand" ? ActionRequest::ACTION_STAND : ActionRequest::ACTION_STOP;
    else
    {
        // The number has to use up the whole word: "0.1" reaches the end of the stream, while
        // "0.1x" leaves a rest and is refused.
        std::istringstream numbers(word);
        float forward, lateral, rotation;
        if (!(numbers >> forward) || !numbers.eof() || !(in >> lateral >> rotation) || !std::isfinite(forward) ||
            !std::isfinite(lateral) || !std::isfinite(rotation))
            return false;
        leg.action = ActionRequest::ACTION_WALK;
        leg.walk.walkParams = Vector2f(forward, lateral);
        leg.walk.rotation = rotation;
    }
    // A further word makes the leg malformed, so "3 stop 1" is refused.
    return !(in >> word);
}
}

FixedWalkRequest::FixedWalkRequest() : mStarted(false), mStartTime(0.0f)
{
    XMLParser& parser = StaticModule<XMLParser>::getInstance();
    mEnabled = parser.getXMLValue("/Vorant/WalkTest/Enabled", 0).asBool();
    mWalkRequest.walkParams.x() = parser.getXMLValue("/Vorant/WalkTest/Forward", 0).asFloat();
    mWalkRequest.walkParams.y() = parser.getXMLValue("/Vorant/WalkTest/Lateral", 0).asFloat();
    mWalkRequest.rotation = parser.getXMLValue("/Vorant/WalkTest/Rotation", 0).asFloat();
    const std::string course = parser.getXMLValue("/Vorant/WalkTest/Course", 0).asString();
    std::string error;
    if (course != NO_COURSE && !ParseCourse(course, mCourse, error))
    {
        std::cerr << "walk test course: " << error << "; walking the fixed step instead" << std::endl;
        mCourse.clear();
    }
}

bool FixedWalkRequest::ParseCourse(const std::string& text, std::vector<Leg>& legs, std::string& error)
{
    std::vector<Leg> read;
    std::istringstream in(text);
    std::string part;
    // A ';' right at the end adds no leg, but an empty part between two of them fails in parseLeg.
    while (std::getline(in, part, ';'))
    {
        Leg leg;
        if (!parseLeg(part, leg))
        {
            error = "leg " + std::to_string(read.size() + 1) + " \"" + part +
                    "\" is not \"seconds forward lateral rotation\", \"seconds stand\" or \"seconds stop\" with "
                    "positive seconds";
            return false;
        }
        read.push_back(leg);
    }
    if (read.empty())
    {
        error = "no leg in \"" + text + "\"";
        return false;
    }
    // Assigned only once every leg has parsed, so the caller's legs survive a failure.
    legs = read;
    return true;
}

bool FixedWalkRequest::Apply(ActionRequest& request, float simTime)
{
    if (!mEnabled)
        return false;
    if (!mStarted)
    {
        mStarted = true;
        mStartTime = simTime;
    }
    if (mCourse.empty())
    {
        request.actionID = ActionRequest::ACTION_WALK;
        request.walkRequest = mWalkRequest;
        return true;
    }
    // legEnd adds up the durations. With legs of 8, 4 and 3 s started at 100 s, the ends are 108,
    // 112 and 115: 109 s falls in the second leg, exactly 108 s already does too, and from 115 s
    // on no end matches and the last leg stays chosen.
    float legEnd = mStartTime;
    const Leg* current = &mCourse.back();
    for (const Leg& leg : mCourse)
    {
        legEnd += leg.seconds;
        if (simTime < legEnd)
        {
            current = &leg;
            break;
        }
    }
    request.actionID = current->action;
    // Only a walk carries a step; a stop finishes the step of the last walk.
    if (current->action == ActionRequest::ACTION_WALK)
        request.walkRequest = current->walk;
    return true;
}

bool FixedWalkRequest::Apply(ActionRequest& request)
{
    return Apply(request, StaticModule<WorldModel>::getInstance().getMySimTime());
}

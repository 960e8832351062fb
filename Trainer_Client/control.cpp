#include "Trainer_Client/control.h"

#include "RobotModel/Nao.h"
#include "Utilities/Logger.h"
#include "Utilities/StaticModule.h"
#include "WorldModel/WorldModel.h"
#include <cstdio>

namespace
{
LogStream& log()
{
    return Logger()["TrainerLog"];
}

float simulationTime()
{
    return StaticModule<WorldModel>::getInstance().getMySimTime();
}

// Perceived angle of a robot joint, degrees.
float currentAngle(int jointId)
{
    const Nao& nao = StaticModule<Nao>::getInstance();
    const auto found = nao.mHingeJointSenseMap.find(jointId);
    return found == nao.mHingeJointSenseMap.end() ? 0.0f : found->second.angle;
}

// Rates are commanded in radians per second, ten times the angle step.
const float RATE_PER_STEP = 10.0f;
const float MAX_RATE = 100.0f;
} // namespace

std::string control::do_action(action* act)
{
    mName = act->name;
    mStateCount = static_cast<int>(act->states.size());
    mRepeat = act->repeat;
    if (mStateIndex >= mStateCount)
        mStateIndex = 0;
    const int first = mStateIndex;
    log() << "statenum&arrsize" << mStateIndex << " " << mStateCount << std::endl;
    // Every pose completes at most once per cycle, so an action whose poses
    // all complete at once cannot keep the cycle in this loop.
    for (int completed = 0; completed < mStateCount && mStateIndex < mStateCount
                            && go_to_state(&act->states[mStateIndex], &mCommand);
         ++completed)
    {
        log() << "start-cmd!!!!!!!!!!!!!!" << mCommand.power[1] << std::endl;
        mStateStartTime = simulationTime();
        for (bool important : act->states[mStateIndex].imp)
            log() << important << " ";
        log() << std::endl;
        if (++mStateIndex == mStateCount)
            mStateIndex = mRepeat >= 0 && mRepeat < mStateCount ? mRepeat : 0;
        if (mStateIndex == first)
            break;
    }
    const std::string text = do_command(&mCommand);
    log() << "Command: " << text << std::endl;
    log() << "************************************do_action end*********************************" << std::endl;
    return text;
}

bool control::go_to_state(state* st, command* cmd)
{
    bool allArrived = true;
    for (int j = 0; j < state::JOINT_COUNT; ++j)
    {
        // Joints that are not important keep their previous rate.
        if (!st->imp[j])
            continue;
        const int id = transJointAngle(j);
        const float current = currentAngle(id);
        if (!get_rate(st->angle[j], current, st->gain[j], st->precision[j], cmd->power[j]))
            allArrived = false;
        log() << "JointID:" << id << " " << current << "power" << cmd->power[j] << std::endl;
    }
    const float now = simulationTime();
    const double elapsed = now - mStateStartTime;
    log() << "time" << st->arr << " " << now << " " << mStateStartTime << " " << allArrived << std::endl;
    return (st->arr > 0.0 && elapsed > st->arr) || (allArrived && (st->min_time < 0.0 || elapsed > st->min_time));
}

bool control::get_rate(float target, float current, float maxVel, float precision, float& rate)
{
    // Into [-180, 180] by whole turns, whatever the size of the difference.
    const float difference = gNormalizeDeg(target - current);
    // A negative limit would drive the joint away from its target (a huge
    // one beyond any finite rate): the joint stops, as in the other servos.
    if (maxVel < 0.0f)
    {
        log() << "NaoAction ERROR: (CalculateVel) " << "maxVel < 0" << std::endl;
        rate = 0.0f;
    }
    else
    {
        rate = gAbs(difference) > maxVel ? gSign(difference) * maxVel : difference;
        rate = gMin(gDegToRad(rate) * RATE_PER_STEP, MAX_RATE);
    }
    log() << "minus: " << difference << "       rate: " << rate << std::endl;
    return gAbs(rate) < precision;
}

std::string control::do_command(command* cmd)
{
    log() << "end-cmd!!!!!!!!!!!!!!" << cmd->power[1] << std::endl;
    std::string text;
    for (int j = 0; j < TRAINER_JOINT_COUNT; ++j)
    {
        // The head joints have no trainer rate: they hold still.
        const double rate = j < state::JOINT_COUNT ? cmd->power[j] : 0.0;
        char item[96];
        std::snprintf(item, sizeof item, "(%s %.2lf)", joint_number_to_name[j], rate);
        text += item;
        log() << "finalpower" << std::endl << "c->power[" << j << "]: " << rate << std::endl;
    }
    return text;
}

void control::reset()
{
    mStateIndex = 0;
    mStateStartTime = simulationTime();
}

/*
 * Watches the filtered accelerometer for a fall and writes one line naming what the robot was
 * doing before it. Each Update filters the reading and stores the activity in a ring buffer. While
 * the torso is upright it also refreshes mBeforeFall from the oldest entry, so that activity is
 * frozen once the torso tips. Update expects one call per cycle, since both the filter and the
 * history count calls.
 */
#include "Action/FallReport.h"

#include <cmath>
#include <cstdio>

namespace
{
// Gravity as the accelerometer reads it on an upright robot, m/s^2.
const float UPRIGHT_ACCELERATION = 9.81f;
// Filtered vertical below these: the torso tilts beyond 45 degrees; it lies
// (the behaviour's own test).
const float TIPPED_ACCELERATION = 6.94f;
// Far below the tipped value, so the report waits for a tilt of about 78 degrees (2 / 9.81 = cos
// 78).
const float LYING_ACCELERATION = 2.0f;
// Weight of a new reading in the low-pass filter.
const float FILTER_WEIGHT = 0.1f;

enum Detail
{
    DETAIL_NONE,
    DETAIL_STEP,
    DETAIL_KICK_TYPE,
    DETAIL_SPECIAL_ACTION
};

struct ActivityName
{
    ActionRequest::ActionID id;
    const char* name;
    Detail detail;
};

// Activities with their names and the detail to print. One that is absent here is still reported,
// by number, at the end of Describe.
const ActivityName ACTIVITY_NAMES[] = {
    {ActionRequest::ACTION_STAND, "stand", DETAIL_NONE},
    {ActionRequest::ACTION_WALK, "walk", DETAIL_STEP},
    {ActionRequest::ACTION_KICK, "kick", DETAIL_KICK_TYPE},
    {ActionRequest::ACTION_SPECIAL_ACTION, "special action", DETAIL_SPECIAL_ACTION},
    {ActionRequest::ACTION_GETUP, "getup", DETAIL_NONE},
    {ActionRequest::ACTION_STOP, "stop", DETAIL_STEP},
};

bool isFinite(const Vector3f& v)
{
    return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}
}

// Starting the filter at upright matters: from zero, a first reading of 9.81 would give 0.98,
// below the lying limit, and report a fall at once.
FallReport::FallReport()
    : mFiltered(0.0f, 0.0f, UPRIGHT_ACCELERATION), mFallen(false), mCount(0), mNext(0)
{
}

std::string FallReport::Describe(const ActionRequest& activity)
{
    char text[96];
    for (const ActivityName& entry : ACTIVITY_NAMES)
    {
        if (entry.id != activity.actionID)
            continue;
        const WalkRequest& walk = activity.walkRequest;
        switch (entry.detail)
        {
        case DETAIL_STEP:
            std::snprintf(text, sizeof text, "%s %.3f %.3f %.1f", entry.name, walk.walkParams.x(),
                          walk.walkParams.y(), walk.rotation);
            return text;
        case DETAIL_KICK_TYPE:
            std::snprintf(text, sizeof text, "%s %d", entry.name, static_cast<int>(activity.kickType));
            return text;
        case DETAIL_SPECIAL_ACTION:
            std::snprintf(text, sizeof text, "%s %d", entry.name,
                          static_cast<int>(activity.specialActionRequest.specialActionID));
            return text;
        default:
            return entry.name;
        }
    }
    return "action " + std::to_string(static_cast<int>(activity.actionID));
}

bool FallReport::Update(const ActionRequest& activity, const Vector3f& acceleration, float gameTime,
                        std::ostream& out)
{
    // A broken reading would stay in the filter for good.
    if (isFinite(acceleration))
        mFiltered = mFiltered * (1.0f - FILTER_WEIGHT) + acceleration * FILTER_WEIGHT;
    // Stored before oldest() is asked, so the buffer holds at least one entry. With a full buffer,
    // cycle n upright and n+1 tipped, mBeforeFall keeps the activity of cycle n-14, 15 cycles
    // before the tipping.
    remember(activity);
    if (mFiltered.z() >= TIPPED_ACCELERATION)
    {
        mFallen = false;
        mBeforeFall = oldest();
    }
    // Between the two limits mFallen keeps its value, so wavering around 2 writes no second line.
    // If the vertical reading drops from 9.81 to 0, the filter passes 6.94 in the 4th cycle (6.44)
    // and 2 in the 16th (1.82).
    if (mFallen || mFiltered.z() >= LYING_ACCELERATION)
        return false;
    mFallen = true;
    char line[160];
    std::snprintf(line, sizeof line, "fall, game time %.2f, while %s", gameTime, Describe(mBeforeFall).c_str());
    out << line << std::endl;
    return true;
}

void FallReport::remember(const ActionRequest& activity)
{
    mRecent[mNext] = activity;
    mNext = (mNext + 1) % HISTORY_CYCLES;
    if (mCount < HISTORY_CYCLES)
        ++mCount;
}

const ActionRequest& FallReport::oldest() const
{
    // Until the buffer is full, slot 0 is the first one written. After that, mNext is the slot to
    // be overwritten next and therefore the oldest.
    return mRecent[mCount < HISTORY_CYCLES ? 0 : mNext];
}

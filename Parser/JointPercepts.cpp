/*
 * Maps joint perceptor names to IDs and holds the latest angle per ID. The angles are shared by
 * the whole process.
 */
#include "Parser/JointPercepts.h"

#include "Utilities/Logger.h"
#include <map>

namespace
{
// The position is the joint ID, so reordering changes IDs; slot 0 is the unused "unknown" ID.
const char* const JOINT_NAMES[JointPercepts::JOINT_MAX + 1] = {
    "",     "j0",   "hj2",  "hj1",  "laj1", "raj1", "laj2", "raj2", "laj3", "raj3", "laj4", "raj4",
    "llj1", "rlj1", "llj2", "rlj2", "llj3", "rlj3", "llj4", "rlj4", "llj5", "rlj5", "llj6", "rlj6"};

float angles[JointPercepts::JOINT_MAX + 1] = {};

const std::map<std::string, int>& jointIds()
{
    // Built on the first call. Slot 0 is skipped, so an empty name is unknown too.
    static const std::map<std::string, int> ids = [] {
        std::map<std::string, int> table;
        for (int id = JointPercepts::JOINT_MIN; id <= JointPercepts::JOINT_MAX; ++id)
            table[JOINT_NAMES[id]] = id;
        return table;
    }();
    return ids;
}

bool isJointId(int id)
{
    return id >= JointPercepts::JOINT_MIN && id <= JointPercepts::JOINT_MAX;
}
}

int JointPercepts::checkJointIDMap(const std::string& name)
{
    const auto it = jointIds().find(name);
    if (it != jointIds().end())
        return it->second;
    Logger()["ParserLog"] << "[Robot] unknown joint id: " << name << std::endl;
    return 0;
}

void JointPercepts::setHingeJointAngle(int id, float angleDeg)
{
    // Drops the 0 that checkJointIDMap returns for an unknown name.
    if (isJointId(id))
        angles[id] = angleDeg;
}

float JointPercepts::hingeJointAngle(int id)
{
    return isJointId(id) ? angles[id] : 0.0f;
}

#include "WorldModel/WorldModel.h"

#include "Parser/Parser.h"
#include "Utilities/Assertion.h"
#include "Utilities/Logger.h"
#include <iostream>

namespace
{
Player& playerAt(std::unique_ptr<Player> (&team)[PLAYERS_PER_TEAM], int i, const char* error, const char* function)
{
    if (i < 0 || i >= PLAYERS_PER_TEAM)
    {
        std::cout << error << i << std::endl;
        failAssertion("0", "WorldModel/WorldModel", __LINE__, function);
    }
    return *team[i];
}
}

WorldModel::WorldModel()
    : mParser(new Parser(*this)), mSelf(new Self()), mBall(new Ball()), mFieldInfo(new FieldInfo())
{
    for (int i = 0; i < PLAYERS_PER_TEAM; ++i)
    {
        mTmm[i].reset(new Player());
        mTmm[i]->setUnum(i + 1);
        mOpp[i].reset(new Player());
        mOpp[i]->setUnum(i + 1);
    }
    mRoleForward1 = mTmm[0].get();
    mOurTeamNearestToBall = mOurTeamSecondToBall = mPlayerNearestToBall = mSelf.get();
    for (int object = 0; object < VISION_OBJECT_COUNT; ++object)
        mVisionSenseMap[static_cast<VisionObject>(object)] = VisionSense();
    Init();
}

WorldModel::~WorldModel() = default;

void WorldModel::Init()
{
    mRobotMatrix = Matrix::GetIdentity();
    SetupVisionObjectMap();
}

void WorldModel::SetupVisionObjectMap()
{
    mVisionObjectMap.clear();
    for (int object = 0; object < VISION_OBJECT_COUNT; ++object)
        mVisionObjectMap[visionObjectName(static_cast<VisionObject>(object))] = static_cast<VisionObject>(object);
}

void WorldModel::Update(const std::string& message)
{
    Logger()["ActionLog"] << "############ Update Start!  #############" << std::endl;
    ShiftInfo();
    ResetInfo();
    mParser->parseAll(message);
    Logger()["ActionLog"] << "################ Update Finished  #################" << std::endl;
}

void WorldModel::ShiftInfo()
{
    mLastSimTime = mMySimTime;
}

void WorldModel::ResetInfo()
{
    LogStream& log = Logger()["ActionLog"];
    log << "### Reset" << std::endl;
    mLeftFlagCount = mRightFlagCount = 0;
    // Foot pressure and gyro are only sent while there is something to
    // report: a foot without contact has no percept and so no force.
    mSelf->mLFForce = mSelf->mRFForce = Vector3f();
    mSelf->mLFCenter = mSelf->mRFCenter = Vector3f();
    mSelf->mGyroAngularVel = Vector3f();
    mVisionOn = mHearingOn = false;
    mOurTeamNearestToBall = mPlayerNearestToBall = mSelf.get();
    for (auto& entry : mVisionSenseMap)
        entry.second.distance = -1000.0;
    log << "### Reset" << std::endl;
}

VisionObject WorldModel::setVisionObjectMap(const std::string& name)
{
    const auto it = mVisionObjectMap.find(name);
    if (it != mVisionObjectMap.end())
        return it->second;
    Logger()["ParserLog"] << "[WorldModel] unknown object name: " << name << std::endl;
    return VO_UNKNOWN;
}

void WorldModel::setVisionSenseMap(VisionObject object, float distance, float theta, float phi)
{
    if (!isVisionObject(object))
        return;
    VisionSense& sense = mVisionSenseMap[object];
    sense.distance = distance;
    sense.theta = theta;
    sense.phi = phi;
}

void WorldModel::SetupVisionSenseMap()
{
    mVisionSenseMap.clear();
    for (int object = 0; object < VISION_OBJECT_COUNT; ++object)
    {
        VisionSense& sense = mVisionSenseMap[static_cast<VisionObject>(object)];
        if (object < B)
            sense.globalPos = mFieldInfo->landmarkPosition(object);
    }
}

void WorldModel::setHearInfo(HearInfo& info)
{
    const TTeamIndex side = mFieldInfo->mTeamIndex;
    const char first = info.message.empty() ? '\0' : info.message[0];
    LogStream& log = Logger()["ActionLog"];
    if ((first == 'l' && side == TI_LEFT) || (first == 'r' && side == TI_RIGHT))
    {
        mHearInfo = info;
        log << "WorldModel::HearInfo-->time: " << info.time << "   SimTime: " << mMySimTime << std::endl;
        log << "WorldModel::HearInfo-->sender " << info.sender << ':' << info.message << std::endl;
    }
    else
        log << "Vorant3D Other Team's Message!" << std::endl;
}

void WorldModel::UpdateFieldInfo()
{
    FieldInfo& field = *mFieldInfo;
    const VisionSense& oppLeft = mVisionSenseMap[G1R];
    const VisionSense& oppRight = mVisionSenseMap[G2R];
    field.mSeeOppLeftGoal = oppLeft.distance > 0.0;
    if (field.mSeeOppLeftGoal)
        field.mOppLeftGoalLocal = oppLeft.localPos;
    field.mSeeOppRightGoal = oppRight.distance > 0.0;
    if (field.mSeeOppRightGoal)
        field.mOppRightGoalLocal = oppRight.localPos;
    field.mOppGoalCenterLocal = (oppLeft.localPos + oppRight.localPos) * 0.5f;
    field.mOurLeftGoalLocal = mVisionSenseMap[G1L].localPos;
    field.mOurRightGoalLocal = mVisionSenseMap[G2L].localPos;
    field.mOurGoalCenterLocal = (field.mOurLeftGoalLocal + field.mOurRightGoalLocal) * 0.5f;

    LogStream& log = Logger()["ActionLog"];
    log << "******************************UpdateFieldInfo*******************************" << std::endl;
    log << "oppleftgoallocal: " << field.mOppLeftGoalLocal << std::endl;
    log << "opprightgoallocal: " << field.mOppRightGoalLocal << std::endl;
    log << "oppgoalcenterlocal: " << field.mOppGoalCenterLocal << std::endl;
}

Player& WorldModel::getTmm(int i)
{
    return playerAt(mTmm, i, "WorldModel::getTmm-->Error! No teammate with index  ", "Player& WorldModel::getTmm(int)");
}

Player& WorldModel::getOpp(int i)
{
    return playerAt(mOpp, i, "WorldModel::getOpp-->Error! No opponent with index  ", "Player& WorldModel::getOpp(int)");
}

#include "WorldModel/Self.h"

#include "RobotModel/Nao.h"
#include "Utilities/StaticModule.h"
#include <iostream>

bool Self::Init()
{
    mRobotType = RT_NAO;
    if (!StaticModule<Nao>::getInstance().Init())
    {
        std::cerr << "[Self] ERROR: Robot init failed\n";
        return false;
    }
    mToChainFrame = Matrix::GetRotationZ(gPI / 2);
    mFromChainFrame = Matrix::GetRotationZ(-gPI / 2);
    return true;
}

std::string Self::GetModelFileName() const
{
    if (mRobotType == RT_SOCCERBOT)
        return "rsg/agent/soccerbot058/soccerbot.rsg";
    if (mRobotType != RT_NAO)
    {
        std::cerr << "(OnLink) Robot model unknown\n";
        return "";
    }
    switch (GetUnum())
    {
    case 2:
    case 3:
        return "rsg/agent/nao/nao_hetero.rsg 2";
    case 10:
    case 11:
        return "rsg/agent/nao/nao_hetero.rsg 4";
    default:
        return "rsg/agent/nao/nao_hetero.rsg 0";
    }
}

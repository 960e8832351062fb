/*
 * Sets up the own robot's model and turns each torso pose into position, torso angles and centre
 * of mass. Init prepares the shared Nao model, and ChooseNaoType sets the body type that
 * GetModelFileName puts into the scene request. UpdateRobotMatrix then passes the pose to the
 * angle methods and, turned into the chain frame, to the model, from which UpdateRobotCoM reads
 * the centre of mass. mCoMIsStable compares that stored centre with the foot percepts, so it
 * depends on an earlier update.
 */
#include "WorldModel/Self.h"

#include "RobotModel/Geometry.h"
#include "RobotModel/Nao.h"
#include "Utilities/Logger.h"
#include "Utilities/StaticModule.h"
#include "Utilities/XMLParser.h"
#include <iostream>

namespace
{
const float CYCLE_SECONDS = 0.02f;
// Largest distance (m) of the centre of mass from the supporting foot's
// centre of pressure, and from between both feet, that still counts as
// balanced.
const float ONE_FOOT_STABLE = 0.1f;
const float TWO_FEET_STABLE = 0.08f;

void logColumns(LogStream& log, const char* label, const Matrix& m)
{
    log << label << m.Right() << " " << m.Up() << " " << m.Forward() << std::endl;
}
}

bool Self::Init()
{
    mRobotType = RT_NAO;
    if (!StaticModule<Nao>::getInstance().Init())
    {
        std::cerr << "[Self] ERROR: Robot init failed\n";
        return false;
    }
    // The two rotations must stay inverse to each other: poses enter the model through the first,
    // and its centre of mass comes back through the second.
    mToChainFrame = Matrix::GetRotationZ(gPI / 2);
    mFromChainFrame = Matrix::GetRotationZ(-gPI / 2);
    return true;
}

// The body type follows the file name after a blank, as in "nao_hetero.rsg 3", so ChooseNaoType
// has to run before this for a type other than 0. An unknown robot type gives an empty name and a
// message.
std::string Self::GetModelFileName() const
{
    if (mRobotType == RT_SOCCERBOT)
        return "rsg/agent/soccerbot058/soccerbot.rsg";
    if (mRobotType != RT_NAO)
    {
        std::cerr << "(OnLink) Robot model unknown\n";
        return "";
    }
    return "rsg/agent/nao/nao_hetero.rsg " + std::to_string(mNaoType);
}

void Self::ChooseNaoType()
{
    // Set first, so that each early return below leaves type 0.
    mNaoType = 0;
    const int unum = GetUnum();
    if (unum < 1 || unum > 11)
        return;
    const std::string key = "/Vorant/RobotTypes/Player" + std::to_string(unum);
    std::string text = StaticModule<XMLParser>::getInstance().getXMLValue(key.c_str(), 0).asString();
    // Text made only of blanks ends up empty here: the search finds nothing and everything is
    // erased. The next line then erases from position 0 of an empty string, which is harmless, and
    // the size test rejects the result.
    text.erase(0, text.find_first_not_of(" \t\n"));
    text.erase(text.find_last_not_of(" \t\n") + 1);
    // Exactly one digit is accepted, so "3" gives type 3, while "12", "5" and "-1" are reported
    // and leave type 0.
    if (text.size() != 1 || text[0] < '0' || text[0] > '0' + HIGHEST_NAO_TYPE)
    {
        std::cerr << "(Self) ERROR: " << key << " is \"" << text << "\", not a robot type 0 to " << HIGHEST_NAO_TYPE
                  << "; asking for type 0" << std::endl;
        return;
    }
    mNaoType = text[0] - '0';
}

void Self::UpdateRobotMatrix(const Matrix& M)
{
    LogStream& log = Logger()["ActionLog"];
    ++CurrentCycle;
    mPos = M.Pos();
    log << "pos from matrix:" << mPos << std::endl;
    logColumns(log, "before transform: ", M);
    UpdateRobotTorsoInfo(M);
    // The model gets the new pose before UpdateRobotCoM asks it for the centre of mass, so the two
    // calls must keep this order.
    StaticModule<Nao>::getInstance().UpdateLink(mToChainFrame * M);
    UpdateRobotCoM();
}

void Self::UpdateRobotCoM()
{
    mRobotCoM = mFromChainFrame * StaticModule<Nao>::getInstance().GetRobotCoM();
    Logger()["ActionLog"] << "RobotCoM : " << mRobotCoM << std::endl;
}

void Self::UpdateRobotTorsoInfo(const Matrix& M)
{
    LogStream& log = Logger()["ActionLog"];
    log << "===========================TorsoMatrix ============================= " << std::endl;
    log << "left or right round x-axis:roll " << M.Right() << std::endl;
    log << "up or down round y-axis:pitch " << M.Up() << std::endl;
    log << "forward or backward round z-axis:yaw " << M.Forward() << std::endl;

    // Yaw comes first because pitch and roll are measured relative to it; they take it in radians,
    // while the members hold degrees.
    SetTorsoYawAngle(M);
    const float yaw = gDegToRad(mTorsoYawAngle);
    SetTorsoPitchAngle(M, yaw);
    SetTorsoRollAngle(M, yaw);
    SetTorsoRollAngleByGyro(M);
    SetTorsoPitchAngleByGyro(M);
    SetTorsoYawAngleByGyro(M);

    log << "TorsoRollAngle:" << mTorsoRollAngle << " TorsoPitchAngle:" << mTorsoPitchAngle
        << " TorsoYawAngle: " << mTorsoYawAngle << " GyroAngularVel" << mGyroAngularVel * CYCLE_SECONDS << std::endl;
    log << "TorsoRollAngleByGyro:" << mTorsoRollAngleByGyro << " TorsoPitchAngleByGyro:" << mTorsoPitchAngleByGyro
        << " TorsoYawAngleByGyro: " << mTorsoYawAngleByGyro << std::endl;
    log << "====================================================================" << std::endl;
}

// Yaw, pitch and roll are the yaw-pitch-roll decomposition of the torso
// rotation: the heading of the torso's x axis, its elevation, and the turn
// about it.
void Self::SetTorsoYawAngle(const Matrix& M)
{
    const Vector3f x = M.Right();
    mTorsoYawAngle = gRadToDeg(gArcTan2(x.y(), x.x()));
}

void Self::SetTorsoPitchAngle(const Matrix& M, float yaw)
{
    const Vector3f x = M.Right();
    // Turning back by the yaw makes the second argument the horizontal length of the x axis, which
    // is not negative, so the pitch stays within -90 to 90 degrees. With yaw 0 and an x axis of
    // (0.87, 0, -0.5), the torso leans forward by about 30 degrees.
    mTorsoPitchAngle = gRadToDeg(gArcTan2(-x.z(), x.x() * gCos(yaw) + x.y() * gSin(yaw)));
}

void Self::SetTorsoRollAngle(const Matrix& M, float yaw)
{
    const Vector3f y = M.Up();
    const Vector3f z = M.Forward();
    // Both arguments are components along the horizontal direction at right angles to the heading,
    // where the pitch has no effect. At yaw 0 and roll r, y is (0, cos r, sin r) and z is (0, -sin
    // r, cos r), which leaves the arctangent of sin r and cos r, that is r.
    mTorsoRollAngle =
        gRadToDeg(gArcTan2(z.x() * gSin(yaw) - z.y() * gCos(yaw), y.y() * gCos(yaw) - y.x() * gSin(yaw)));
}

void Self::SetTorsoPitchAngleByGyro(const Matrix&)
{
    // Rotating forward turns the torso about its x axis with a negative
    // rate, hence the sign.
    const float turn = -mGyroAngularVel.x();
    // This matrix holds the turn of a whole second at the current rate, not that of one cycle; the
    // sum below does not use it. A rate of -50 degrees per second adds 1 degree per cycle to that
    // sum.
    torsoMatrixByGyroX = Rodrigues(mGyroAxis, gDegToRad(turn));
    logColumns(Logger()["ActionLog"], "torsoMatrixByGyroX = ", torsoMatrixByGyroX);
    // Integrated from the rate itself: the angle read back from the matrix
    // would wrap for rates beyond 180 deg/s, which a falling robot reaches.
    mTorsoPitchAngleByGyro += turn * CYCLE_SECONDS;
}

// Works in the horizontal plane only, with one case for each combination of loaded feet. A foot
// counts as loaded as soon as its force is not zero, and an unloaded foot's centre of pressure is
// ignored. With no foot loaded the answer is false, wherever the centre of mass is.
bool Self::mCoMIsStable()
{
    LogStream& log = Logger()["ActionLog"];
    log << "##################### CoM Stability justify ##################" << std::endl;
    log << "LFCENTER :" << mLFCenter.x() << "," << mLFCenter.y() << "," << mLFCenter.z() << std::endl;
    log << "RFCENTER :" << mRFCenter.x() << "," << mRFCenter.y() << "," << mRFCenter.z() << std::endl;

    const bool leftLoaded = mLFForce.Length() > 0.0f;
    const bool rightLoaded = mRFForce.Length() > 0.0f;
    const Vector2f com = mRobotCoM.xy();
    const Vector2f left = mLFCenter.xy();
    const Vector2f right = mRFCenter.xy();
    if (!leftLoaded && !rightLoaded)
    {
        log << "in the air,CoM is false" << std::endl;
        return false;
    }
    if (!leftLoaded)
    {
        const bool stable = (com - right).Length() < ONE_FOOT_STABLE;
        log << (stable ? "OnRightfoot,CoM is true" : "OnRightfoot,CoM is false") << std::endl;
        return stable;
    }
    if (!rightLoaded)
    {
        const bool stable = (com - left).Length() < ONE_FOOT_STABLE;
        log << (stable ? "On Leftfoot, CoM is true" : "On Leftfoot, CoM is false") << std::endl;
        return stable;
    }
    // Distance of the CoM from the line between the feet, measured from
    // each foot and averaged: about its distance from the feet's midpoint.
    const float halfSpan2 = (left - right).SquareLength() / 4.0f;
    // By Pythagoras, each root is the exact distance when the CoM lies straight across from the
    // midpoint. Near one foot the difference turns negative, and the lower bound of 0 keeps the
    // root defined. With the feet 0.1 m apart and the CoM over the left one, e1 is 0 and e2 about
    // 0.087, so e is about 0.043 and counts as stable.
    const float e1 = gSqrt(gMax(0.0f, (com - left).SquareLength() - halfSpan2));
    const float e2 = gSqrt(gMax(0.0f, (com - right).SquareLength() - halfSpan2));
    const float e = (e1 + e2) / 2.0f;
    const bool stable = e < TWO_FEET_STABLE;
    log << (stable ? "ON 2 feet,CoM is true" : "ON 2 feet,CoM is false") << e << std::endl;
    return stable;
}

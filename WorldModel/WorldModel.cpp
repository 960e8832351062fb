/*
 * Turns one server message into an updated picture of the game. Update() clears the last cycle's
 * percepts, has the message parsed into polar sightings, converts these to body coordinates with
 * the camera matrix and, once the own pose is settled, to field coordinates with mRobotMatrix.
 * Ball, players, roles and obstacles are then derived from the result. The stages talk through
 * shared members such as mVisionSenseMap, mRobotMatrix and mVisionOn, so their order matters. The
 * nearest-to-ball pointers own nothing: they point at the players held by mSelf, mTmm and mOpp.
 */
#include "WorldModel/WorldModel.h"

#include "Parser/Parser.h"
#include "RobotModel/Geometry.h"
#include "RobotModel/Nao.h"
#include "Utilities/Assertion.h"
#include "Utilities/Logger.h"
#include "Utilities/StaticModule.h"
#include "Utilities/XMLParser.h"
#include <iostream>

namespace
{
// Shared by getTmm and getOpp. The index counts from 0, so uniform number 7 is index 6. Taking the
// array by reference keeps its size in the type, so only a team of PLAYERS_PER_TEAM slots can be
// passed.
Player& playerAt(std::unique_ptr<Player> (&team)[PLAYERS_PER_TEAM], int i, const char* error, const char* function)
{
    if (i < 0 || i >= PLAYERS_PER_TEAM)
    {
        std::cout << error << i << std::endl;
        failAssertion("0", "WorldModel/WorldModel", __LINE__, function);
    }
    return *team[i];
}

const float CYCLE_SECONDS = 0.02f;
// The camera-chain part whose pose is the camera's.
const int CAMERA_PART = 2;
// A second teammate must be this much farther from the ball than the first.
const float SECOND_TO_BALL_MARGIN = 0.1f;
// Start value of the searches for the nearest opponent; one at this distance or beyond is not
// picked.
const float FAR_AWAY = 1000.0f;
// Used for the log and indexed by VisionLimb, so the order must follow that enum.
const char* const LIMB_NAMES[LIMB_COUNT] = {"Head", "LeftArm", "RightArm", "LeftFoot", "RightFoot"};

// Camera-frame position of a point seen at distance d, horizontal angle
// theta and vertical angle phi (degrees).
Vector3f cameraPosition(float d, float theta, float phi)
{
    // The x axis is the viewing direction, y the side of growing theta and z up: d = 2, theta =
    // 90, phi = 0 gives (0, 2, 0) apart from rounding.
    const float t = gDegToRad(gNormalizeDeg(theta));
    const float p = gDegToRad(gNormalizeDeg(phi));
    return Vector3f(d * gCos(p) * gCos(t), d * gCos(p) * gSin(t), d * gSin(p));
}

// Uniform numbers that never count as closer to the ball for the role of
// the own player: the goalkeeper and the two fixed defenders.
bool countsForRoles(int unum)
{
    return unum != 1 && unum != 8 && unum != 9;
}
}

// Members are built in the order the class declares them, not the order of this list, so
// mFieldInfo and mLocalizationSettings must stay declared ahead of the field lines and the two
// refinements that take them. The parser receives *this before the other objects exist, so its
// constructor must not use them.
WorldModel::WorldModel()
    : mParser(new Parser(*this)),
      mSelf(new Self()),
      mBall(new Ball()),
      mFieldInfo(new FieldInfo()),
      mDistinctRoles(StaticModule<XMLParser>::getInstance().getXMLValue("/Vorant/Roles/Distinct", 0).asBool()),
      mForwardsByOrder(
          StaticModule<XMLParser>::getInstance().getXMLValue("/Vorant/Roles/ForwardsByOrder", 0).asBool()),
      mLocalizationSettings(LocalizationSettings::FromConfiguration()),
      mFieldLines(*mFieldInfo),
      mTiltRefinement(mLocalizationSettings.seenPoint),
      mPoseRefinement(mFieldLines, mLocalizationSettings.seenPoint)
{
    for (int i = 0; i < PLAYERS_PER_TEAM; ++i)
    {
        mTmm[i].reset(new Player());
        // Slot i holds uniform number i + 1; the own-player test in UpdateTeamPlayers relies on
        // this when it subtracts 1.
        mTmm[i]->setUnum(i + 1);
        mOpp[i].reset(new Player());
        mOpp[i]->setUnum(i + 1);
    }
    mRoleForward1 = mTmm[0].get();
    // The own player stands in until a search has run, so these can be dereferenced at once. The
    // opponent pointers start as null instead and need a check.
    mOurTeamNearestToBall = mOurTeamSecondToBall = mPlayerNearestToBall = mSelf.get();
    // Gives every object a record from the start, with a negative distance that marks it as not
    // seen.
    for (int object = 0; object < VISION_OBJECT_COUNT; ++object)
        mVisionSenseMap[static_cast<VisionObject>(object)] = VisionSense();
    Init();
}

WorldModel::~WorldModel() = default;

// May be called again: it puts the pose matrix back to the identity and rebuilds the name table,
// but leaves the vision records and the carried pose alone.
void WorldModel::Init()
{
    mRobotMatrix = Matrix::GetIdentity();
    SetupVisionObjectMap();
}

// Fills the table by running visionObjectName over every object, so that looking up a name is the
// exact inverse of producing it and the two cannot drift apart.
void WorldModel::SetupVisionObjectMap()
{
    mVisionObjectMap.clear();
    for (int object = 0; object < VISION_OBJECT_COUNT; ++object)
        mVisionObjectMap[visionObjectName(static_cast<VisionObject>(object))] = static_cast<VisionObject>(object);
}

void WorldModel::Update(const std::string& message)
{
    LogStream& log = Logger()["ActionLog"];
    log << "############ Update Start!  #############" << std::endl;
    // Both calls must precede the parsing: the old time has to be saved before a new one is set,
    // and ResetInfo would otherwise wipe the flags and distances that the message has just
    // brought.
    ShiftInfo();
    ResetInfo();
    mParser->parseAll(message);
    UpdateCameraPose();
    CalculateVisionObjectLocalPos();
    UpdateSelf();
    UpdateBall();
    UpdateWithHearInfomation();
    // Field positions of players come from mRobotMatrix, so without a known pose the sightings are
    // not turned into any.
    if (KnowsPose())
        UpdatePlayers();
    // In a cycle without a view all distances are still at their reset value, and running this
    // would mark both opponent goal posts as unseen.
    if (mVisionOn)
        UpdateFieldInfo();
    AnalysePlayerPosition();
    updatedBetweenBallandOpp();
    LogBall();
    UpdateObstacles();
    // Runs after the roles and obstacles, so positions taken from hearing do not affect those
    // steps in this cycle.
    UseHearingWhenLost();
    CheckTimeJump();
    log << "################ Update Finished  #################" << std::endl;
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
    mVisionOn = mHearingOn = mHeardTeamMessage = false;
    // UpdateObstacles adds the areas anew in each cycle; without clearing, those of earlier cycles
    // would pile up.
    mConvexHullManager.Clear();
    mSafeConvexHullManager.Clear();
    mOurTeamNearestToBall = mPlayerNearestToBall = mSelf.get();
    // Only the distance is reset. Angles and positions stay, because UpdateFieldInfo still reads
    // the last known position of a goal post that is out of view.
    for (auto& entry : mVisionSenseMap)
        entry.second.distance = -1000.0;
    mSeenLines.clear();
    log << "### Reset" << std::endl;
}

void WorldModel::UpdateCameraPose()
{
    // The camera chain is placed by UpdateLink from this cycle's joint
    // angles; the own-body update later in the cycle runs it again with the
    // new pose.
    StaticModule<Nao>::getInstance().UpdateLink(mSelf->mToChainFrame * mRobotMatrix);
}

void WorldModel::CalculateVisionObjectLocalPos()
{
    LogStream& log = Logger()["ActionLog"];
    // Must follow UpdateCameraPose, which places the camera chain from the current joint angles;
    // the matrix of an earlier head position would shift every sighting.
    mCameraMatrix = StaticModule<Nao>::getInstance().GetRobotCameraMatrix(CAMERA_PART);
    for (auto& entry : mVisionSenseMap)
    {
        VisionSense& sense = entry.second;
        if (sense.distance < 0.0)
            continue;
        sense.cameraPos = cameraPosition(static_cast<float>(sense.distance), static_cast<float>(sense.theta),
                                         static_cast<float>(sense.phi));
        sense.localPos = mCameraMatrix * sense.cameraPos;
        const int object = entry.first;
        log << "Object:" << object << " x:" << sense.cameraPos.x() << " y:" << sense.cameraPos.y()
            << " z:" << sense.cameraPos.z() << std::endl;
        log << "Object:" << object << " x:" << sense.localPos.x() << " y:" << sense.localPos.y()
            << " z:" << sense.localPos.z() << std::endl;
        // The landmarks alternate left and right in the enum: F2L is 2, even, and counts as left,
        // while F2R is 3 and counts as right. The ball and the player limbs are left out by the
        // comparison with B.
        if (object < B)
            ++(object % 2 == 0 ? mLeftFlagCount : mRightFlagCount);
    }
    for (SeenLine& line : mSeenLines)
        for (int end = 0; end < 2; ++end)
        {
            // The vector holds distance, theta and phi in its x, y and z. The ends take the same
            // two steps as the objects above, so lines and landmarks end up in one body frame.
            const Vector3f& polar = line.polar[end];
            line.localPos[end] = mCameraMatrix * cameraPosition(polar.x(), polar.y(), polar.z());
        }
    log << std::string(50, '*') << std::endl;
}

void WorldModel::UpdateSelf()
{
    LogStream& log = Logger()["ActionLog"];
    log << "### UpdateSelf" << std::endl;
    // The own motion is applied first, so that Localize compares the view with a pose moved on to
    // this cycle. Without a view the carried pose stands and mCanLocalize keeps its last value.
    CarryPose();
    if (mVisionOn)
        mCanLocalize = Localize();
    // Comes after both steps, so mSelf gets the final matrix of this cycle, whether it was only
    // carried or also corrected by the view.
    mSelf->UpdateRobotMatrix(mRobotMatrix);
    log << "Time: " << mFieldInfo->mGameTime << std::endl;
    log << (mCanLocalize ? "***********I Can Localize!************"
                         : "***********No Enough Data! Can't Localize!************")
        << std::endl;
    mSelf->renew();
}

void WorldModel::UpdateBall()
{
    LogStream& log = Logger()["ActionLog"];
    log << "### UpdateBall" << std::endl;
    // For an unseen ball this record holds a negative distance but the body position of the last
    // sighting. Both are passed on as they are, while the field position is set only from a real
    // sighting with a known pose.
    const VisionSense& sense = mVisionSenseMap[B];
    mBall->SetBallDistance(sense.distance);
    mBall->SetBallTheta(gNormalizeDeg(sense.theta));
    mBall->SetBallPhi(gNormalizeDeg(sense.phi));
    log << "mBall->GetBallDistance(): " << mBall->GetBallDistance() << std::endl;
    mBall->SetBallLocalPos(sense.localPos);
    if (KnowsPose() && sense.distance > 0.0)
        mBall->setPos(mRobotMatrix * sense.localPos);
    mBall->renew();
    // Updated only with a view, so between views SeeBall() still gives the last view's answer
    // although the distance has been reset.
    if (mVisionOn)
        mSeeBall = sense.distance > 0.0;
}

void WorldModel::UpdatePlayers()
{
    // Runs before the limbs are stored below, and only with a fresh view: a cycle without one
    // holds no sightings and so tells nothing about who is still visible.
    if (mVisionOn)
        for (int i = 0; i < PLAYERS_PER_TEAM; ++i)
        {
            mTmm[i]->BlindEye();
            mOpp[i]->BlindEye();
        }
    const std::string& ourTeam = mFieldInfo->mOurTeamName;
    if (mSelf->GetName() == "<unnamed>")
        mSelf->setName(ourTeam);
    UpdateTeamPlayers(TEAMMATE1HEAD, mTmm, ourTeam, "mTmm");
    UpdateTeamPlayers(OPPONENT1HEAD, mOpp, mFieldInfo->mOppTeamName, "mOpp");
}

void WorldModel::UpdateTeamPlayers(VisionObject firstHead, std::unique_ptr<Player> (&team)[PLAYERS_PER_TEAM],
                                   const std::string& teamName, const char* teamLabel)
{
    LogStream& log = Logger()["ActionLog"];
    // Compares the addresses of the arrays, so this is true exactly when the caller passed mTmm
    // itself.
    const bool ownTeam = &team == &mTmm;
    for (int object = firstHead; object < firstHead + PLAYERS_PER_TEAM * LIMB_COUNT; ++object)
    {
        const VisionSense& sense = mVisionSenseMap[static_cast<VisionObject>(object)];
        if (sense.distance < 0.0)
            continue;
        // Undoes the object layout: object 82 with firstHead 64 has offset 18, so i = 18 / 5 = 3,
        // uniform number 4, and limb = 18 % 5 = 3, LEFTFOOT.
        const int i = (object - firstHead) / LIMB_COUNT;
        const int limb = (object - firstHead) % LIMB_COUNT;
        log << "i: " << object << " index: " << i << " limb: " << limb << std::endl;
        const Vector3f global = mRobotMatrix * sense.localPos;
        if (ownTeam && i == mSelf->GetUnum() - 1)
        {
            // The own arms (and feet) as the own camera sees them.
            log << "WorldModel::UpdatePlayers-->my uninum = " << mSelf->GetUnum() << std::endl;
            // A sighting of the own head is dropped; the other four limbs go to mSelf, and the own
            // player's slot in mTmm is not written here.
            if (limb == HEAD)
                continue;
            UpdatePlayerLimb(*mSelf, limb, sense.localPos, global);
            log << "WorldModel::UpdatePlayers-->Self pos = " << LIMB_NAMES[limb] << "(Local) = " << sense.localPos
                << " " << LIMB_NAMES[limb] << "(Globle) = " << global << std::endl;
            continue;
        }
        Player& player = *team[i];
        if (player.GetName() == "<unnamed>")
            player.setName(teamName);
        UpdatePlayerLimb(player, limb, sense.localPos, global);
        log << "WorldModel::UpdatePlayers-->" << teamLabel << "[" << i << "] pos = "
            << " " << LIMB_NAMES[limb] << "(Local) = " << sense.localPos << " " << LIMB_NAMES[limb]
            << "(Globle) = " << global << std::endl;
    }
}

void WorldModel::UpdatePlayerLimb(Player& player, int limb, const Vector3f& local, const Vector3f& global)
{
    switch (limb)
    {
    case HEAD:
        player.SetHead(local, global);
        break;
    case LEFTARM:
        player.SetLeftArm(local, global);
        break;
    case RIGHTARM:
        player.SetRightArm(local, global);
        break;
    case LEFTFOOT:
        player.SetLeftFoot(local, global);
        break;
    // UpdateTeamPlayers passes a remainder by LIMB_COUNT, 0 to 4, so what arrives here from it is
    // RIGHTFOOT.
    default:
        player.SetRightFoot(local, global);
        break;
    }
}

// Searches the own team for the nearest player, then for the second, then the opponents. The own
// player is the first candidate in both team searches, so those two results are not null, and a
// teammate at exactly the same distance does not replace him.
void WorldModel::UpdateNearestToBall()
{
    LogStream& log = Logger()["ActionLog"];
    const Ball& ball = *mBall;
    const float ownDistance = PlanarDistance(mSelf->mPos, ball.mPos);
    mOurTeamNearestToBall = mOurTeamSecondToBall = mSelf.get();
    float best = ownDistance;
    mTeammatesCloserToBall = 0;
    for (const auto& mate : mTmm)
    {
        if (!IsOtherValidTeammate(*mate))
            continue;
        const float distance = PlanarDistance(mate->mPos, ball.mPos);
        if (distance < best)
        {
            mOurTeamNearestToBall = mate.get();
            best = distance;
        }
        // Compared with the own distance, not with the best so far, so the count does not depend
        // on the order of the loop. With the own player at 5 m and role-taking mates at 2, 3 and 6
        // m it becomes 2.
        if (distance < ownDistance && countsForRoles(mate->GetUnum()))
            ++mTeammatesCloserToBall;
    }
    log << "mOurTeamNearestToBall: " << mOurTeamNearestToBall << "\t" << mOurTeamNearestToBall->GetUnum()
        << std::endl;

    // Needs the final best, hence a second loop. With the own player at 5 m and mates at 2, 2.05
    // and 3 m, best is 2, the mate at 2.05 falls within the margin and the one at 3 is chosen. If
    // the own player is nearest himself, no distance can pass both tests and both pointers stay on
    // him.
    float second = ownDistance;
    for (const auto& mate : mTmm)
    {
        if (!IsOtherValidTeammate(*mate))
            continue;
        const float distance = PlanarDistance(mate->mPos, ball.mPos);
        if (best + SECOND_TO_BALL_MARGIN < distance && distance < second)
        {
            mOurTeamSecondToBall = mate.get();
            second = distance;
        }
    }
    log << "mOurTeamSecondToBall: " << mOurTeamSecondToBall << "\t" << mOurTeamSecondToBall->GetUnum()
        << std::endl;

    float nearestOpp = FAR_AWAY;
    float nearestToGoal = FAR_AWAY;
    // Only an opponent found in this cycle can be nearer than the own team:
    // the previous one may be gone, and before any there is none at all.
    Player* oppNearestNow = nullptr;
    for (const auto& opp : mOpp)
    {
        if (!opp->isValid())
            continue;
        const float distance = PlanarDistance(opp->mPos, ball.mPos);
        if (distance < nearestOpp)
        {
            mOppTeamNearestToBall = oppNearestNow = opp.get();
            nearestOpp = distance;
        }
        // Goal centre and head are both in body coordinates, so this distance does not depend on
        // the own field pose. The search shares the loop but is independent of the one for the
        // ball, and may pick another opponent.
        const float toGoal = (mFieldInfo->mOppGoalCenterLocal - opp->GetHeadLocalPosition()).Length();
        if (toGoal < nearestToGoal)
        {
            mOppTeamNearestToGoalie = opp.get();
            nearestToGoal = toGoal;
        }
    }
    if (mOppTeamNearestToBall != nullptr)
        log << "mOppTeamNearestToBall: " << mOppTeamNearestToBall << "\t" << mOppTeamNearestToBall->GetUnum()
            << std::endl;
    if (mOppTeamNearestToGoalie != nullptr)
        log << "mOppTeamNearestToGoalie: " << mOppTeamNearestToGoalie << "\t"
            << mOppTeamNearestToGoalie->GetUnum() << std::endl;
    // A tie goes to the opponent: with both at 2 m the ball counts as his. With no valid opponent
    // in this cycle the own team's nearest is taken, even if mOppTeamNearestToBall still points at
    // an earlier one.
    mPlayerNearestToBall = oppNearestNow != nullptr && nearestOpp <= best ? oppNearestNow : mOurTeamNearestToBall;
}

void WorldModel::LogBall()
{
    LogStream& log = Logger()["ActionLog"];
    if (!SeeBall())
    {
        log << "I Can't See The Ball!" << std::endl;
        return;
    }
    log << "### Ball Info" << std::endl;
    log << "Ball Pos: " << mBall->mPos << std::endl;
    log << "The Nearest Player To Ball : ";
    if (mPlayerNearestToBall != nullptr)
        log << mPlayerNearestToBall->GetUnum();
    else
        log << "none";
    log << std::endl;
    log << "Ball's vel: " << mBall->mVel << std::endl;
}

void WorldModel::UpdateObstacles()
{
    LogStream& log = Logger()["ActionLog"];
    // The ball goes into the safe set only, so an obstacle test against mConvexHullManager does
    // not meet the ball through this method.
    mSafeConvexHullManager.AddArea(mBall->mArea);
    for (int i = 0; i < PLAYERS_PER_TEAM; ++i)
    {
        log << "### TeamMate Info" << std::endl;
        for (Player* player : {mTmm[i].get(), mOpp[i].get()})
        {
            if (!player->isValid())
                continue;
            // Called before the two areas are read, so that they are taken after the player's own
            // update.
            player->renew();
            mConvexHullManager.AddArea(player->mArea);
            mSafeConvexHullManager.AddArea(player->mSafeArea);
            log << "TeamMate " << player->GetUnum() << " State: " << player->GetState() << std::endl;
        }
    }
    if (!mVisionOn)
        return;
    mConvexHullManager.MergeConvexHull();
    mSafeConvexHullManager.MergeConvexHull();
    const auto& hulls = mSafeConvexHullManager.GetConvexHull();
    for (std::size_t index = 0; index < hulls.size(); ++index)
    {
        log << "ConvexHull No." << index << std::endl;
        for (const Vector3f& point : hulls[index])
            log << point << std::endl;
    }
}

void WorldModel::UseHearingWhenLost()
{
    // A known pose takes precedence over hearing, and without the ball in the latest view nothing
    // is replaced. mRobotMatrix is not touched: only the yaw and the two positions change.
    if (KnowsPose() || !SeeBall())
        return;
    LogStream& log = Logger()["ActionLog"];
    log << "### Using Hearing Infomation!" << std::endl;
    mSelf->mTorsoYawAngle = mSelf->mTorsoYawAngleByHear;
    mSelf->mPos = mSelf->mHearPos;
    mBall->mPos = mBall->mHearPos;
    log << "Time: " << mFieldInfo->mGameTime << "\tTorsoYawAngle:" << mSelf->GetTorsoYawAngle() << std::endl;
    log << "Selfpos: " << mSelf->mPos << "\tBallpos: " << mBall->mPos << std::endl;
}

void WorldModel::CheckTimeJump() const
{
    // Only reports, changing nothing. A step from 1.02 to 1.04 leaves a remainder near 0, while
    // 1.02 to 1.06 leaves 0.02 and is printed; the tolerance of 0.001 absorbs float rounding.
    // Times up to 1 second are not checked.
    if (mMySimTime > 1.0f && gAbs(mMySimTime - mLastSimTime - CYCLE_SECONDS) > 0.001f)
        std::cerr << "(Time Jump) " << mLastSimTime << " " << mMySimTime << std::endl;
}

VisionObject WorldModel::setVisionObjectMap(const std::string& name)
{
    // Uses find, because operator[] would add each unknown name to the table as a new entry.
    const auto it = mVisionObjectMap.find(name);
    if (it != mVisionObjectMap.end())
        return it->second;
    Logger()["ParserLog"] << "[WorldModel] unknown object name: " << name << std::endl;
    return VO_UNKNOWN;
}

void WorldModel::setVisionSenseMap(VisionObject object, float distance, float theta, float phi)
{
    // Lets a caller pass on the result of setVisionObjectMap unchecked. Without this test
    // VO_UNKNOWN would create a record of its own, which the loops over the map would then treat
    // as a landmark, being less than B.
    if (!isVisionObject(object))
        return;
    VisionSense& sense = mVisionSenseMap[object];
    sense.distance = distance;
    sense.theta = theta;
    sense.phi = phi;
}

bool WorldModel::addSeenLine(const Vector3f& begin, const Vector3f& end)
{
    // A view shows each field line once; more would only slow the fit.
    if (mSeenLines.size() >= mFieldLines.GetLines().size())
        return false;
    // Only the polar ends are stored here; CalculateVisionObjectLocalPos fills localPos once the
    // camera matrix of this cycle is known.
    SeenLine line;
    line.polar[0] = begin;
    line.polar[1] = end;
    mSeenLines.push_back(line);
    return true;
}

// Starts from blank records, so current sightings and last known positions are lost. The field
// info must be able to give the landmark positions by the time this is called, since they are
// copied here once.
void WorldModel::SetupVisionSenseMap()
{
    mVisionSenseMap.clear();
    for (int object = 0; object < VISION_OBJECT_COUNT; ++object)
    {
        VisionSense& sense = mVisionSenseMap[static_cast<VisionObject>(object)];
        if (object < B)
            sense.globalPos = mFieldInfo->landmarkPosition(object);
    }
    mLandmarksKnown = true;
}

void WorldModel::setHearInfo(HearInfo& info)
{
    const TTeamIndex side = mFieldInfo->mTeamIndex;
    LogStream& log = Logger()["ActionLog"];
    // The speaker's team, when the server names it, decides before the text.
    const bool ownTeam = info.team.empty() || info.team == mFieldInfo->mOurTeamName;
    // The first character names the side the speaker plays on. For an empty text the null
    // character matches neither letter, so the message is refused.
    const char first = info.message.empty() ? '\0' : info.message[0];
    // Both tests must pass: an 'l' message is kept while playing on the left and refused on the
    // right. If the server gives no team name, the letter alone decides.
    if (ownTeam && ((first == 'l' && side == TI_LEFT) || (first == 'r' && side == TI_RIGHT)))
    {
        mHearInfo = info;
        mHeardTeamMessage = true;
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
    // Takes the midpoint of the two records, whether or not both posts are in view; an unseen post
    // enters with its last known body position. Posts at (10, 1, 0) and (10, -1, 0) give (10, 0,
    // 0).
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

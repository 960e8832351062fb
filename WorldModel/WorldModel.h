#ifndef WORLDMODEL_WORLDMODEL_H
#define WORLDMODEL_WORLDMODEL_H

#include "Math/Matrix.h"
#include "Parser/HearInfo.h"
#include "WorldModel/Ball.h"
#include "WorldModel/ConvexHullManager.h"
#include "WorldModel/FieldInfo.h"
#include "WorldModel/FieldLines.h"
#include "WorldModel/LegOdometry.h"
#include "WorldModel/LocalizationSettings.h"
#include "WorldModel/Player.h"
#include "WorldModel/Pose2D.h"
#include "WorldModel/PoseFilter.h"
#include "WorldModel/PoseRefinement.h"
#include "WorldModel/SeenLine.h"
#include "WorldModel/TiltRefinement.h"
#include "WorldModel/Self.h"
#include "WorldModel/VisionObject.h"
#include "WorldModel/VisionSense.h"
#include <map>
#include <memory>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

class Parser;

// Everything the agent knows about the world: the own player, ball, field
// info, teammates and opponents, this cycle's vision and hearing, the own
// pose on the field and the obstacle hulls. Update() brings it all up to
// date from one server message.
class WorldModel
{
public:
    WorldModel();
    ~WorldModel();
    WorldModel(const WorldModel&) = delete;
    WorldModel& operator=(const WorldModel&) = delete;

    void Init();
    // Parses one server message and updates every object from it.
    void Update(const std::string& message);
    // Goal posts seen in this cycle, in body coordinates, into the field info.
    void UpdateFieldInfo();

    // Own torso pose from this cycle's view: the closed form from the first
    // three landmarks seen (or, failing that, two landmarks or the carried
    // pose) refined over every landmark and field line seen, then fused
    // with the carried pose. False (pose left as carried) when the view
    // does not fix the pose or contradicts it.
    bool Localize();
    // Landmarks not all on one goal line.
    Matrix LocalizeWithThreeFlagsTriangle(VisionObject flag1, VisionObject flag2, VisionObject flag3);
    // Three landmarks on one goal line.
    Matrix LocalizeWithThreeFlagsLine(VisionObject flag1, VisionObject flag2, VisionObject flag3);

    // Nearest-to-ball search, then the role of the own player.
    void AnalysePlayerPosition();
    // Records the distance between the ball and the opponent nearest to it.
    void updatedBetweenBallandOpp();
    // The goalkeeper's choice of the two forwards.
    void RoleAssignment_forward1();
    void RoleAssignment_forward2();
    // Whether the best-placed other teammate is about as well placed as the
    // own player (sets mCanHitout).
    void IsCanHitout();
    // Has the opponent nearest to the ball just shot towards the own goal?
    bool Oppshooting();
    // Is the opponent nearest to the ball controlling it?
    bool Oppreadyforshoot();

    // Written by the parser.
    void VisionOn() { mVisionOn = true; }
    void HearingOn() { mHearingOn = true; }
    void setMySimTime(float time) { mMySimTime = time; }
    // The object of a seen name, or VO_UNKNOWN (reported to "ParserLog").
    VisionObject setVisionObjectMap(const std::string& name);
    void setVisionSenseMap(VisionObject object, float distance, float theta, float phi);
    // One seen field line, its ends as (distance, theta, phi); false when
    // the view already holds more lines than a field has.
    bool addSeenLine(const Vector3f& begin, const Vector3f& end);
    void SetupVisionSenseMap();
    // Keeps a message of the own team as the last heard report.
    void setHearInfo(HearInfo& info);

    Self* getSelf() { return mSelf.get(); }
    Ball* getBall() { return mBall.get(); }
    FieldInfo* getFieldInfo() { return mFieldInfo.get(); }
    Player& getTmm(int i);
    Player& getOpp(int i);
    float getMySimTime() const { return mMySimTime; }
    bool SeeBall() const { return mSeeBall; }
    // This cycle's view gave a pose (kept through the cycles without one).
    bool CanLocalize() const { return mCanLocalize; }
    // The pose carried from view to view by the own motion is known well
    // enough to place things on the field: use it (through getSelf() or
    // getCarriedPose()) in the cycles between views.
    bool KnowsPose() const;
    const Pose2D& getCarriedPose() const { return mPoseFilter.GetPose(); }
    const std::vector<SeenLine>& getSeenLines() const { return mSeenLines; }
    bool getVisionState() const { return mVisionOn; }
    bool getHearingState() const { return mHearingOn; }
    VisionSense& getVisionSense(VisionObject object) { return mVisionSenseMap[object]; }
    const HearInfo& getHearInfo() const { return mHearInfo; }
    Player* getOurTeamNearestToBall() { return mOurTeamNearestToBall; }
    Player* getOurTeamSecondToBall() { return mOurTeamSecondToBall; }
    Player* getOppTeamNearestToBall() { return mOppTeamNearestToBall; }
    Player* getPlayerNearestToBall() { return mPlayerNearestToBall; }
    Player* getmOppTeamNearestToGoalie() { return mOppTeamNearestToGoalie; }
    bool getHitout() const { return mCanHitout; }
    ConvexHullManager& getConvexHullManager() { return mConvexHullManager; }
    ConvexHullManager& getSafeConvexHullManager() { return mSafeConvexHullManager; }

    bool mPrepareMode = false;
    std::unique_ptr<Parser> mParser;
    std::unique_ptr<Self> mSelf;
    std::unique_ptr<Ball> mBall;
    std::unique_ptr<FieldInfo> mFieldInfo;
    HearInfo mHearInfo;
    Player* mOurTeamNearestToBall = nullptr;
    Player* mOurTeamSecondToBall = nullptr;
    Player* mOppTeamNearestToBall = nullptr;
    Player* mOppTeamNearestToGoalie = nullptr;
    Player* mPlayerNearestToBall = nullptr;
    Player* mRoleForward1 = nullptr;
    Player* mRoleForward2 = nullptr;
    std::unique_ptr<Player> mTmm[PLAYERS_PER_TEAM];
    std::unique_ptr<Player> mOpp[PLAYERS_PER_TEAM];
    std::map<VisionObject, VisionSense> mVisionSenseMap;
    std::unordered_map<std::string, VisionObject> mVisionObjectMap;
    float mMySimTime = 0.0f;
    float mLastSimTime = 0.0f;
    Matrix mRobotMatrix;
    // Camera pose in body coordinates in this cycle.
    Matrix mCameraMatrix;
    int mLeftFlagCount = 0;
    int mRightFlagCount = 0;
    int mHearCycles = 0;
    bool mVisionOn = false;
    bool mHearingOn = false;
    bool mCanLocalize = false;
    bool mSeeBall = false;
    bool mCanHitout = false;
    // The landmarks' field positions are in the vision records.
    bool mLandmarksKnown = false;
    ConvexHullManager mConvexHullManager;
    ConvexHullManager mSafeConvexHullManager;
    // Distance between the ball and the opponent nearest to it over the
    // last 20 cycles in which that opponent was known, newest last.
    std::deque<double> mBallOppDistances;
    // Valid teammates other than the own player and uniform numbers 1, 8
    // and 9 that are nearer to the ball than the own player.
    int mTeammatesCloserToBall = 0;
    // Roles by the order from the ball among the players that take them
    // that way, one player each, instead of by the closer count (several
    // players with one count took one role and walked into each other).
    bool mDistinctRoles = false;
    // The forwards too by the order from the ball, as when no report of
    // the goalkeeper is heard: the team's nearest is the first forward,
    // not the number the report names.
    bool mForwardsByOrder = false;
    // An own-team message was accepted in this cycle.
    bool mHeardTeamMessage = false;
    std::vector<SeenLine> mSeenLines;
    LocalizationSettings mLocalizationSettings;
    FieldLines mFieldLines;
    TiltRefinement mTiltRefinement;
    PoseRefinement mPoseRefinement;
    PoseFilter mPoseFilter;
    LegOdometry mLegOdometry;
    // Views in a row that contradicted the carried pose.
    int mContradictingViews = 0;

private:
    void SetupVisionObjectMap();
    void ShiftInfo();
    void ResetInfo();
    // Robot model takes this cycle's joint percepts, so that the camera
    // pose used for this cycle's vision is the current one.
    void UpdateCameraPose();
    void CalculateVisionObjectLocalPos();
    // Moves mRobotMatrix and the pose filter on by this cycle's own motion:
    // the gyro turns the torso, the feet move it.
    void CarryPose();
    void UpdateSelf();
    // The closed form from three landmarks: the triangle or the line method.
    Matrix LocalizeClosedForm(const VisionObject (&flags)[3]);
    // Torso tilt (pitch and roll as a rotation) and height fitted to the
    // heights of the seen points, from the guess of the torso pose `guess`.
    Matrix LevelView(const Matrix& guess, float& height);
    // Planar pose that fits the seen landmarks best, levelled by `tilt`;
    // false with fewer than two landmarks.
    bool LandmarkPose(const Matrix& tilt, Pose2D& pose);
    // Refines the planar pose from `start` with what the view shows,
    // levelled by `tilt`.
    bool RefineView(const Pose2D& start, const Matrix& tilt);
    // Covariance that the own motion of one cycle adds to the carried pose.
    Eigen::Matrix3d MotionNoise(const Vector3f& move, float turn, bool supported) const;
    void UpdateBall();
    void UpdateWithHearInfomation();
    void UpdatePlayers();
    // The seen limbs of one team's players (vision objects from firstHead on,
    // LIMB_COUNT a player); an unnamed player takes teamName. Seen in the
    // own team, the own player updates mSelf instead.
    void UpdateTeamPlayers(VisionObject firstHead, std::unique_ptr<Player> (&team)[PLAYERS_PER_TEAM],
                           const std::string& teamName, const char* teamLabel);
    void UpdatePlayerLimb(Player& player, int limb, const Vector3f& local, const Vector3f& global);
    void UpdateNearestToBall();
    void LogBall();
    void UpdateObstacles();
    void UseHearingWhenLost();
    void CheckTimeJump() const;

    struct RoleChoice
    {
        int role;
        // Named as a forward by the heard report.
        bool named;
    };
    RoleChoice ChooseRole();
    // Valid teammates nearer to the ball than the own player among those
    // that take their role by that order: all but the own player, the
    // goalkeeper, the two guard numbers from firstGuard on and the forwards
    // named (-1 for none).
    int RolePlayersCloserToBall(int firstGuard, int forward1, int forward2) const;
    // Cost of `player` reaching the ball lined up towards the opponent goal.
    float PathCost(Player& player);
    bool IsOtherValidTeammate(const Player& mate) const;
    double BallOppDistanceMean() const;
};

#endif

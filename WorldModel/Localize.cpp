#include "WorldModel/WorldModel.h"

#include "RobotModel/Geometry.h"
#include "Utilities/Assertion.h"
#include "Utilities/Logger.h"
#include <utility>

// Self-localization. The closed form from three seen landmarks (the seen
// distances give the position by trilateration, the body-relative landmark
// vectors the orientation) starts a least-squares fit over everything the
// view shows; the result M maps body to field coordinates.

namespace
{
const int LANDMARKS_NEEDED = 3;
// Views in a row, each fixing the pose by itself, that contradict the
// carried pose and so show that the robot has been moved.
const int CONTRADICTIONS_TO_MOVE = 2;
// Seen lines off every field line that make a carried pose wrong.
const int STRAY_LINES = 2;
const float SAME_LINE = 1e-5f;
const float DEGENERATE = 0.001f;
// Highest the camera gets above the ground: the head of a standing robot.
const float MAX_CAMERA_HEIGHT = 0.6f;

// The matrix with the columns a, b, c and no translation.
Matrix columns(const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    return Matrix(a.x(), b.x(), c.x(), 0.0f, a.y(), b.y(), c.y(), 0.0f, a.z(), b.z(), c.z(), 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
}

// Orthonormal frame (as columns) of the direction a and the plane of a and b.
Matrix triad(const Vector3f& a, const Vector3f& b)
{
    const Vector3f first = a.Normalized();
    const Vector3f second = a.Cross(b).Normalized();
    return columns(first, second, first.Cross(second));
}

double square(double v)
{
    return v * v;
}

float square(float v)
{
    return v * v;
}

float signum(float v)
{
    return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f);
}

// Pitch and roll (radians) of the torso pose M, taken as the own body state
// takes them (M = yaw, then pitch, then roll); they hold even where the
// closed form's matrix, fitted to three noisy landmarks, is not quite a
// rotation.
void pitchAndRoll(const Matrix& M, float& pitch, float& roll)
{
    const float yaw = headingOf(M);
    const float c = gCos(yaw);
    const float s = gSin(yaw);
    const Vector3f x = M.Right();
    const Vector3f y = M.Up();
    const Vector3f z = M.Forward();
    pitch = gArcTan2(-x.z(), x.x() * c + x.y() * s);
    roll = gArcTan2(z.x() * s - z.y() * c, y.y() * c - y.x() * s);
}

void logLandmarks(LogStream& log, const VisionSense& vs1, const VisionSense& vs2, const VisionSense& vs3,
                  const char* separator2, const char* separator3)
{
    log << "vs1: " << vs1.globalPos << separator2 << "vs2: " << vs2.globalPos << separator3 << "vs3: " << vs3.globalPos
        << std::endl;
    log << "vs1.distance: " << vs1.distance << separator2 << "vs2.distance: " << vs2.distance << separator3
        << "vs3.distance: " << vs3.distance << std::endl;
}
}

bool WorldModel::Localize()
{
    LogStream& log = Logger()["ActionLog"];
    VisionObject flags[LANDMARKS_NEEDED];
    int count = 0;
    for (int object = F1L; object <= G2R; ++object)
    {
        const VisionSense& sense = mVisionSenseMap[static_cast<VisionObject>(object)];
        if (sense.distance < 0.0)
            continue;
        if (count < LANDMARKS_NEEDED)
        {
            flags[count] = static_cast<VisionObject>(object);
            log << "flag[" << count << "]" << "=" << object << ": " << sense.globalPos << "\t" << sense.localPos
                << std::endl;
        }
        ++count;
    }
    // Before the game state told the side, the records hold no landmark
    // positions to localize against.
    if (!mLandmarksKnown)
        return false;

    // The closed form where three landmarks allow it, else the carried pose,
    // gives the first guess of the torso tilt and height and of the planar
    // pose; the fits over everything seen then take over.
    const Matrix carried = mRobotMatrix;
    Matrix closedForm = carried;
    if (count >= LANDMARKS_NEEDED)
        closedForm = LocalizeClosedForm(flags);
    float height = 0.0f;
    const Matrix tilt = LevelView(closedForm, height);
    bool refined = count >= LANDMARKS_NEEDED && RefineView(Pose2D::Of(closedForm), tilt);
    Pose2D start;
    if (!refined && LandmarkPose(tilt, start))
        refined = RefineView(start, tilt);
    if (!refined && mPoseFilter.IsInitialised())
        refined = RefineView(mPoseFilter.GetPose(), tilt);
    if (!refined)
    {
        log << "WorldModel::Localize-->the view does not fix the pose" << std::endl;
        // Lines where the carried pose has none: the robot is elsewhere
        // (moved while it could not see where to).
        if (mPoseFilter.IsInitialised() && mPoseRefinement.CountStrayLines(mPoseFilter.GetPose()) >= STRAY_LINES)
        {
            log << "WorldModel::Localize-->the view contradicts the carried pose: pose lost" << std::endl;
            mPoseFilter.Clear();
        }
        return false;
    }

    const Pose2D& measured = mPoseRefinement.GetPose();
    const LocalizationSettings& settings = mLocalizationSettings;
    Eigen::Matrix3d covariance = mPoseRefinement.GetCovariance();
    covariance.diagonal() += Eigen::Vector3d(square(settings.viewPosition), square(settings.viewPosition),
                                             square(settings.viewHeading));
    log << "WorldModel::Localize-->view: " << measured.position << " " << gRadToDeg(measured.heading)
        << " landmarks: " << mPoseRefinement.GetLandmarkCount() << " lines: " << mPoseRefinement.GetMatchedLines()
        << std::endl;
    if (!mPoseFilter.IsInitialised())
        mPoseFilter.Reset(measured, covariance);
    else if (!mPoseFilter.Update(measured, covariance))
    {
        // Two landmarks fix the pose without the carried one: when two
        // such views in a row contradict the carried pose, the robot has
        // been moved (beamed, pushed, fallen). A view that needed the
        // carried pose to start from is the one in doubt.
        const bool anchored = mPoseRefinement.GetLandmarkCount() >= 2;
        if (!anchored || ++mContradictingViews < CONTRADICTIONS_TO_MOVE)
        {
            log << "WorldModel::Localize-->the view contradicts the carried pose" << std::endl;
            return false;
        }
        log << "WorldModel::Localize-->the robot has been moved" << std::endl;
        mPoseFilter.Reset(measured, covariance);
    }
    mContradictingViews = 0;

    const Pose2D& pose = mPoseFilter.GetPose();
    mRobotMatrix = Matrix::GetRotationZ(pose.heading) * tilt;
    mRobotMatrix.SetPos(Vector3f(pose.position.x(), pose.position.y(), height));
    log << "WorldModel::UpdateSelf-->Self = " << mRobotMatrix.Right() << " " << mRobotMatrix.Up() << " "
        << mRobotMatrix.Forward() << " " << mRobotMatrix.Pos() << std::endl;
    return true;
}

Matrix WorldModel::LocalizeClosedForm(const VisionObject (&flags)[3])
{
    LogStream& log = Logger()["ActionLog"];
    const Vector3f& g0 = mVisionSenseMap[flags[0]].globalPos;
    const Vector3f& g1 = mVisionSenseMap[flags[1]].globalPos;
    const Vector3f& g2 = mVisionSenseMap[flags[2]].globalPos;
    if (gAbs(g0.x() - g1.x()) < SAME_LINE && gAbs(g1.x() - g2.x()) < SAME_LINE && gAbs(g0.x() - g2.x()) < SAME_LINE)
    {
        log << "LocalizeWithThreeFlagsLine" << std::endl;
        log << "coordinate[0] = " << g0 << std::endl;
        log << "coordinate[1] = " << g1 << std::endl;
        log << "coordinate[2] = " << g2 << std::endl;
        return LocalizeWithThreeFlagsLine(flags[0], flags[1], flags[2]);
    }
    log << "LocalizeWithThreeFlagsTriangle" << std::endl;
    return LocalizeWithThreeFlagsTriangle(flags[0], flags[1], flags[2]);
}

bool WorldModel::LandmarkPose(const Matrix& tilt, Pose2D& pose)
{
    // The heading that best turns the seen landmarks (about their weighted
    // centre) onto their field positions, then the position that puts the
    // centres onto each other: the least-squares fit of the landmarks
    // alone, in closed form.
    float weights = 0.0f;
    Vector2f seenCentre;
    Vector2f fieldCentre;
    for (int object = F1L; object <= G2R; ++object)
    {
        const VisionSense& sense = mVisionSenseMap[static_cast<VisionObject>(object)];
        if (sense.distance < 0.0)
            continue;
        const float weight = 1.0f / square(mLocalizationSettings.seenPoint.Sigma(static_cast<float>(sense.distance)));
        weights += weight;
        seenCentre += tilt.Rotate(sense.localPos).xy() * weight;
        fieldCentre += sense.globalPos.xy() * weight;
    }
    if (weights <= 0.0f)
        return false;
    seenCentre /= weights;
    fieldCentre /= weights;
    float dot = 0.0f;
    float cross = 0.0f;
    int count = 0;
    for (int object = F1L; object <= G2R; ++object)
    {
        const VisionSense& sense = mVisionSenseMap[static_cast<VisionObject>(object)];
        if (sense.distance < 0.0)
            continue;
        const float weight = 1.0f / square(mLocalizationSettings.seenPoint.Sigma(static_cast<float>(sense.distance)));
        const Vector2f seen = tilt.Rotate(sense.localPos).xy() - seenCentre;
        const Vector2f field = sense.globalPos.xy() - fieldCentre;
        dot += weight * seen.Dot(field);
        cross += weight * (seen.x() * field.y() - seen.y() * field.x());
        ++count;
    }
    if (count < 2)
        return false;
    pose.heading = gArcTan2(cross, dot);
    pose.position = fieldCentre - Pose2D(Vector2f(), pose.heading).Rotate(seenCentre);
    return true;
}

bool WorldModel::RefineView(const Pose2D& start, const Matrix& tilt)
{
    mPoseRefinement.Clear();
    for (int object = F1L; object <= G2R; ++object)
    {
        const VisionSense& sense = mVisionSenseMap[static_cast<VisionObject>(object)];
        if (sense.distance >= 0.0)
            mPoseRefinement.AddLandmark(sense.globalPos.xy(), tilt.Rotate(sense.localPos).xy(),
                                        static_cast<float>(sense.distance));
    }
    for (const SeenLine& line : mSeenLines)
        mPoseRefinement.AddLine(tilt.Rotate(line.localPos[0]).xy(), line.polar[0].x(),
                                tilt.Rotate(line.localPos[1]).xy(), line.polar[1].x());
    return mPoseRefinement.Refine(start);
}

Matrix WorldModel::LevelView(const Matrix& guess, float& height)
{
    // Landmarks at their heights, line ends on the ground.
    mTiltRefinement.Clear();
    for (int object = F1L; object <= G2R; ++object)
    {
        const VisionSense& sense = mVisionSenseMap[static_cast<VisionObject>(object)];
        if (sense.distance >= 0.0)
            mTiltRefinement.AddPoint(sense.localPos, sense.globalPos.z(), static_cast<float>(sense.distance));
    }
    for (const SeenLine& line : mSeenLines)
        for (int end = 0; end < 2; ++end)
            mTiltRefinement.AddPoint(line.localPos[end], 0.0f, line.polar[end].x());
    float pitch = 0.0f;
    float roll = 0.0f;
    pitchAndRoll(guess, pitch, roll);
    mTiltRefinement.Refine(pitch, roll, guess.Pos().z());
    height = mTiltRefinement.GetHeight();
    return mTiltRefinement.GetTilt();
}

Matrix WorldModel::LocalizeWithThreeFlagsTriangle(VisionObject flag1, VisionObject flag2, VisionObject flag3)
{
    LogStream& log = Logger()["ActionLog"];
    Matrix M = Matrix::GetIdentity();
    VisionSense vs1 = mVisionSenseMap[flag1];
    VisionSense vs2 = mVisionSenseMap[flag2];
    VisionSense vs3 = mVisionSenseMap[flag3];

    // vs1 and vs2 on one goal line, and where possible vs1 and vs3 on one
    // side line (the table positions are exact, so == is safe).
    if (vs1.globalPos.x() != vs2.globalPos.x())
    {
        if (vs1.globalPos.x() == vs3.globalPos.x())
            std::swap(vs2, vs3);
        else if (vs2.globalPos.x() == vs3.globalPos.x())
            std::swap(vs1, vs3);
    }
    if (gAbs(vs1.globalPos.y() - vs3.globalPos.y()) > DEGENERATE)
        std::swap(vs1, vs2);

    const Vector3f& g1 = vs1.globalPos;
    const Vector3f& g2 = vs2.globalPos;
    const Vector3f& g3 = vs3.globalPos;
    log << "LocalizeWithThreeFlagsTriangle: " << std::endl;
    logLandmarks(log, vs1, vs2, vs3, " ", " ");

    const float a1 = static_cast<float>(square(vs1.distance) - square(vs2.distance));
    const float a2 = static_cast<float>(square(vs1.distance) - square(vs3.distance));
    const float b1 = 2.0f * g2.y() - 2.0f * g1.y();
    const float b2 = 2.0f * g3.x() - 2.0f * g1.x();
    log << "a1: " << a1 << " b1: " << b1 << " a2: " << a2 << " b2: " << b2 << std::endl;
    if (gAbs(b1) < DEGENERATE || gAbs(b2) < DEGENERATE)
        return M;

    // Orientation: a rotation keeps differences and their cross product,
    // so the body triad (l1 - l2, l1 - l3, cross) is the field triad
    // (g1 - g2, g1 - g3, cross) turned into body coordinates. For pairs that
    // differ along one field axis only, row 0 is (l1 - l3) / (g1.x - g3.x)
    // and row 1 is (l1 - l2) / (g1.y - g2.y); the triad also holds for pairs
    // of a flag and a post, whose heights differ.
    const Vector3f fieldU = g1 - g2;
    const Vector3f fieldV = g1 - g3;
    const Vector3f bodyU = vs1.localPos - vs2.localPos;
    const Vector3f bodyV = vs1.localPos - vs3.localPos;
    Matrix field = columns(fieldU, fieldV, fieldU.Cross(fieldV));
    if (!InverseMatrix(field))
        return M;
    const Matrix bodyFromField = columns(bodyU, bodyV, bodyU.Cross(bodyV)) * field;
    for (int axis = 0; axis < 3; ++axis)
        M.SetRow(axis, bodyFromField.Column(axis));

    // Height from the vision vector as the rotation gives it; then the
    // camera position by trilateration (distances are measured from the
    // camera), with the height terms that landmarks of different heights
    // bring in.
    const Vector3f camera = mCameraMatrix.Pos();
    const float cameraZ = g1.z() - M.Row(2).Dot(vs1.localPos - camera);
    const float c2 = static_cast<float>(a1 + g2.SquareLength() - g1.SquareLength()) - 2.0f * (g2.z() - g1.z()) * cameraZ;
    const float c3 = static_cast<float>(a2 + g3.SquareLength() - g1.SquareLength()) - 2.0f * (g3.z() - g1.z()) * cameraZ;
    const float m00 = 2.0f * (g2.x() - g1.x());
    const float m01 = 2.0f * (g2.y() - g1.y());
    const float m10 = 2.0f * (g3.x() - g1.x());
    const float m11 = 2.0f * (g3.y() - g1.y());
    const float det = m00 * m11 - m01 * m10;
    const Vector3f cameraPos((c2 * m11 - c3 * m01) / det, (m00 * c3 - m10 * c2) / det, cameraZ);
    M.SetPos(cameraPos - M.Rotate(camera));
    return M;
}

Matrix WorldModel::LocalizeWithThreeFlagsLine(VisionObject flag1, VisionObject flag2, VisionObject flag3)
{
    LogStream& log = Logger()["ActionLog"];
    Matrix M = Matrix::GetIdentity();
    VisionSense vs1 = mVisionSenseMap[flag1];
    VisionSense vs2 = mVisionSenseMap[flag2];
    VisionSense vs3 = mVisionSenseMap[flag3];
    // vs1 and vs2 at one height, vs3 at the other.
    if (vs2.globalPos.z() == vs3.globalPos.z())
        std::swap(vs1, vs3);

    const Vector3f& g1 = vs1.globalPos;
    const Vector3f& g2 = vs2.globalPos;
    const Vector3f& g3 = vs3.globalPos;
    const double d1 = square(vs1.distance);
    const double d2 = square(vs2.distance);
    const double d3 = square(vs3.distance);
    log << "LocalizeWithThreeFlagsLine: " << std::endl;
    logLandmarks(log, vs1, vs2, vs3, " ", "");

    Vector3f p;
    float a = static_cast<float>(d1 - d2);
    float b = 2.0f * g2.y() - 2.0f * g1.y();
    log << "a1: " << a << "b1: " << b << std::endl;
    if (!(gAbs(b) > 1e-5f))
        failAssertion("gAbs(b) > 1e-5", __FILE__, __LINE__, __PRETTY_FUNCTION__);
    p.y() = (g1.y() + g2.y()) / 2.0f + a / b;
    log << "pos[1]: " << p.y() << std::endl;

    a = static_cast<float>(square(g3.z()) + square(p.y() - g3.y()) + (d2 - d3) - square(p.y() - g2.y())
                           - square(g2.z()));
    b = 2.0f * g3.z() - 2.0f * g2.z();
    log << "a2: " << a << "b2: " << b << std::endl;
    if (!(gAbs(b) > 1e-5f))
        failAssertion("gAbs(b) > 1e-5", __FILE__, __LINE__, __PRETTY_FUNCTION__);
    // Two heights only 0.8 m apart make this solve sensitive to distance
    // noise far from the goal; a camera outside the robot's reach is
    // brought back to it.
    p.z() = gMin(gMax(a / b, 0.0f), MAX_CAMERA_HEIGHT);
    log << "pos[2]: " << p.z() << std::endl;

    const float k = static_cast<float>(d1 - square(p.y() - g1.y()) - square(p.z() - g1.z()));
    log << "c: " << k << std::endl;
    if (k < 0.0f)
        return M;
    // Which side of the goal line: the landmark seen further left is the
    // one further along +y when facing the line from the field.
    const float side = -signum(static_cast<float>((vs1.theta - vs2.theta) * (g1.y() - g2.y())));
    log << "x1: " << g1.x() + gSqrt(k) << "   x2: " << g1.x() - gSqrt(k) << " sign: " << side << std::endl;
    p.x() = g1.x() + gSqrt(k) * side;
    log << "pos[0]: " << p.x() << std::endl;

    // Orientation from two directions known in both frames: the line
    // through the two landmarks of one height (independent of p), and the
    // way from the camera to the third. Fitting a rotation to them stays a
    // rotation under seeing noise, where solving R v_i = g_i - p for all
    // three (nearly parallel) sight lines amplifies it.
    const Vector3f camera = mCameraMatrix.Pos();
    const Matrix fieldTriad = triad(g1 - g2, g3 - p);
    const Matrix bodyTriad = triad(vs1.localPos - vs2.localPos, vs3.localPos - camera);
    M = fieldTriad * bodyTriad.InvertedRotationMatrix();
    M.SetPos(p - M.Rotate(camera));
    return M;
}

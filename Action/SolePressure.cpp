#include "Action/SolePressure.h"

#include <cmath>

namespace
{
// nao_hetero.rsg: the length of the foot of every type, and of the toe of
// each type (only type 4 has one).
const float FOOT_LENGTH = 0.16f;
const float TOE_LENGTH[] = {0.0f, 0.0f, 0.0f, 0.0f, 0.035517656f};
const int TYPES = sizeof(TOE_LENGTH) / sizeof(TOE_LENGTH[0]);

// Which edge `centre` (metres from the middle) lies at: 1 beyond `edge` of
// `half` on the positive side, -1 on the negative side, 0 between.
int edgeOf(float centre, float half, float edge)
{
    if (centre >= edge * half)
        return 1;
    if (centre <= -edge * half)
        return -1;
    return 0;
}

// The edge every loaded sole presses at, or 0 when they differ.
int common(const int (&edges)[SolePressure::FOOT_COUNT], const bool (&loaded)[SolePressure::FOOT_COUNT])
{
    int shared = 0;
    for (int foot = 0; foot < SolePressure::FOOT_COUNT; ++foot)
    {
        if (!loaded[foot])
            continue;
        if (edges[foot] == 0 || (shared != 0 && edges[foot] != shared))
            return 0;
        shared = edges[foot];
    }
    return shared;
}
} // namespace

float SolePressure::HalfLength(int robotType)
{
    const int type = robotType >= 0 && robotType < TYPES ? robotType : 0;
    return 0.5f * (FOOT_LENGTH - TOE_LENGTH[type]);
}

SolePressure::SolePressure()
{
    Reset();
}

void SolePressure::Reset()
{
    for (int foot = 0; foot < FOOT_COUNT; ++foot)
    {
        mLoad[foot] = 0.0f;
        mCentre[foot] = Vector2f();
    }
    mPitchEdge = mRollEdge = 0;
}

void SolePressure::Update(const Vector3f& leftCentre, const Vector3f& leftForce, const Vector3f& rightCentre,
                          const Vector3f& rightForce, int robotType, float edge)
{
    const float halfLength = HalfLength(robotType);
    const Vector3f* centres[FOOT_COUNT] = {&leftCentre, &rightCentre};
    const Vector3f* forces[FOOT_COUNT] = {&leftForce, &rightForce};
    bool loaded[FOOT_COUNT];
    int pitchEdges[FOOT_COUNT];
    int rollEdges[FOOT_COUNT];
    bool any = false;
    for (int foot = 0; foot < FOOT_COUNT; ++foot)
    {
        const float load = forces[foot]->z();
        const bool finite =
            std::isfinite(load) && std::isfinite(centres[foot]->x()) && std::isfinite(centres[foot]->y());
        mLoad[foot] = finite && load > 0.0f ? load : 0.0f;
        mCentre[foot] = finite ? Vector2f(centres[foot]->x(), centres[foot]->y()) : Vector2f();
        loaded[foot] = Loaded(static_cast<Foot>(foot));
        pitchEdges[foot] = edgeOf(mCentre[foot].y(), halfLength, edge);
        rollEdges[foot] = edgeOf(mCentre[foot].x(), HALF_WIDTH, edge);
        any = any || loaded[foot];
    }
    if (!any)
        return;
    mPitchEdge = common(pitchEdges, loaded);
    mRollEdge = common(rollEdges, loaded);
}

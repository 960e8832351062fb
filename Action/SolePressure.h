#ifndef ACTION_SOLEPRESSURE_H
#define ACTION_SOLEPRESSURE_H

#include "Math/Vector2f.h"
#include "Math/Vector3f.h"

// What the pressure sensors of the two soles say about the support: the
// load each sole bears and where on it the pressure centres, in the sole's
// own frame (x to the right, y forward, metres from the middle of the
// sole), and whether the loaded soles press at one of their edges. The
// ankles cannot push the centre of pressure beyond the sole: once it sits at
// the toes a forward lean goes on unless the hips or a step take it.
//
// In rcssserver3d a sole touching the ground reports its centre of pressure
// and force every cycle; one in the air reports nothing (zero here). A walk
// has cycles in which neither sole is loaded (the swing foot has not landed
// when the support foot has pushed off): the edges pressed then are those of
// the last cycle with a loaded sole.
class SolePressure
{
public:
    enum Foot
    {
        FOOT_LEFT,
        FOOT_RIGHT,
        FOOT_COUNT
    };

    // A sole bears weight from this load on, newtons (the robot weighs about 45).
    static constexpr float LOADED = 5.0f;
    // Half the sole's width, metres (the foot is 0.08 wide).
    static constexpr float HALF_WIDTH = 0.04f;
    // Half the length of the sole of `robotType`, metres: the foot is 0.16
    // long, less the toe of type 4 (a body of its own, whose sensor is not
    // read); an unknown type counts as type 0.
    static float HalfLength(int robotType);

    SolePressure();

    // Nothing pressed, nothing loaded.
    void Reset();
    // One cycle: each sole's centre of pressure and force as the perceptors
    // of a robot of `robotType` gave them. A part of half the sole beyond
    // `edge` (0 to 1) counts as its edge.
    void Update(const Vector3f& leftCentre, const Vector3f& leftForce, const Vector3f& rightCentre,
                const Vector3f& rightForce, int robotType, float edge);

    bool Loaded(Foot foot) const { return mLoad[foot] >= LOADED; }

    float mLoad[FOOT_COUNT];       // newtons, 0 without contact
    Vector2f mCentre[FOOT_COUNT];  // centre of pressure, metres from the middle of the sole
    // 1 while every loaded sole presses at its front edge (toes), -1 at its
    // rear edge (heel), 0 otherwise; the same for the right and left edges.
    int mPitchEdge;
    int mRollEdge;
};

#endif

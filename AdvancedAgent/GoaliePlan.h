#ifndef ADVANCEDAGENT_GOALIEPLAN_H
#define ADVANCEDAGENT_GOALIEPLAN_H

#include "AdvancedAgent/Plan.h"
#include "Math/Vector2f.h"

// The goalkeeper blocks the line from the own goal centre to the ball. A new
// block point is announced only when the ball is near the own goal and has
// moved noticeably since the last announcement.
class GoaliePlan : public Plan
{
public:
    // Ball distance from the own goal centre below which the keeper blocks.
    static constexpr float BLOCK_RANGE = 18.0f;
    // Ball movement that makes a new announcement worth it.
    static constexpr float BALL_MOVE_THRESHOLD = 0.3f;
    // The block point lies this far short of the ball.
    static constexpr float BLOCK_DISTANCE_TO_BALL = 0.5f;

    GoaliePlan();

    void run() override;
    bool isNeeded() override { return true; }
    // Stores "(Block (b x y))" as the plan message of this cycle.
    void genMsg() override;
    void getBlockPoint();

    Vector2f lastBallPos;
    Vector2f blockPoint;
    Vector2f ourGoalPos;
    Vector2f ourGoal2Ball;
    Vector2f ballPos2;
};

#endif

#ifndef BEHAVIORCONTROL_NAOBEHAVIORCONTROL_H
#define BEHAVIORCONTROL_NAOBEHAVIORCONTROL_H

#include "BehaviorControl/BehaviorControl.h"
#include "Math/Vector3f.h"
#include "Module/ModuleHandler.h"
#include <vector>

// A minimal behaviour that ignores play modes and roles: it walks to the
// ball, lines its left foot up with it in two steps (first along x, then
// along y), kicks, gets up when fallen and reports the robot state to the
// debugging program.
class NaoBehaviorControl : public BehaviorControl
{
public:
    // Within this distance of the ball (m) the robot lines up to kick.
    static constexpr float KICK_RANGE = 0.5f;
    // Distance from the ball at which an alignment step is done (m).
    static constexpr float ALIGNED = 0.01f;

    NaoBehaviorControl(ModuleHandler& handler, const BehaviorControlInterfaces& interfaces);

    void execute() override;
    std::string GetActionCommand() override { return ""; }

    // One walking step towards a point in body coordinates (x forward, y left).
    void GoToRelativePoint(const Vector3f& rel);
    // The current alignment step; true when it is done.
    bool ArriveKickPosition();
    void Stop();
    void sendMsg2GuiDebugger();

    int alignmentPhase() const { return mAlignmentPhase; }

    // The handler the selector registered with, through which a behaviour
    // can switch the solutions of other modules.
    ModuleHandler& mModuleHandler;

private:
    enum
    {
        ALIGN_X = 0,
        ALIGN_Y = 1
    };

    // Listed in the report's "<wp>" element; this behaviour plans no path.
    std::vector<Vector2f> mPath;
    int mAlignmentPhase = ALIGN_X;
};

#endif

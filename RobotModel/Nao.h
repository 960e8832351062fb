#ifndef ROBOTMODEL_NAO_H
#define ROBOTMODEL_NAO_H

#include "RobotModel/Robot.h"

// The simulated NAO: 23 links (1 the torso, 2..23 the joints), its body
// data and the leg inverse kinematics used by the motion engines. The
// process-wide instance is StaticModule<Nao>.
class Nao : public Robot
{
public:
    // Leg joint ids in chain order: hip yaw-pitch, hip roll, hip pitch, knee,
    // ankle pitch, ankle roll.
    static constexpr int LEFT_LEG_IDS[6] = {12, 14, 16, 18, 20, 22};
    static constexpr int RIGHT_LEG_IDS[6] = {13, 15, 17, 19, 21, 23};

    Nao();
    ~Nao() override;

    // One leg from the torso and foot poses (chain frame; the foot pose is
    // that of the foot body): analytic angles refined numerically. A foot
    // out of reach gets the analytic stretched leg unrefined.
    bool IK_leg(const Matrix& torso, const Matrix& foot, bool left) override;
    // Joint velocities of one leg moving the foot at (vf, wf) while the body
    // moves at (vb, wb); written to mIKJointVel at the leg's joint ids.
    void CalcLegJointVel(const Vector3f& vb, const Vector3f& wb, const Vector3f& vf, const Vector3f& wf,
                         bool left) override;
    void SetupLinks() override;
    void SetupRobotPartInfo() override;
    // Closed-form angles of one leg from the hip joint pose (torso
    // orientation) and the ankle joint pose (foot orientation); A and B are
    // the thigh and shank lengths.
    bool IK_leg(const Matrix& hip, float A, float B, const Matrix& ankle, bool left) override;
    // Which legs the two-leg inverse kinematics solved.
    struct LegsSolved
    {
        bool left;
        bool right;
    };
    // Closed-form angles of both legs; a leg that cannot be solved keeps its
    // previous angles.
    LegsSolved IK_leg(const Matrix& torso, const Matrix& leftFoot, const Matrix& rightFoot);

    float NAO_A;     // thigh: knee joint relative to the hip joints
    float NAO_B;     // shank: ankle joint relative to the knee
    Vector3f NAO_Dl; // left hip joints relative to the torso
    Vector3f NAO_Dr; // right hip joints relative to the torso
    Vector3f NAO_E;  // ankle joint relative to the foot body

private:
    void setRootPose(const Matrix& torso);
    // Hip joint pose (torso orientation) and ankle joint pose (foot orientation).
    Matrix hipPose(const Matrix& torso, bool left) const;
    Matrix anklePose(const Matrix& foot) const;
};

#endif

#include "RobotModel/Nao.h"
#include "RobotModel/Svd.h"
#include <benchmark/benchmark.h>

namespace
{
Nao& initialisedNao()
{
    static Nao nao;
    static const bool ready = nao.Init();
    (void)ready;
    return nao;
}

Matrix torsoPose()
{
    Matrix torso = Matrix::GetRotationZ(0.2f) * Matrix::GetRotationX(0.05f);
    torso.SetPos(Vector3f(0.3f, -0.1f, 0.36f));
    return torso;
}

// A walking-like foot pose: ankle 0.19 m below and a little ahead of the hip.
Matrix footPose(const Nao& nao, const Matrix& torso, bool left, float forward)
{
    Matrix local = Matrix::GetRotationZ(left ? 0.1f : -0.1f) * Matrix::GetRotationX(0.05f);
    const Vector3f hip = left ? nao.NAO_Dl : nao.NAO_Dr;
    local.SetPos(hip + Vector3f(0, forward, -0.19f) - local.Rotate(nao.NAO_E));
    return torso * local;
}
} // namespace

// The walking engine's call: analytic solution refined numerically, one leg.
static void BM_RefinedLegIK(benchmark::State& state)
{
    Nao& nao = initialisedNao();
    const bool left = state.range(0) != 0;
    const Matrix torso = torsoPose();
    const Matrix feet[2] = {footPose(nao, torso, left, 0.03f), footPose(nao, torso, left, -0.02f)};
    int i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(nao.IK_leg(torso, feet[i], left));
        i ^= 1;
    }
}
BENCHMARK(BM_RefinedLegIK)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// A foot beyond reach: the stretched analytic leg, no Newton steps.
static void BM_RefinedLegIKOutOfReach(benchmark::State& state)
{
    Nao& nao = initialisedNao();
    const Matrix torso = torsoPose();
    Matrix foot = torso;
    foot.SetPos(torso * (nao.NAO_Dl + Vector3f(0.05f, 0.05f, -0.3f)));
    for (auto _ : state)
        benchmark::DoNotOptimize(nao.IK_leg(torso, foot, true));
}
BENCHMARK(BM_RefinedLegIKOutOfReach)->Unit(benchmark::kMicrosecond);

// The numerical solver alone, from the straight leg to a bent-knee pose
// (about ten damped Newton steps, one SVD each).
static void BM_NumericalLegIK(benchmark::State& state)
{
    Nao& nao = initialisedNao();
    auto links = nao.GetLink();
    const Matrix torso = torsoPose();
    links[Nao::JID_ROOT].R = torso;
    links[Nao::JID_ROOT].p = torso.Pos();
    const float pose[6] = {0.1f, -0.05f, -0.4f, -0.8f, 0.4f, 0.05f};
    for (int i = 0; i < 6; ++i)
        links[Nao::LEFT_LEG_IDS[i]].q = pose[i];
    nao.ForwardKinematics(Nao::JID_ROOT);
    Matrix target = links[22].R;
    target.SetPos(links[22].p);
    for (auto _ : state)
    {
        for (int id : Nao::LEFT_LEG_IDS)
            links[id].q = 0.0f;
        nao.ForwardKinematics(Nao::JID_ROOT);
        benchmark::DoNotOptimize(nao.InverseKinematics(22, target));
    }
}
BENCHMARK(BM_NumericalLegIK)->Unit(benchmark::kMicrosecond);

// Once per cycle: percepts to angles, both chains, part poses, CoM.
static void BM_UpdateLink(benchmark::State& state)
{
    Nao& nao = initialisedNao();
    for (int id = 2; id <= nao.GetJointMax(); ++id)
        nao.setHingeJointSenseMap(id, HingeJointSense{3.0f * (id - 12), 0.0f});
    const Matrix root = torsoPose();
    for (auto _ : state)
    {
        nao.UpdateLink(root);
        benchmark::DoNotOptimize(nao.GetRobotCoM());
    }
}
BENCHMARK(BM_UpdateLink)->Unit(benchmark::kMicrosecond);

static void BM_Svd6x6(benchmark::State& state)
{
    float rows[6][6];
    const float* A[6];
    float b[6];
    for (int r = 0; r < 6; ++r)
    {
        for (int c = 0; c < 6; ++c)
            rows[r][c] = (r == c ? 2.0f : 0.0f) + 0.1f * ((r * 7 + c * 3) % 5);
        A[r] = rows[r];
        b[r] = 1.0f + r;
    }
    float x[6];
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(svd(x, A, b, 6, 6));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Svd6x6)->Unit(benchmark::kMicrosecond);

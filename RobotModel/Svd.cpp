#include "RobotModel/Svd.h"
#include <Eigen/SVD>

namespace
{
// The systems of the robot model are at most 6x6 (one leg against the six
// pose errors); they are solved without touching the heap. The storage is a
// multiple of the vector width, so that vectorised products never read past it.
constexpr int SMALL_SYSTEM = 8;

template <class MatrixType, class VectorType>
bool solve(float* x, const float** A, const float* b, int m, int n)
{
    MatrixType a(m, n);
    VectorType rhs(m);
    for (int r = 0; r < m; ++r)
    {
        rhs(r) = b[r];
        for (int c = 0; c < n; ++c)
            a(r, c) = A[r][c];
    }
    if (!a.allFinite() || !rhs.allFinite())
        return false;

    const Eigen::JacobiSVD<MatrixType> dec(a, Eigen::ComputeThinU | Eigen::ComputeThinV);
    if (dec.info() != Eigen::Success)
        return false;

    const auto& w = dec.singularValues();
    const float wMin = (w.size() > 0 ? w.maxCoeff() : 0.0f) * 1e-6f;
    // x = V diag(1/w) U^T b over the kept singular values.
    VectorType uTb = dec.matrixU().transpose() * rhs;
    for (int j = 0; j < w.size(); ++j)
        uTb(j) = (w(j) == 0.0f || w(j) < wMin) ? 0.0f : uTb(j) / w(j);
    const VectorType solution = dec.matrixV() * uTb;
    for (int c = 0; c < n; ++c)
        x[c] = solution(c);
    return true;
}
} // namespace

bool svd(float* x, const float** A, const float* b, int m, int n)
{
    if (m <= 0 || n <= 0)
        return false;
    if (m <= SMALL_SYSTEM && n <= SMALL_SYSTEM)
        return solve<Eigen::Matrix<float, Eigen::Dynamic, Eigen::Dynamic, 0, SMALL_SYSTEM, SMALL_SYSTEM>,
                     Eigen::Matrix<float, Eigen::Dynamic, 1, 0, SMALL_SYSTEM, 1>>(x, A, b, m, n);
    return solve<Eigen::MatrixXf, Eigen::VectorXf>(x, A, b, m, n);
}

#ifndef ROBOTMODEL_SVD_H
#define ROBOTMODEL_SVD_H

// Least-squares solution of A x = b by singular value decomposition.
// A has m rows of n floats, b has m entries and x receives n entries.
// Singular values below 1e-6 of the largest are dropped, so rank-deficient
// systems get the minimum-norm solution. Returns false, leaving x untouched,
// when the decomposition fails (non-finite input).
bool svd(float* x, const float** A, const float* b, int m, int n);

#endif

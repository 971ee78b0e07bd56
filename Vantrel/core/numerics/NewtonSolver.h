#pragma once
// Newton iteration for a small system of nonlinear equations (the longitudinal
// trim): the step comes from the three-by-three solver, is limited per unknown
// and followed by a backtracking line search on the residual norm.

#include "core/files/LineSink.h"
#include "core/numerics/Matrix.h"

#include <cstdint>
#include <vector>

/// A system the Newton solver can drive. Calls come in a fixed order: setX and
/// calcResiduals at the start, then per iteration calcDerivativeMatrix at the
/// last point set and one setX + calcResiduals per line-search trial.
class INewtonSystem {
public:
    virtual ~INewtonSystem() = default;
    /// Makes x the system's current unknowns.
    virtual void setX(const std::vector<double>& x) = 0;
    /// Fills the residual of each equation; answers a non-negative norm of them.
    virtual double calcResiduals(std::vector<double>& residuals) = 0;
    /// fjac(i, j) = minus the derivative of residual i by unknown j.
    virtual void calcDerivativeMatrix(Matrix& fjac) = 0;
};

namespace NewtonSolver {

/// True when the residual norm meets res_tol. X holds the last point reached
/// in every case; any error ends in false with a line in the log. Only n = 3
/// can be solved: the linear step refuses any other count.
bool solveSystem(INewtonSystem& obj, std::vector<double>& X, std::int32_t n, std::int32_t max_iter,
                 double res_tol, const std::vector<double>& max_step, LineSink* debug_file);

/// The line search along dx from X. On return X is the new point, old_res and
/// residuals belong to it, and dx may have been scaled down. True when a trial
/// passed the sufficient-decrease test; otherwise X moved by half the step.
bool findStep(INewtonSystem& obj, std::int32_t n, const Matrix& fjac, std::vector<double>& residuals,
              double& old_res, std::vector<double>& X, std::vector<double>& dx, const std::vector<double>& G,
              const std::vector<double>& max_step, LineSink* debug_file);

/// Largest |v(i)| for i < n, starting from |v(0)|.
double maxabs_v(const std::vector<double>& v, std::int32_t n);

}  // namespace NewtonSolver

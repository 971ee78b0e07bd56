#include "core/numerics/MatrixSolver.h"

#include "core/errors/CheckedArithmetic.h"
#include "core/errors/VtError.h"

#include <array>
#include <cmath>
#include <utility>

namespace MatrixSolver {

namespace {
const std::string kSource = "solveThree";
}

void solveThree(Matrix& a, const std::vector<double>& b, std::vector<double>& x) {
    if (a.rows() != 3 || a.cols() != 3 || b.size() != 3 || x.size() != 3)
        throw VtError(vtErrBadArgument, kSource, "Input matrix dimensions invalid");

    x = b;
    std::array<int, 3> ipiv{0, 0, 0};
    std::size_t irow = 0, icol = 0;  // kept across passes on purpose: see the NaN case below

    for (int pass = 0; pass < 3; ++pass) {
        double big = 0.0;
        for (std::size_t j = 0; j < 3; ++j) {
            if (ipiv[j] == 1) continue;
            for (std::size_t k = 0; k < 3; ++k) {
                if (ipiv[k] == 0) {
                    // ">=" takes the last of equal candidates; NaN never compares true.
                    if (std::fabs(a(j, k)) >= big) {
                        big = std::fabs(a(j, k));
                        irow = j;
                        icol = k;
                    }
                } else if (ipiv[k] > 1) {
                    throw VtError(vtErrSingularMatrix, kSource, "Singular Matrix 1");
                }
            }
        }
        ++ipiv[icol];

        if (irow != icol) {
            for (std::size_t l = 0; l < 3; ++l) std::swap(a(irow, l), a(icol, l));
            std::swap(x[irow], x[icol]);
        }
        const double pivot = a(icol, icol);
        if (pivot == 0.0 || std::isnan(pivot))
            throw VtError(vtErrSingularMatrix, kSource, "Singular Matrix 2");

        const double pivinv = checkedDivide(1.0, pivot, kSource);
        a(icol, icol) = 1.0;
        for (std::size_t l = 0; l < 3; ++l) a(icol, l) *= pivinv;
        x[icol] *= pivinv;

        for (std::size_t ll = 0; ll < 3; ++ll) {
            if (ll == icol) continue;
            const double dum = a(ll, icol);
            a(ll, icol) = 0.0;
            for (std::size_t l = 0; l < 3; ++l) a(ll, l) -= a(icol, l) * dum;
            x[ll] -= x[icol] * dum;
        }
        for (double v : x) checkedResult(v, kSource);
    }
}

}  // namespace MatrixSolver

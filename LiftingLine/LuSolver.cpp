#include "LiftingLine/LuSolver.h"

#include <cmath>

namespace murvane {

bool luDecompose(OneBasedMatrix& a, OneBasedVector<int>& pivots) {
    const int n = a.rows();
    pivots.resize(n);
    for (int j = 1; j <= n; ++j) {
        int pivot = j;
        for (int i = j + 1; i <= n; ++i)
            if (std::fabs(a(i, j)) > std::fabs(a(pivot, j))) pivot = i;
        pivots[j] = pivot;
        if (a(pivot, j) == 0.0) return false;
        if (pivot != j) a.swapRows(pivot, j);
        for (int i = j + 1; i <= n; ++i) a(i, j) /= a(j, j);
        for (int i = j + 1; i <= n; ++i)
            for (int k = j + 1; k <= n; ++k) a(i, k) -= a(j, k) * a(i, j);
    }
    return true;
}

void luSubstitute(const OneBasedMatrix& lu, const OneBasedVector<int>& pivots, OneBasedVector<double>& b) {
    const int n = lu.rows();
    int first = 0;   // first row with a non-zero right-hand side: the sums start there
    for (int i = 1; i <= n; ++i) {
        const int p = pivots[i];
        double s = b[p];
        b[p] = b[i];
        if (first != 0) {
            for (int k = first; k < i; ++k) s -= lu(i, k) * b[k];
        } else if (s != 0.0) {
            first = i;
        }
        b[i] = s;
    }
    for (int i = n; i >= 1; --i) {
        double s = b[i];
        for (int k = i + 1; k <= n; ++k) s -= lu(i, k) * b[k];
        b[i] = s / lu(i, i);
    }
}

}  // namespace murvane

#include "core/numerics/TableLookup1D.h"

#include "core/errors/CheckedArithmetic.h"
#include "core/errors/VariableDump.h"
#include "core/errors/VtError.h"

void TableLookup1D::initialize(const std::vector<double>& xvals_in, const std::vector<double>& yvals_in,
                               bool extrapolate_in) {
    if (xvals_in.size() != yvals_in.size())
        throw VtError(vtErrBadArgument, "initialize", "argument dimensions don't match");
    n = static_cast<std::int32_t>(xvals_in.size());
    xvals = xvals_in;
    yvals = yvals_in;
    extrapolate = extrapolate_in;
}

std::string TableLookup1D::memberDump() const {
    return VariableDump().add("n", n).add("xvals", xvals).add("yvals", yvals).add("extrapolate", extrapolate).text();
}

void TableLookup1D::requireInitialized() const {
    // slope reports under lookup's name as well
    if (n < 2) throw VtError(vtErrBadArgument, "lookup", "lookup tables aren't initialized");
}

double TableLookup1D::pieceSlope(std::int32_t i) const {
    return checkedDivide(yvals[i + 1] - yvals[i], xvals[i + 1] - xvals[i], "lookup");
}

std::int32_t TableLookup1D::findPiece(double x) const {
    for (std::int32_t i = 0; i <= n - 2; ++i)
        if (xvals[i] <= x && x <= xvals[i + 1]) return i;
    return -1;
}

double TableLookup1D::lookup(double x) const {
    requireInitialized();
    if (x < xvals[0]) return extrapolate ? yvals[0] + pieceSlope(0) * (x - xvals[0]) : yvals[0];
    if (x > xvals[n - 1]) return extrapolate ? yvals[n - 1] + pieceSlope(n - 2) * (x - xvals[n - 1]) : yvals[n - 1];
    const std::int32_t i = findPiece(x);
    if (i < 0) return 0.0;  // only with breakpoints out of order
    return yvals[i] + pieceSlope(i) * (x - xvals[i]);
}

double TableLookup1D::slope(double x) const {
    requireInitialized();
    if (x < xvals[0]) return pieceSlope(0);
    if (x > xvals[n - 1]) return pieceSlope(n - 2);
    const std::int32_t i = findPiece(x);
    return i < 0 ? 0.0 : pieceSlope(i);
}

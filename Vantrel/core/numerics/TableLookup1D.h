#pragma once
// Piecewise-linear table of y over ascending x breakpoints, with the slope of
// the piece that holds x and optional extension of the end pieces.

#include <cstdint>
#include <string>
#include <vector>

class TableLookup1D {
public:
    /// Replaces the table; vectors of different lengths are an error and keep the old table.
    void initialize(const std::vector<double>& xvals_in, const std::vector<double>& yvals_in, bool extrapolate_in);
    /// Interpolated value; outside the table the end value, or the end piece extended.
    double lookup(double x) const;
    /// dy/dx of the piece that holds x; outside the table always the nearest end piece.
    double slope(double x) const;
    /// The members for the error report.
    std::string memberDump() const;

private:
    // The first piece [x(i), x(i+1)] holding x, both ends included; -1 when none does.
    std::int32_t findPiece(double x) const;
    double pieceSlope(std::int32_t i) const;
    void requireInitialized() const;

    std::int32_t n = 0;
    std::vector<double> xvals;
    std::vector<double> yvals;
    bool extrapolate = false;
};

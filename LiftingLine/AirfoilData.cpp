#include "LiftingLine/AirfoilData.h"

#include "LiftingLine/IniFile.h"
#include "LiftingLine/LinearFit.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace murvane {

namespace {

constexpr double kTwoDegrees = 0.034906585044444445;

std::string format(const char* pattern, int i, int j = 0) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, i, j);
    return text;
}

/// The shortest text that reads back as v.
std::string numberText(double v) {
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, v).ptr);
}

// Four numbers separated by white space; those the line does not give stay 0.
PolarPoint readPoint(const std::string& value) {
    double numbers[4] = {0.0, 0.0, 0.0, 0.0};
    std::string_view rest = value;
    for (double& number : numbers) {
        std::size_t used = 0;
        number = parseCNumber(rest, &used);
        if (used == 0) break;
        rest.remove_prefix(used);
    }
    return {numbers[0], numbers[1], numbers[2], numbers[3]};   // the angle in degrees as written
}

// Prandtl-Glauert: from the polar's own Mach number to the asked one.
double machCorrection(const AirfoilPolar& polar, double M) {
    const double Mq = M > 0.99 ? 0.99 : M;
    return polar.compressibility / std::sqrt(1.0 - Mq * Mq);
}

std::atomic<std::uint64_t> nextId{1};

bool sameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

double floorReynolds(double Re) { return Re < 1.0 ? 1.0 : Re; }

double reynoldsTerm(const AirfoilPolar& polar, double reynolds) {
    return std::fabs(polar.ReynoldsNumber - reynolds) / reynolds;
}

// The polar nearest to M and the Reynolds number whose term for polar k `term(k)`
// gives; the first of equals wins.
template <class Term>
const AirfoilPolar* nearestPolar(const std::vector<const AirfoilPolar*>& polars, double M, Term term) {
    const AirfoilPolar* best = nullptr;
    double bestDistance = 1e32;
    for (std::size_t k = 0; k < polars.size(); ++k) {
        const double distance = std::fabs(polars[k]->MachNumber - M) + term(k);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = polars[k];
        }
    }
    return best;
}

}  // namespace

AirfoilData::AirfoilData(std::string name, std::string dataPath, std::string blockPath)
    : m_id(nextId++), m_name(std::move(name)), m_dataPath(std::move(dataPath)), m_blockPath(std::move(blockPath)) {
    const IniFile file(m_dataPath);
    // Every set, polar and point has a line of its own, so a count beyond the
    // number of lines only tells of a damaged file.
    const auto limit = [&](std::int32_t count) {
        return static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(count), file.lineCount()));
    };
    bool machInRange = true;
    // The first value past its range names the damage; one beyond a double's reads as infinite.
    const auto held = [&](double v, bool inRange, const std::string& what) {
        if (!(inRange && std::isfinite(v)) && m_damage.empty()) m_damage = "its " + what + " is " + numberText(v);
        return v;
    };
    m_description = file.readIniValue("Airfoil", "Description1");
    m_thickness = file.readDouble("Airfoil", "Thickness");
    held(m_thickness, m_thickness >= 0.0 && m_thickness <= 1.0, "thickness");
    const int nSets = limit(file.readCount("Airfoil", "NumberSets"));
    m_sets.resize(static_cast<std::size_t>(nSets));
    for (int i = 1; i <= nSets; ++i) {
        AirfoilPolarSet& set = m_sets[static_cast<std::size_t>(i - 1)];
        const std::string setSection = format("Set%d", i);
        set.origin = file.readIniValue(setSection, "Origin");
        set.description = file.readIniValue(setSection, "Description1");
        const int nPolars = limit(file.readCount(setSection, "NumberPolars"));
        set.polars.resize(static_cast<std::size_t>(nPolars));
        for (int j = 1; j <= nPolars; ++j) {
            AirfoilPolar& polar = set.polars[static_cast<std::size_t>(j - 1)];
            const std::string section = format("Set%d-Polar%d", i, j);
            polar.description = file.readIniValue(section, "Description1");
            const std::string where = " of [" + section + "]";
            polar.ReynoldsNumber = file.readDouble(section, "ReynoldsNumber");
            held(polar.ReynoldsNumber, polar.ReynoldsNumber >= 0.0, "Reynolds number" + where);
            polar.Clmax = held(file.readDouble(section, "Clmax"), true, "Clmax" + where);
            const double alphaClmax = file.readDouble(section, "AlphaClmax");
            polar.AlphaClmax = held(alphaClmax, std::fabs(alphaClmax) <= 180.0, "AlphaClmax" + where) * kRadPerDeg;
            const double mach = file.readDouble(section, "MachNumber");
            if (!(mach >= 0.0 && mach <= 1.0)) machInRange = false;
            polar.setMachNumber(mach);
            const int nPoints = limit(file.readCount(section, "NumberPoints"));
            polar.points.reserve(static_cast<std::size_t>(nPoints) + 2);
            for (int k = 1; k <= nPoints; ++k) {
                const std::string key = format("Value%02d", k);
                PolarPoint point = readPoint(file.readIniValue(section, key));
                held(point.alpha, std::fabs(point.alpha) <= 180.0, "angle of " + key + where);
                for (double v : {point.Cl, point.Cd, point.Cm}) held(v, true, key + where);
                point.alpha *= kRadPerDeg;
                polar.points.push_back(point);
            }
            polar.extendRange();
            polar.calcZeroLiftAndAc();
            polar.checkOrder();
        }
    }
    for (const AirfoilPolarSet& set : m_sets)
        for (const AirfoilPolar& polar : set.polars) m_polars.push_back(&polar);
    m_hasData = file.readable() && machInRange && m_damage.empty() && findPolar(0.0, 1.0) != nullptr;
}

const AirfoilPolar* AirfoilData::findPolar(double M, double Re) const {
    const double reynolds = floorReynolds(Re);
    return nearestPolar(m_polars, M, [&](std::size_t k) { return reynoldsTerm(*m_polars[k], reynolds); });
}

AirfoilData::Lookup AirfoilData::within(const AirfoilPolar* polar, double alpha, int hint) {
    Lookup at;
    at.polar = polar;
    if (!at.polar) return at;
    const auto& pts = at.polar->points;
    at.inRange = !(alpha < pts.front().alpha || alpha > pts.back().alpha);   // NaN counts as in range
    at.interval = at.polar->interval(alpha, hint);
    return at;
}

AirfoilData::Lookup AirfoilData::locate(double alpha, double M, double Re) const {
    return within(findPolar(M, Re), alpha, -1);
}

AirfoilData::Lookup AirfoilData::locate(double alpha, double M, double Re, LookupMemo& memo) const {
    // A blade station keeps its Reynolds number through a whole solution while its
    // Mach number and angle creep: the Reynolds terms are worked out once for it.
    const double reynolds = floorReynolds(Re);
    if (memo.owner != m_id) {
        memo = LookupMemo{};
        memo.owner = m_id;
    }
    if (!sameBits(memo.reynolds, reynolds)) {
        memo.reynolds = reynolds;
        memo.reynoldsTerms.clear();
        for (const AirfoilPolar* polar : m_polars) memo.reynoldsTerms.push_back(reynoldsTerm(*polar, reynolds));
    }
    const AirfoilPolar* polar = nearestPolar(m_polars, M, [&memo](std::size_t k) { return memo.reynoldsTerms[k]; });
    const Lookup at = within(polar, alpha, memo.polar == polar ? memo.interval : -1);
    memo.polar = at.polar;
    memo.interval = at.interval;
    return at;
}

AirfoilData::Lookup AirfoilData::lookup(double alpha, double M, double Re) const {
    struct Memo {
        std::uint64_t owner = 0;
        double alpha = 0.0, M = 0.0, Re = 0.0;
        Lookup answer;
    };
    thread_local Memo memo;
    if (memo.owner == m_id && sameBits(memo.alpha, alpha) && sameBits(memo.M, M) && sameBits(memo.Re, Re))
        return memo.answer;
    const Lookup answer = locate(alpha, M, Re);
    memo = {m_id, alpha, M, Re, answer};
    return answer;
}

namespace {

// Lift and moment change with Mach number, drag is taken as it stands.
double corrected(double value, double PolarPoint::*column, const AirfoilPolar& polar, double M) {
    return column == &PolarPoint::Cd ? value : value * machCorrection(polar, M);
}

// The points a slope is fitted through about interval j: at least two on each side
// where they exist, widened to every neighbour closer than two degrees. They are
// added from j down to `first`, then from j + 1 up to `last`.
struct SlopePoints {
    int j, first, last;
};

SlopePoints slopePoints(const std::vector<PolarPoint>& pts, int j, double alpha) {
    const int n = static_cast<int>(pts.size());
    SlopePoints range{j, j + 1, j};
    for (int i = j, added = 0; i >= 0 && (added < 2 || pts[i].alpha > alpha - kTwoDegrees); --i, ++added)
        range.first = i;
    for (int i = j + 1, added = 0; i < n && (added < 2 || pts[i].alpha < alpha + kTwoDegrees); ++i, ++added)
        range.last = i;
    return range;
}

// Whether the walks of `slopePoints` would stop where they stopped for `range`. In
// ascending angles each walk goes on while its test holds and then never again, so
// one test on each side of each end decides.
bool sameSlopePoints(const std::vector<PolarPoint>& pts, const SlopePoints& range, double alpha) {
    const int n = static_cast<int>(pts.size());
    const int j = range.j;
    const auto down = [&](int i) { return i >= 0 && (j - i < 2 || pts[i].alpha > alpha - kTwoDegrees); };
    const auto up = [&](int i) { return i < n && (i - (j + 1) < 2 || pts[i].alpha < alpha + kTwoDegrees); };
    return down(range.first) && !down(range.first - 1) && up(range.last) && !up(range.last + 1);
}

template <class Visit>
void visitSlopePoints(const std::vector<PolarPoint>& pts, const SlopePoints& range, Visit visit) {
    for (int i = range.j; i >= range.first; --i) visit(pts[static_cast<std::size_t>(i)]);
    for (int i = range.j + 1; i <= range.last; ++i) visit(pts[static_cast<std::size_t>(i)]);
}

}  // namespace

double AirfoilData::interpolate(const Lookup& at, Column column, double alpha) const {
    const auto& pts = at.polar->points;
    if (at.interval < 0) return pts.back().*column;
    const auto i = static_cast<std::size_t>(at.interval);
    const double v0 = pts[i].*column, v1 = pts[i + 1].*column;
    return v0 + (v1 - v0) / (pts[i + 1].alpha - pts[i].alpha) * (alpha - pts[i].alpha);
}

double AirfoilData::interpolate(Column column, double alpha, double M, double Re) const {
    const Lookup at = lookup(alpha, M, Re);
    if (!at.polar || !at.inRange) return 0.0;
    return corrected(interpolate(at, column, alpha), column, *at.polar, M);
}

double AirfoilData::fitSlope(Column column, double alpha, double M, double Re) const {
    const Lookup at = lookup(alpha, M, Re);
    if (!at.polar || !at.inRange || at.interval < 0) return 0.0;
    LinearFit fit;
    const auto& pts = at.polar->points;
    visitSlopePoints(pts, slopePoints(pts, at.interval, alpha), [&](const PolarPoint& p) { fit.add(p.alpha, p.*column); });
    return corrected(fit.slope(), column, *at.polar, M);
}

LiftDragCoefficients AirfoilData::liftAndDrag(double alpha, double M, double Re, LookupMemo& memo) const {
    const Lookup at = locate(alpha, M, Re, memo);
    LiftDragCoefficients c;
    if (!at.polar || !at.inRange) return c;
    const double mach = machCorrection(*at.polar, M);
    c.Cl = interpolate(at, &PolarPoint::Cl, alpha) * mach;
    c.Cd = interpolate(at, &PolarPoint::Cd, alpha);
    if (at.interval < 0) return c;
    // The slopes depend on the points alone: through the same points as last time
    // they are those of last time.
    const auto& pts = at.polar->points;
    const SlopePoints last{memo.fitInterval, memo.fitFirst, memo.fitLast};
    const bool same = memo.fitPolar == at.polar && at.polar->ascending && last.j == at.interval &&
                      sameSlopePoints(pts, last, alpha);
    if (!same) {
        const SlopePoints range = slopePoints(pts, at.interval, alpha);
        // Both slopes through the same points in one walk.
        LinearFit lift, drag;
        visitSlopePoints(pts, range, [&](const PolarPoint& p) {
            lift.add(p.alpha, p.Cl);
            drag.add(p.alpha, p.Cd);
        });
        memo.fitPolar = at.polar;
        memo.fitInterval = range.j;
        memo.fitFirst = range.first;
        memo.fitLast = range.last;
        memo.liftSlope = lift.slope();
        memo.dragSlope = drag.slope();
    }
    c.Cla = memo.liftSlope * mach;
    c.Cda = memo.dragSlope;
    return c;
}

double AirfoilData::Cl(double alpha, double M, double Re) const { return interpolate(&PolarPoint::Cl, alpha, M, Re); }
double AirfoilData::Cd(double alpha, double M, double Re) const { return interpolate(&PolarPoint::Cd, alpha, M, Re); }
double AirfoilData::Cm(double alpha, double M, double Re) const { return interpolate(&PolarPoint::Cm, alpha, M, Re); }
double AirfoilData::Cla(double alpha, double M, double Re) const { return fitSlope(&PolarPoint::Cl, alpha, M, Re); }
double AirfoilData::Cda(double alpha, double M, double Re) const { return fitSlope(&PolarPoint::Cd, alpha, M, Re); }
double AirfoilData::Cma(double alpha, double M, double Re) const { return fitSlope(&PolarPoint::Cm, alpha, M, Re); }

double AirfoilData::polarValue(double AirfoilPolar::*member, double M, double Re) const {
    const AirfoilPolar* polar = findPolar(M, Re);
    return polar ? polar->*member : 0.0;
}

double AirfoilData::getXac(double M, double Re) const { return polarValue(&AirfoilPolar::xac, M, Re); }
double AirfoilData::getAlpha0lift(double M, double Re) const { return polarValue(&AirfoilPolar::alpha0lift, M, Re); }
double AirfoilData::getClmax(double M, double Re) const { return polarValue(&AirfoilPolar::Clmax, M, Re); }
double AirfoilData::getAlphaClmax(double M, double Re) const { return polarValue(&AirfoilPolar::AlphaClmax, M, Re); }

}  // namespace murvane

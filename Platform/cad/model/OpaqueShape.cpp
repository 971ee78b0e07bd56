#include "cad/model/OpaqueShape.h"

#include "cad/model/Entity.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

namespace cad {

namespace {

constexpr double pi = std::numbers::pi;
/// How far a construction line (XLINE, RAY) is drawn from its base point.
constexpr double constructionReach = 1.0e4;

double number(std::string_view v) {
    while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
    while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
    if (!v.empty() && v.front() == '+') v.remove_prefix(1);
    double out = 0.0;
    const auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    return ec == std::errc() && std::isfinite(out) ? out : 0.0;
}

std::string numberText(double v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    std::string out(buf, r.ptr);
    if (out.find_first_of(".eEn") == std::string::npos) out += ".0";
    return out;
}

/// A point whose x group sits at index i: its y and z follow as the file writes them.
struct PointAt {
    std::size_t x;
    std::optional<std::size_t> y, z;
};

PointAt pointAt(const std::vector<FileTag>& tags, std::size_t i) {
    PointAt p{i, {}, {}};
    const int c = tags[i].code;
    if (i + 1 < tags.size() && tags[i + 1].code == c + 10) {
        p.y = i + 1;
        if (i + 2 < tags.size() && tags[i + 2].code == c + 20) p.z = i + 2;
    }
    return p;
}

Point valueOf(const std::vector<FileTag>& tags, const PointAt& p) {
    return {number(tags[p.x].value), p.y ? number(tags[*p.y].value) : 0.0, p.z ? number(tags[*p.z].value) : 0.0};
}

void store(std::vector<FileTag>& tags, const PointAt& p, Point v) {
    tags[p.x].value = numberText(v.x);
    if (p.y) tags[*p.y].value = numberText(v.y);
    if (p.z) tags[*p.z].value = numberText(v.z);
}

/// Reads the groups of one record in order.
class Cursor {
public:
    Cursor(const std::vector<FileTag>& tags, std::size_t from = 0, std::size_t end = std::string::npos)
        : m_tags(tags), m_i(from), m_end(std::min(end, tags.size())) {}
    bool done() const { return m_i >= m_end; }
    std::size_t left() const { return done() ? 0 : m_end - m_i; }
    int code() const { return m_tags[m_i].code; }
    const FileTag& tag() const { return m_tags[m_i]; }
    void skip() { ++m_i; }
    /// The value of the next group when it has this code.
    std::optional<double> take(int c) {
        if (done() || code() != c) return std::nullopt;
        return number(m_tags[m_i++].value);
    }
    double takeOr(int c, double fallback) { return take(c).value_or(fallback); }
    /// A whole number of the next group, held to int's range.
    int takeInt(int c, int fallback) {
        return heldInt(std::trunc(takeOr(c, fallback)), std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    }
    /// A count of what follows: more than the groups left is damage, never room to make.
    int takeCount(int c) {
        return heldInt(std::trunc(takeOr(c, 0.0)), 0, static_cast<int>(std::min<std::size_t>(left(), std::numeric_limits<int>::max())));
    }
    /// A point of codes c, c+10 (and c+20) here.
    std::optional<Point> takePoint(int c) {
        if (done() || code() != c) return std::nullopt;
        const PointAt p = pointAt(m_tags, m_i);
        m_i = (p.z ? *p.z : p.y ? *p.y : p.x) + 1;
        return valueOf(m_tags, p);
    }
    /// Moves on to the next group of code c; false at the end.
    bool seek(int c) {
        while (!done() && code() != c) ++m_i;
        return !done();
    }

private:
    const std::vector<FileTag>& m_tags;
    std::size_t m_i;
    std::size_t m_end;
};

/// Where the record's own groups end: at its first following record (group 0).
std::size_t ownEnd(const std::vector<FileTag>& tags) {
    for (std::size_t i = 0; i < tags.size(); ++i)
        if (tags[i].code == 0) return i;
    return tags.size();
}

Point extrusionOf(const std::vector<FileTag>& tags) {
    for (std::size_t i = 0; i < ownEnd(tags); ++i)
        if (tags[i].code == 210) return valueOf(tags, pointAt(tags, i));
    return {0, 0, 1};
}

std::vector<Point> pointsOf(const std::vector<FileTag>& tags, int code) {
    std::vector<Point> out;
    const std::size_t end = ownEnd(tags);
    for (std::size_t i = 0; i < end; ++i)
        if (tags[i].code == code) out.push_back(valueOf(tags, pointAt(tags, i)));
    return out;
}

std::vector<double> valuesOf(const std::vector<FileTag>& tags, int code) {
    std::vector<double> out;
    const std::size_t end = ownEnd(tags);
    for (std::size_t i = 0; i < end; ++i)
        if (tags[i].code == code) out.push_back(number(tags[i].value));
    return out;
}

std::optional<double> first(const std::vector<FileTag>& tags, int code) {
    const std::size_t end = ownEnd(tags);
    for (std::size_t i = 0; i < end; ++i)
        if (tags[i].code == code) return number(tags[i].value);
    return std::nullopt;
}

std::vector<Point> toWorld(std::vector<Point> pts, Point extrusion) {
    for (Point& p : pts) p = ocsToWcs(p, extrusion);
    return pts;
}

/// SOLID and TRACE name their corners in a Z order; 3DFACE goes round.
std::vector<Point> corners(const std::vector<FileTag>& tags, bool zOrder) {
    std::vector<Point> c;
    for (int code = 10; code <= 13; ++code) {
        const auto pts = pointsOf(tags, code);
        if (!pts.empty()) c.push_back(pts.front());
    }
    if (c.size() == 4 && zOrder) std::swap(c[2], c[3]);
    if (c.size() == 4 && c[2] == c[3]) c.pop_back();
    return c;
}

std::vector<Point> arcRun(Point center, double radius, double start, double sweepAngle) {
    const double wanted = std::ceil(std::fabs(sweepAngle) / (2 * pi / 128));   // a turn at most, or damage
    const int steps = wanted > 4.0 && wanted <= 256.0 ? static_cast<int>(wanted) : 4;
    std::vector<Point> out;
    for (int k = 0; k <= steps; ++k) {
        const double a = start + sweepAngle * k / steps;
        out.push_back({center.x + radius * std::cos(a), center.y + radius * std::sin(a), center.z});
    }
    return out;
}

std::vector<Point> bulgedRun(const std::vector<Point>& v, const std::vector<double>& bulges, bool closed) {
    std::vector<Point> out;
    const std::size_t n = v.size();
    for (std::size_t i = 0; i < n; ++i) {
        out.push_back(v[i]);
        if (!closed && i + 1 == n) break;
        const auto arc = bulgeArc(v[i], v[(i + 1) % n], i < bulges.size() ? bulges[i] : 0.0);
        if (!arc) continue;
        auto run = arcRun(arc->center, arc->radius, arc->startAngle, arc->sweep);
        out.insert(out.end(), run.begin() + 1, run.end() - 1);
    }
    return out;
}

/// A hatch's boundary paths, each as a closed run in its own coordinates.
std::vector<std::vector<Point>> hatchPaths(const std::vector<FileTag>& tags, double elevation) {
    std::vector<std::vector<Point>> paths;
    Cursor c(tags, 0, ownEnd(tags));
    if (!c.seek(91)) return paths;
    const int count = c.takeCount(91);
    for (int path = 0; path < count && c.seek(92); ++path) {
        const int flags = c.takeInt(92, 0);
        std::vector<Point> run;
        if (flags & 2) {   // a polyline path
            const bool bulged = c.takeOr(72, 0) != 0;
            const bool closed = c.takeOr(73, 1) != 0;
            const int n = c.takeCount(93);
            std::vector<Point> v;
            std::vector<double> b;
            for (int k = 0; k < n && !c.done(); ++k) {
                const auto p = c.takePoint(10);
                if (!p) break;
                v.push_back({p->x, p->y, elevation});
                b.push_back(bulged ? c.takeOr(42, 0.0) : 0.0);
            }
            run = bulgedRun(v, b, closed);
        } else {
            const int edges = c.takeCount(93);
            for (int k = 0; k < edges && !c.done(); ++k) {
                const int type = c.takeInt(72, 0);
                std::vector<Point> piece;
                if (type == 1) {
                    const Point a = c.takePoint(10).value_or(Point{}), b = c.takePoint(11).value_or(Point{});
                    piece = {a, b};
                } else if (type == 2) {
                    const Point m = c.takePoint(10).value_or(Point{});
                    const double r = c.takeOr(40, 0.0), s = radiansOf(c.takeOr(50, 0.0)), e = radiansOf(c.takeOr(51, 0.0));
                    const bool ccw = c.takeOr(73, 1) != 0;
                    double sw = std::fmod(e - s, 2 * pi);
                    if (sw <= 0) sw += 2 * pi;
                    piece = ccw ? arcRun(m, r, s, sw) : arcRun(m, r, -s, -sw);
                } else if (type == 3) {
                    const Point m = c.takePoint(10).value_or(Point{}), axis = c.takePoint(11).value_or(Point{1, 0, 0});
                    const double ratio = c.takeOr(40, 1.0), s = radiansOf(c.takeOr(50, 0.0)), e = radiansOf(c.takeOr(51, 360.0));
                    const bool ccw = c.takeOr(73, 1) != 0;
                    double sw = std::fmod(e - s, 2 * pi);
                    if (sw <= 0) sw += 2 * pi;
                    const Point minor{-axis.y * ratio, axis.x * ratio, 0};
                    const int steps = 64;
                    for (int j = 0; j <= steps; ++j) {
                        double t = s + sw * j / steps;
                        if (!ccw) t = -t;
                        piece.push_back({m.x + axis.x * std::cos(t) + minor.x * std::sin(t), m.y + axis.y * std::cos(t) + minor.y * std::sin(t), 0});
                    }
                } else if (type == 4) {
                    const int degree = c.takeInt(94, 3);
                    c.take(73);
                    c.take(74);
                    const int nk = c.takeCount(95), nc = c.takeCount(96);
                    std::vector<double> knots, weights;
                    std::vector<Point> control;
                    for (int j = 0; j < nk; ++j)
                        if (auto v = c.take(40)) knots.push_back(*v);
                    for (int j = 0; j < nc; ++j) {
                        if (auto p = c.takePoint(10)) control.push_back(*p);
                        if (auto w = c.take(42)) weights.push_back(*w);
                    }
                    piece = nurbsCurve(degree, knots, control, weights);
                    for (int j = 0, fitPoints = c.takeCount(97); j < fitPoints; ++j) c.takePoint(11);
                    c.takePoint(12);
                    c.takePoint(13);
                } else {
                    break;
                }
                for (Point& p : piece) p.z = elevation;
                if (!run.empty() && !piece.empty() && run.back() == piece.front()) run.pop_back();
                run.insert(run.end(), piece.begin(), piece.end());
            }
        }
        if (run.size() >= 2) paths.push_back(std::move(run));
    }
    return paths;
}

/// A hatch pattern's lines inside its boundary paths (even-odd), in the paths' coordinates.
std::vector<std::vector<Point>> patternLines(const std::vector<FileTag>& tags, const std::vector<std::vector<Point>>& paths) {
    constexpr int maxLines = 4000, maxDashes = 20000;   // denser than that shows as nothing more
    // Each row meets each boundary edge once: a long boundary takes fewer rows.
    constexpr double mostCrossingTests = 1 << 24;
    std::vector<std::vector<Point>> out;
    Cursor c(tags, 0, ownEnd(tags));
    if (paths.empty() || !c.seek(78)) return out;
    const int count = c.takeCount(78);
    const double z = paths.front().front().z;
    int dashesLeft = maxDashes;
    double edges = 0.0, testsLeft = mostCrossingTests;
    for (const auto& run : paths) edges += static_cast<double>(run.size());
    for (int line = 0; line < count && !c.done(); ++line) {
        const double angle = radiansOf(c.takeOr(53, 0.0));
        const Point base{c.takeOr(43, 0.0), c.takeOr(44, 0.0), 0};
        const Point offset{c.takeOr(45, 0.0), c.takeOr(46, 0.0), 0};
        std::vector<double> dashes(static_cast<std::size_t>(c.takeCount(79)));   // a dash a group 49
        for (double& d : dashes) d = c.takeOr(49, 0.0);
        const Point dir{std::cos(angle), std::sin(angle), 0}, normal{-dir.y, dir.x, 0};
        const double spacing = offset.x * normal.x + offset.y * normal.y;
        if (std::fabs(spacing) < 1e-12) continue;
        double lo = 1e300, hi = -1e300;
        for (const auto& run : paths)
            for (const Point& v : run) {
                const double k = ((v.x - base.x) * normal.x + (v.y - base.y) * normal.y) / spacing;
                lo = std::min(lo, k), hi = std::max(hi, k);
            }
        // Rows counted once: far from the base point a row's number has no next one in doubles.
        const double firstRow = std::ceil(lo), rows = std::floor(hi) - firstRow + 1.0;
        if (!(rows >= 1.0 && rows <= maxLines) || rows * edges > testsLeft) continue;   // none, NaN or too many
        testsLeft -= rows * edges;
        double period = 0.0;
        for (double d : dashes) period += std::fabs(d);
        for (int row = 0, rowCount = heldInt(rows, 0, maxLines); row < rowCount; ++row) {
            const double k = firstRow + row;
            const Point p0{base.x + offset.x * k, base.y + offset.y * k, 0};
            std::vector<double> cuts;   // where the line crosses the boundary, along dir
            for (const auto& run : paths)
                for (std::size_t i = 0; i < run.size(); ++i) {
                    const Point a = run[i], b = run[(i + 1) % run.size()];
                    const Point e{b.x - a.x, b.y - a.y, 0};
                    const double den = dir.x * e.y - dir.y * e.x;
                    if (std::fabs(den) < 1e-15) continue;
                    const double t = ((a.x - p0.x) * e.y - (a.y - p0.y) * e.x) / den;
                    const double u = ((a.x - p0.x) * dir.y - (a.y - p0.y) * dir.x) / den;
                    if (u >= 0.0 && u < 1.0) cuts.push_back(t);
                }
            std::sort(cuts.begin(), cuts.end());
            auto at = [&](double t) { return Point{p0.x + dir.x * t, p0.y + dir.y * t, z}; };
            for (std::size_t i = 0; i + 1 < cuts.size(); i += 2) {
                const double from = cuts[i], to = cuts[i + 1];
                const double firstPeriod = std::floor(from / period), periods = std::ceil(to / period) - firstPeriod;
                if (period <= 0.0 || !(periods >= 0.0 && periods <= dashesLeft)) {   // solid, or too fine to show its dashes
                    out.push_back({at(from), at(to)});
                    continue;
                }
                // Periods counted once, each dash placed from its period's start: a step too small
                // for the magnitude would otherwise leave the walk where it stands.
                for (int j = 0, periodCount = heldInt(periods, 0, dashesLeft); j < periodCount && dashesLeft > 0; ++j) {
                    double t = (firstPeriod + j) * period;
                    for (double d : dashes) {
                        const double a = std::max(t, from), b = std::min(t + std::fabs(d), to);
                        if (d > 0 && b > a) out.push_back({at(a), at(b)}), --dashesLeft;
                        t += std::fabs(d);
                    }
                }
            }
        }
    }
    return out;
}

/// MTEXT's attachment point 1-9 (top left ... bottom right) as TextData's justification codes.
void attachment(int a, int& hor, int& ver) {
    const int col = (std::clamp(a, 1, 9) - 1) % 3, row = (std::clamp(a, 1, 9) - 1) / 3;
    hor = col == 0 ? 0 : col == 1 ? 6 : 2;
    ver = row == 0 ? 0 : row == 1 ? 100 : 8;
}

OpaqueText mtext(const std::vector<FileTag>& tags) {
    OpaqueText t;
    std::string raw;
    const std::size_t end = ownEnd(tags);
    for (std::size_t i = 0; i < end; ++i)
        if (tags[i].code == 3) raw += tags[i].value;
    for (std::size_t i = 0; i < end; ++i)
        if (tags[i].code == 1) raw += tags[i].value;
    t.text = plainMText(raw);
    const auto at = pointsOf(tags, 10);
    t.at = at.empty() ? Point{} : at.front();
    t.height = first(tags, 40).value_or(1.0);
    const auto dir = pointsOf(tags, 11);
    if (!dir.empty() && (dir.front().x != 0.0 || dir.front().y != 0.0)) t.rotation = std::atan2(dir.front().y, dir.front().x);
    else t.rotation = first(tags, 50).value_or(0.0);
    attachment(heldInt(first(tags, 71).value_or(1), 1, 9), t.horJustify, t.verJustify);
    return t;
}

std::vector<std::vector<Point>> meshLines(const std::vector<FileTag>& tags) {
    const int flags = heldInt(first(tags, 70).value_or(0), std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    const int m = heldInt(first(tags, 71).value_or(0), 0, 0x7fff), n = heldInt(first(tags, 72).value_or(0), 0, 0x7fff);
    std::vector<Point> v;
    for (std::size_t i = 0; i < tags.size(); ++i)
        if (tags[i].code == 0 && tags[i].value == "VERTEX") {
            Cursor c(tags, i + 1);
            if (c.seek(10)) v.push_back(c.takePoint(10).value_or(Point{}));
        }
    std::vector<std::vector<Point>> out;
    if (m < 1 || n < 1 || static_cast<std::size_t>(m) * static_cast<std::size_t>(n) > v.size()) return out;
    auto at = [&](int i, int j) { return v[static_cast<std::size_t>(i) * static_cast<std::size_t>(n) + static_cast<std::size_t>(j)]; };
    for (int i = 0; i < m; ++i) {
        std::vector<Point> row;
        for (int j = 0; j < n; ++j) row.push_back(at(i, j));
        if (flags & 32) row.push_back(at(i, 0));
        out.push_back(std::move(row));
    }
    for (int j = 0; j < n; ++j) {
        std::vector<Point> column;
        for (int i = 0; i < m; ++i) column.push_back(at(i, j));
        if (flags & 1) column.push_back(at(0, j));
        out.push_back(std::move(column));
    }
    return out;
}

}  // namespace

std::string plainMText(std::string_view v) {
    std::string out;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const char c = v[i];
        if (c == '{' || c == '}') continue;
        if (c != '\\' || i + 1 >= v.size()) {
            out += c;
            continue;
        }
        const char k = v[++i];
        switch (k) {
        case 'P': out += '\n'; break;
        case '~': out += ' '; break;
        case '\\': case '{': case '}': out += k; break;
        case 'S': {   // a stacked fraction "a^b;" or "a/b;" or "a#b;"
            const std::size_t stop = v.find(';', i);
            std::string part(v.substr(i + 1, (stop == std::string_view::npos ? v.size() : stop) - i - 1));
            for (char& ch : part)
                if (ch == '^' || ch == '#') ch = '/';
            out += part;
            i = stop == std::string_view::npos ? v.size() : stop;
            break;
        }
        case 'L': case 'l': case 'O': case 'o': case 'K': case 'k': case 'N': break;
        case 'U':   // \U+XXXX stays for the text decoder's sake; keep it as written
            out += "\\U";
            break;
        default: {   // a code with an argument up to ';' (font, height, colour, ...)
            const std::size_t stop = v.find(';', i);
            i = stop == std::string_view::npos ? v.size() : stop;
        }
        }
    }
    return out;
}

std::vector<Point> nurbsCurve(int degree, const std::vector<double>& knots, const std::vector<Point>& control,
                              const std::vector<double>& weights) {
    const int n = static_cast<int>(control.size());
    if (degree < 1 || n <= degree || static_cast<int>(knots.size()) != n + degree + 1) return control;
    const bool rational = static_cast<int>(weights.size()) == n;
    const double t0 = knots[static_cast<std::size_t>(degree)], t1 = knots[static_cast<std::size_t>(n)];
    if (!(t1 > t0)) return control;
    // A point costs the degree squared: a degree no drawing uses shows its control polygon.
    constexpr double mostWork = 1 << 24;
    const double pointWork = (degree + 1.0) * (degree + 1.0);
    if (16.0 * pointWork > mostWork) return control;
    const int steps = static_cast<int>(std::clamp(8.0 * n, 16.0, std::max(16.0, mostWork / pointWork)));
    std::vector<Point> out;
    std::vector<std::array<double, 4>> d(static_cast<std::size_t>(degree) + 1);
    int k = degree;   // the knot span holding t, which only grows with t
    for (int s = 0; s <= steps; ++s) {
        const double t = s == steps ? t1 : t0 + (t1 - t0) * s / steps;
        while (k < n - 1 && knots[static_cast<std::size_t>(k) + 1] <= t) ++k;
        for (int j = 0; j <= degree; ++j) {   // de Boor in homogeneous coordinates
            const auto& p = control[static_cast<std::size_t>(j + k - degree)];
            const double w = rational ? weights[static_cast<std::size_t>(j + k - degree)] : 1.0;
            d[static_cast<std::size_t>(j)] = {p.x * w, p.y * w, p.z * w, w};
        }
        for (int r = 1; r <= degree; ++r)
            for (int j = degree; j >= r; --j) {
                const double lo = knots[static_cast<std::size_t>(j + k - degree)], hi = knots[static_cast<std::size_t>(j + 1 + k - r)];
                const double a = hi > lo ? (t - lo) / (hi - lo) : 0.0;
                for (int q = 0; q < 4; ++q)
                    d[static_cast<std::size_t>(j)][static_cast<std::size_t>(q)] =
                        (1 - a) * d[static_cast<std::size_t>(j - 1)][static_cast<std::size_t>(q)] + a * d[static_cast<std::size_t>(j)][static_cast<std::size_t>(q)];
            }
        const auto& h = d[static_cast<std::size_t>(degree)];
        const double w = h[3] != 0.0 ? h[3] : 1.0;
        out.push_back({h[0] / w, h[1] / w, h[2] / w});
    }
    return out;
}

OpaqueShape opaqueShape(const OpaqueData& d) {
    OpaqueShape s;
    const auto& tags = d.tags;
    const std::string& type = d.type;
    if (type == "SOLID" || type == "TRACE") {
        s.outlines.push_back(toWorld(corners(tags, true), extrusionOf(tags)));
        s.filled = true;
    } else if (type == "3DFACE") {
        s.outlines.push_back(corners(tags, false));
    } else if (type == "LEADER") {
        s.lines.push_back(pointsOf(tags, 10));
    } else if (type == "XLINE" || type == "RAY") {
        const auto base = pointsOf(tags, 10), dir = pointsOf(tags, 11);
        if (!base.empty() && !dir.empty()) {
            std::vector<Point> run{base.front(), base.front() + dir.front() * constructionReach};
            if (type == "XLINE") run.push_back(base.front() - dir.front() * constructionReach);
            s.construction.push_back(std::move(run));
        }
    } else if (type == "SPLINE") {
        const auto control = pointsOf(tags, 10);
        std::vector<Point> run = control.empty() ? pointsOf(tags, 11)
                                                 : nurbsCurve(heldInt(first(tags, 71).value_or(3), 0, 0x7fff), valuesOf(tags, 40), control, valuesOf(tags, 41));
        if (heldInt(first(tags, 70).value_or(0), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()) & 1)
            s.outlines.push_back(std::move(run));
        else s.lines.push_back(std::move(run));
    } else if (type == "MTEXT") {
        s.texts.push_back(mtext(tags));
    } else if (type == "HATCH") {
        const Point extrusion = extrusionOf(tags);
        Cursor c(tags, 0, ownEnd(tags));
        double elevation = 0.0;
        if (c.seek(10))
            if (auto p = c.takePoint(10)) elevation = p->z;
        const auto paths = hatchPaths(tags, elevation);
        for (const auto& run : paths) s.outlines.push_back(toWorld(run, extrusion));
        s.filled = first(tags, 70).value_or(0) != 0;
        if (!s.filled)
            for (auto& dash : patternLines(tags, paths)) s.lines.push_back(toWorld(std::move(dash), extrusion));
    } else if (type == "POLYLINE") {
        s.lines = meshLines(tags);
    }
    auto tooShort = [](const std::vector<Point>& run) { return run.size() < 2; };
    std::erase_if(s.lines, tooShort);
    std::erase_if(s.construction, tooShort);
    std::erase_if(s.outlines, tooShort);
    return s;
}

namespace {

enum class Role { None, Position, Direction };

/// What the point at group code `code` of a record of this type is; HATCH edges depend on their edge type.
Role roleOf(std::string_view type, std::string_view record, int code, int hatchEdge) {
    if (code == 210) return Role::Direction;
    if (record == "VERTEX") return code == 10 ? Role::Position : Role::None;
    if (type == "SOLID" || type == "TRACE" || type == "3DFACE") return code >= 10 && code <= 13 ? Role::Position : Role::None;
    if (type == "LEADER") return code == 10 ? Role::Position : code >= 211 && code <= 213 ? Role::Direction : Role::None;
    if (type == "XLINE" || type == "RAY") return code == 10 ? Role::Position : code == 11 ? Role::Direction : Role::None;
    if (type == "SPLINE") return code == 10 || code == 11 ? Role::Position : code == 12 || code == 13 ? Role::Direction : Role::None;
    if (type == "MTEXT") return code == 10 ? Role::Position : code == 11 ? Role::Direction : Role::None;
    if (type == "HATCH") {
        if (code == 10 || code == 43) return Role::Position;
        if (code == 11) return hatchEdge == 3 ? Role::Direction : Role::Position;
        if (code == 45) return Role::Direction;
    }
    return Role::None;
}

bool inOcs(std::string_view type) { return type == "SOLID" || type == "TRACE" || type == "HATCH"; }

}  // namespace

void transformOpaque(OpaqueData& d, const Matrix& m) {
    auto& tags = d.tags;
    const Point extrusion = extrusionOf(tags);
    const bool ocs = inOcs(d.type);
    std::string_view record = d.type;
    int hatchEdge = 0;
    bool hatchElevation = d.type == "HATCH";   // its first point is the elevation, not a place
    for (std::size_t i = 0; i < tags.size(); ++i) {
        const int code = tags[i].code;
        if (code == 0) {
            record = tags[i].value;
            continue;
        }
        if (d.type == "HATCH" && code == 72) hatchEdge = heldInt(number(tags[i].value), 0, 0x7fff);
        if (d.type == "HATCH" && (code == 45 || code == 46)) {   // pattern offsets: a direction of codes 45, 46
            if (code == 45 && i + 1 < tags.size() && tags[i + 1].code == 46) {
                const Point v = wcsToOcs(m.applyVector(ocsToWcs({number(tags[i].value), number(tags[i + 1].value), 0}, extrusion)), extrusion);
                tags[i].value = numberText(v.x);
                tags[i + 1].value = numberText(v.y);
                ++i;
            }
            continue;
        }
        if (d.type == "HATCH" && code == 43 && i + 1 < tags.size() && tags[i + 1].code == 44) {
            const Point p = wcsToOcs(m.apply(ocsToWcs({number(tags[i].value), number(tags[i + 1].value), 0}, extrusion)), extrusion);
            tags[i].value = numberText(p.x);
            tags[i + 1].value = numberText(p.y);
            ++i;
            continue;
        }
        const bool pointCode = (code >= 10 && code <= 18) || code == 210 || (code >= 211 && code <= 213);
        if (!pointCode) continue;
        const PointAt at = pointAt(tags, i);
        Role role = roleOf(d.type, record, code, hatchEdge);
        if (hatchElevation && code == 10) {
            hatchElevation = false;
            role = Role::None;
        }
        if (code == 210) role = Role::None;   // the plane stays; points move within it
        if (role != Role::None) {
            const Point v = valueOf(tags, at);
            Point moved;
            if (role == Role::Position) moved = ocs ? wcsToOcs(m.apply(ocsToWcs(v, extrusion)), extrusion) : m.apply(v);
            else moved = ocs ? wcsToOcs(m.applyVector(ocsToWcs(v, extrusion)), extrusion) : m.applyVector(v);
            if (!at.z) moved.z = v.z;   // a 2-D point keeps its place on the plane
            store(tags, at, moved);
        }
        i = at.z ? *at.z : at.y ? *at.y : at.x;
    }
    // A text turned by its angle alone turns with the drawing.
    if (d.type == "MTEXT" && pointsOf(tags, 11).empty())
        for (auto& t : tags)
            if (t.code == 50) t.value = numberText(number(t.value) + planarAction(m).rotation);
}

std::vector<TextPlacement> linesOf(const OpaqueText& t) {
    std::vector<TextPlacement> lines;
    const std::string_view text = t.text;
    const double pitch = t.height * 5.0 / 3.0;
    const Point down{std::sin(t.rotation) * pitch, -std::cos(t.rotation) * pitch, 0.0};
    for (std::size_t from = 0; from <= text.size();) {
        const std::size_t stop = std::min(text.find('\n', from), text.size());
        lines.push_back({text.substr(from, stop - from), t.at + down * static_cast<double>(lines.size()), t.height, t.rotation, 1.0,
                         t.horJustify, t.verJustify, 0, "STANDARD"});
        from = stop + 1;
    }
    return lines;
}

}  // namespace cad

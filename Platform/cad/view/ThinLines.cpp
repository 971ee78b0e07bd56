#include "cad/view/ThinLines.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace cad {

namespace {

/// The colour over a pixel with coverage 0..255. Coverage 255 gives the colour and 0 the
/// pixel as it was, to the bit, so no branch asks which: a guess wrong costs more than the sums.
inline void blend(QRgb* px, QRgb color, int coverage) {
    // Two channels at a time: (s c + d (255 - c)) / 255, rounded.
    const uint s = color, d = *px, c = static_cast<uint>(coverage), rest = 255 - c;
    uint rb = (s & 0xff00ff) * c + (d & 0xff00ff) * rest;
    rb = ((rb + ((rb >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
    uint ag = ((s >> 8) & 0xff00ff) * c + ((d >> 8) & 0xff00ff) * rest;
    ag = (ag + ((ag >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
    *px = rb | ag;
}

/// std::floor of a value well within range, without a call into the maths library.
inline std::int64_t floorOf(double v) {
    const auto i = static_cast<std::int64_t>(v);
    return i - (v < static_cast<double>(i) ? 1 : 0);
}

}  // namespace

ThinLines::ThinLines(QImage& image, const QRect& clip)
    : m_bits(image.bits()), m_stride(image.bytesPerLine()), m_clip(clip & image.rect()) {}

void ThinLines::setDashes(int on, int off) {
    m_on = on > 0 ? on : 0;
    m_period = m_on > 0 ? m_on + std::max(off, 1) : 0;
}

void ThinLines::line(QPointF a, QPointF b, bool last) {
    // Pixel centres at whole numbers: pixel (i, j) covers i - 0.5 .. i + 0.5 here.
    double x0 = a.x() - 0.5, y0 = a.y() - 0.5, x1 = b.x() - 0.5, y1 = b.y() - 0.5;
    const bool steep = std::fabs(y1 - y0) > std::fabs(x1 - x0);
    if (steep) {
        std::swap(x0, y0);
        std::swap(x1, y1);
    }
    // Along the major axis from the start to the end, whichever way the segment runs.
    const int from = static_cast<int>(floorOf(x0 + 0.5)), to = static_cast<int>(floorOf(x1 + 0.5));
    const int step = to >= from ? 1 : -1;
    const int stop = last ? to + step : to;
    if (from == stop) return;   // shorter than a pixel and not the last: the next segment shows it
    // The minor coordinate in 1/65536 pixels: its value at every step is the start's plus
    // whole steps, so where a clip begins the walk changes nothing.
    constexpr double one = 65536.0;
    const double gradient = x1 != x0 ? (y1 - y0) / (x1 - x0) : 0.0;
    const std::int64_t start = floorOf((y0 + gradient * (from - x0)) * one + 0.5);
    const std::int64_t slope = floorOf(gradient * step * one + 0.5);
    const int lo = steep ? m_clip.top() : m_clip.left(), hi = steep ? m_clip.bottom() : m_clip.right();
    const int minorLo = steep ? m_clip.left() : m_clip.top(), minorHi = steep ? m_clip.right() : m_clip.bottom();
    const int phase = m_phase;   // dashes run on into the next segment, whatever the clip leaves of this one
    if (m_period > 0) m_phase = (m_phase + (stop - from) * step) % m_period;
    int first = from, end = stop;   // end is not drawn
    if (step > 0) {
        first = std::max(first, lo);
        end = std::min(end, hi + 1);
        if (first >= end) return;
    } else {
        first = std::min(first, hi);
        end = std::max(end, lo - 1);
        if (first <= end) return;
    }
    // Pixel (i, j) of the major and minor axes, as an offset in the image.
    const qsizetype majorStep = steep ? m_stride : qsizetype(sizeof(QRgb));
    const qsizetype minorStep = steep ? qsizetype(sizeof(QRgb)) : m_stride;
    const std::int64_t y0fixed = start + slope * ((first - from) * step);
    std::int64_t y = y0fixed;
    for (int i = first; i != end; i += step, y += slope) {
        if (m_period > 0 && (phase + (i - from) * step) % m_period >= m_on) continue;   // in a gap
        const int j = static_cast<int>(y >> 16);
        const int upper = static_cast<int>((y >> 8) & 0xff);
        const qsizetype at = i * majorStep + j * minorStep;
        if (j >= minorLo && j <= minorHi) blend(reinterpret_cast<QRgb*>(m_bits + at), m_color, 255 - upper);
        if (j + 1 >= minorLo && j + 1 <= minorHi) blend(reinterpret_cast<QRgb*>(m_bits + at + minorStep), m_color, upper);
    }
}

void ThinLines::dot(QPointF p) {
    // Where the painter puts it: rounded half away from zero. Far off points stay off.
    if (!(p.x() > m_clip.left() - 1.0 && p.x() < m_clip.right() + 1.0 && p.y() > m_clip.top() - 1.0 && p.y() < m_clip.bottom() + 1.0))
        return;
    const int x = qRound(p.x()), y = qRound(p.y());
    if (m_clip.contains(x, y)) *(reinterpret_cast<QRgb*>(m_bits + y * m_stride) + x) = m_color;
}

void ThinLines::fill(const QRectF& r) {
    const double left = r.left(), right = r.right(), top = r.top(), bottom = r.bottom();
    if (!(left < right && top < bottom)) return;   // empty, or not a number
    // Pixel (i, j) covers i .. i + 1 across and j .. j + 1 down; far off sides stay off.
    const auto pixelOf = [](double v, int lo, int hi) { return static_cast<int>(floorOf(std::clamp(v, lo - 1.0, hi + 1.0))); };
    const int i0 = std::max(pixelOf(left, m_clip.left(), m_clip.right()), m_clip.left());
    const int i1 = std::min(pixelOf(right, m_clip.left(), m_clip.right()), m_clip.right());
    const int j0 = std::max(pixelOf(top, m_clip.top(), m_clip.bottom()), m_clip.top());
    const int j1 = std::min(pixelOf(bottom, m_clip.top(), m_clip.bottom()), m_clip.bottom());
    for (int j = j0; j <= j1; ++j) {
        const double down = std::min(bottom, j + 1.0) - std::max(top, static_cast<double>(j));
        auto* row = reinterpret_cast<QRgb*>(m_bits + j * m_stride);
        for (int i = i0; i <= i1; ++i) {
            const double across = std::min(right, i + 1.0) - std::max(left, static_cast<double>(i));
            const int coverage = static_cast<int>(across * down * 255.0 + 0.5);
            if (coverage >= 255) row[i] = m_color;
            else if (coverage > 0) blend(row + i, m_color, coverage);
        }
    }
}

}  // namespace cad

#pragma once
// The opacity a 3-D view gives each palette colour 1 to 255 (1.0 opaque). It belongs
// to the view, not to the drawing: the 2-D palette has none, and files do not carry it.

#include <algorithm>
#include <array>

namespace cad {

class PaletteAlpha {
public:
    static constexpr int first = 1;
    static constexpr int last = 255;

    PaletteAlpha() { makeOpaque(); }
    /// 1.0 for an index outside 1 to 255 (by layer, by block).
    double alpha(int index) const { return inRange(index) ? m_alpha[static_cast<std::size_t>(index)] : 1.0; }
    /// Nothing for an index outside 1 to 255; the value is held within 0 to 1.
    void setAlpha(int index, double value) {
        if (inRange(index)) m_alpha[static_cast<std::size_t>(index)] = std::clamp(value, 0.0, 1.0);
    }
    void makeOpaque() { m_alpha.fill(1.0); }

private:
    static bool inRange(int index) { return index >= first && index <= last; }
    std::array<double, last + 1> m_alpha{};
};

}  // namespace cad

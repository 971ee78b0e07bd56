#pragma once
// The font a text style draws with, and the measure of texts in it that the model uses
// for their extents. Texts are shaped at one pixel size and scaled to their height.

#include "cad/CadInterface.h"

#include <QFont>
#include <QFontMetricsF>

#include <array>
#include <string_view>

CAD_INTERFACE_BEGIN

namespace cad {

struct TextStyle;

inline constexpr double kFontPixelSize = 100.0;

struct StyleFont {
    QFont font;
    double capHeight = 70.0;   ///< pixels, at kFontPixelSize
    double descent = 20.0;
};

/// An outline font (.ttf) by its family where the style names one, else DejaVu Sans,
/// with the style's bold, italic, underline and strikethrough; null: the default.
StyleFont styleFont(const TextStyle* style);

/// A font's character advances, the ASCII ones taken once. A text's advance is their sum:
/// kerning is left out, which only ever brings letters closer.
class CharAdvances {
public:
    explicit CharAdvances(const QFont& font);
    /// Of UTF-8 text as shown (symbol codes already replaced), in the font's pixels.
    double of(std::string_view text) const;

private:
    QFontMetricsF m_metrics;
    std::array<double, 128> m_ascii{};
};

/// The advances of the font a style draws with, made once per font and kept for the program's life.
const CharAdvances& charAdvances(const TextStyle* style);

}  // namespace cad

CAD_INTERFACE_END

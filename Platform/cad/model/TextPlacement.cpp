#include "cad/model/TextPlacement.h"

#include "cad/model/Tables.h"

#include <atomic>
#include <cctype>
#include <cmath>

namespace cad {

namespace {

TextRun estimatedRun(const TextStyle*, std::string_view text) { return estimatedTextRun(text); }

std::atomic<TextRunMeasure> installedMeasure{&estimatedRun};

}  // namespace

TextPlacement placementOf(const TextData& d) {
    const int hor = d.horJustify == 4 ? 6 : d.horJustify == 3 || d.horJustify == 5 ? 0 : d.horJustify;
    const int ver = d.horJustify == 4 ? 100 : d.verJustify;
    return {d.textString, d.insertionPoint, d.height, d.rotation, d.widthFactor, hor, ver, d.flag, d.styleName};
}

TextPlacement placementOf(const AttribData& d) {
    return {d.owner ? d.valueString : d.tagString, d.insertionPoint, d.height, d.rotation, 1.0, d.horJustify, d.verJustify, 0,
            d.styleName};
}

std::string displayText(std::string_view raw) {
    std::string s;
    s.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw.compare(i, 2, "%%") == 0 && i + 2 < raw.size()) {
            const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(raw[i + 2])));
            if (c == 'd') s += "\u00b0";
            else if (c == 'c') s += "\u2300";
            else if (c == 'p') s += "\u00b1";
            else if (c == '%') s += "%";
            else if (c != 'u' && c != 'o') s += raw.substr(i, 3);
            i += 2;
        } else {
            s += raw[i];
        }
    }
    return s;
}

TextRun estimatedTextRun(std::string_view text) { return {kEstimatedAdvance * static_cast<double>(displayText(text).size()), 0.0}; }

void setTextRunMeasure(TextRunMeasure measure) { installedMeasure = measure ? measure : &estimatedRun; }

std::array<Point, 4> textCorners(const TextPlacement& t, const TextStyle* style) {
    const TextRun run = installedMeasure.load()(style, t.text);
    const double height = style && style->height > 0.0 ? style->height : t.height;
    const double styleWidth = style ? style->widthFactor : 1.0;
    const double wf = t.widthFactor * (t.widthFactor == 1.0 ? styleWidth : 1.0);
    const int flags = t.flags ^ (style ? style->generationFlags : 0);
    const double shear = style && style->oblique != 0.0 ? std::tan(style->oblique) : 0.0;
    // In the text's own axes, capitals one high, the baseline where the justification puts it.
    const double w = run.advance;
    const double x0 = t.hor == 2 ? -w : t.hor == 6 || t.hor == 1 ? -w / 2 : 0.0;
    const double base = t.ver == 0 ? -1.0 : t.ver == 8 ? run.descent : t.ver == 100 ? -0.5 : 0.0;
    // Most texts stand upright: no sine or cosine to take.
    const double c = t.rotation == 0.0 ? 1.0 : std::cos(t.rotation), s = t.rotation == 0.0 ? 0.0 : std::sin(t.rotation);
    const auto place = [&](double x, double y) {
        const double sx = (x + shear * y) * height * wf * ((flags & 2) ? -1.0 : 1.0);
        const double sy = y * height * ((flags & 4) ? -1.0 : 1.0);
        return t.at + Point{sx * c - sy * s, sx * s + sy * c, 0.0};
    };
    const double lo = base - run.descent, hi = base + 1.0;
    return {place(x0, lo), place(x0 + w, lo), place(x0 + w, hi), place(x0, hi)};
}

}  // namespace cad

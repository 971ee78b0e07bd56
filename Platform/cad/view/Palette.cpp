#include "cad/view/Palette.h"

#include <array>
#include <cmath>
#include <cstdlib>

namespace cad {

namespace {

std::array<QRgb, 257> makePalette() {
    std::array<QRgb, 257> p{};
    const QRgb fixed[] = {qRgb(0, 0, 0),       qRgb(255, 0, 0),     qRgb(255, 255, 0),   qRgb(0, 255, 0),     qRgb(0, 255, 255),
                          qRgb(0, 0, 255),     qRgb(255, 0, 255),   qRgb(255, 255, 255), qRgb(128, 128, 128), qRgb(192, 192, 192)};
    for (int i = 0; i < 10; ++i) p[i] = fixed[i];
    // Ten shades per hue: five brightness steps, each full and pastel.
    const double value[] = {1.0, 0.8, 0.6, 0.5, 0.3};
    for (int i = 10; i < 250; ++i) {
        const int hue = (i / 10 - 1) * 15;
        const int shade = i % 10;
        const double v = value[shade / 2];
        const bool pastel = shade % 2 == 1;
        QColor c = QColor::fromHsvF(hue / 360.0, pastel ? 0.5 : 1.0, v);
        p[i] = c.rgb();
    }
    const int greys[] = {51, 91, 132, 173, 214, 255};
    for (int i = 250; i < 256; ++i) p[i] = qRgb(greys[i - 250], greys[i - 250], greys[i - 250]);
    p[256] = qRgb(255, 255, 255);
    return p;
}

}  // namespace

QColor paletteColor(int number) {
    static const std::array<QRgb, 257> palette = makePalette();
    // A negative layer colour marks a layer switched off; widened, as the lowest int has no negation.
    const long long shade = std::llabs(static_cast<long long>(number));
    return QColor(palette[static_cast<std::size_t>(shade > 256 ? 7 : shade)]);
}

bool isLight(const QColor& background) { return background.lightnessF() > 0.5; }

}  // namespace cad

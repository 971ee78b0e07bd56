// The DXF reader on any bytes, as OPEN meets a file: read whole, or where it is damaged,
// what can be recovered. What opens has its view's grid built over the model space, is
// painted at its extents and clicked in the middle, its colours shown as a click shows
// them, and saves into a file that opens again without the question. Besides byte edits,
// inputs change by their numbers: a numeric group of any record set to the edges of its
// type and beyond.

#include "FuzzFile.h"
#include "cad/dxf/DxfFormat.h"
#include "cad/geom/SpatialIndex.h"
#include "cad/model/CadError.h"
#include "cad/model/Document.h"
#include "cad/model/Entity.h"
#include "cad/view/DrawingRenderer.h"
#include "cad/view/GeometryCache.h"
#include "cad/view/Palette.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

/// Values at the edges of 16, 32 and 64 bits, of a double's exact integers and of its range.
const char* const edgeValues[] = {"32767", "32768", "-32768", "-32769", "2147483647", "2147483648", "-2147483648",
                                  "-2147483649", "9223372036854775807", "9223372036854775808", "-9223372036854775808",
                                  "-9223372036854775809", "1e16", "9007199254740992", "9007199254740993", "1e5",
                                  "4.9406564584124654e-324", "2.2250738585072009e-308", "-0", "-0.0", "256", "257", "-1",
                                  "1.7976931348623157e308", "-1.7976931348623157e308", "1e300"};

/// Whether a group code holds a number: a real or an integer.
bool numericCode(int code) {
    return (code >= 10 && code <= 99) || (code >= 110 && code <= 179) || (code >= 210 && code <= 299) ||
           (code >= 370 && code <= 389) || (code >= 400 && code <= 409) || (code >= 420 && code <= 429) ||
           (code >= 440 && code <= 469) || (code >= 1010 && code <= 1071);
}

/// Where each numeric group's value line starts and ends in text.
std::vector<std::pair<std::size_t, std::size_t>> numericValues(std::string_view text) {
    std::vector<std::pair<std::size_t, std::size_t>> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        lines.emplace_back(at, end);
        at = end + 1;
    }
    std::vector<std::pair<std::size_t, std::size_t>> out;
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
        std::string_view code = text.substr(lines[i].first, lines[i].second - lines[i].first);
        while (!code.empty() && (code.back() == '\r' || code.back() == ' ')) code.remove_suffix(1);
        while (!code.empty() && code.front() == ' ') code.remove_prefix(1);
        int c = -1;
        const auto [p, ec] = std::from_chars(code.data(), code.data() + code.size(), c);
        if (ec == std::errc() && p == code.data() + code.size() && numericCode(c)) out.push_back(lines[i + 1]);
    }
    return out;
}

/// The text with one to three numeric groups set to edge values; empty when it has none.
std::string withEdgeValues(std::string text, std::mt19937& random) {
    const int changes = 1 + static_cast<int>(random() % 3);
    for (int k = 0; k < changes; ++k) {
        const auto values = numericValues(text);
        if (values.empty()) return {};
        // Mostly the entities' groups: those of blocks and sections after them, not the header's many.
        const std::size_t blocks = text.find("\nBLOCKS");
        const auto firstOfEntities = std::lower_bound(values.begin(), values.end(), std::pair{blocks, blocks});
        const bool entities = blocks != std::string::npos && firstOfEntities != values.end() && random() % 4 != 0;
        const std::size_t first = entities ? static_cast<std::size_t>(firstOfEntities - values.begin()) : 0;
        const auto [from, to] = values[first + random() % (values.size() - first)];
        const std::size_t end = to > from && text[to - 1] == '\r' ? to - 1 : to;   // a CR LF line keeps its CR
        text.replace(from, end - from, edgeValues[random() % std::size(edgeValues)]);
    }
    return text;
}

}  // namespace

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned int seed) {
    std::mt19937 random(seed);
    if (random() % 2 == 0) return LLVMFuzzerMutate(data, size, maxSize);
    const std::string changed = withEdgeValues(std::string(reinterpret_cast<const char*>(data), size), random);
    if (changed.empty() || changed.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
    std::memcpy(data, changed.data(), changed.size());
    return changed.size();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FuzzFile input("input.dxf"), saved("saved.dxf");
    static const bool installed = (cad::dxf::install(), true);
    (void)installed;
    static int argc = 1;
    static char name[] = "DxfReaderFuzz";
    static char* argv[] = {name, nullptr};
    // Fonts for the texts painted; no screen needed.
    static const QGuiApplication* const app = (::setenv("QT_QPA_PLATFORM", "offscreen", 0), new QGuiApplication(argc, argv));
    (void)app;
    input.write(data, size);
    cad::Document doc;
    try {
        doc.open(input.path());
    } catch (const cad::DamagedDrawingError&) {
        try {
            doc.open(input.path(), true);
        } catch (const cad::CadError&) {
            return 0;
        }
    } catch (const cad::CadError&) {   // refused, naming what is wrong
        return 0;
    }
    cad::GeometryCache cache;
    cache.watch(&doc);
    cad::geom::SpatialIndex& index = cache.index();
    index.build(doc.modelSpace());
    FUZZ_REQUIRE(index.holds(doc.modelSpace()));
    const cad::Bounds shown = doc.shownExtents();
    FUZZ_REQUIRE(shown.empty() || cad::withinReach(shown));
    QImage picture(160, 120, QImage::Format_RGB32);
    cad::ViewTransform view({0, 0, 0}, 10.0, picture.size());
    if (!shown.empty()) view.zoomExtents(shown);
    {
        QPainter painter(&picture);
        cad::DrawingRenderer(doc, view, {}).paintLayout(painter, doc.modelSpace(), cache);
    }
    // A click: what lies under the middle, with the colours its properties show.
    for (const cad::Entity* e : index.near(doc.modelSpace(), view.center(), 4 * view.pixelSize()))
        (void)cad::paletteColor(e->common().color);
    for (const cad::Layer& l : doc.layers().items()) (void)cad::paletteColor(l.color);
    FUZZ_REQUIRE(doc.saveAs(saved.path()));
    cad::Document reopened;
    reopened.open(saved.path());   // damage here ends the run: a save that OPEN refuses
    return 0;
}

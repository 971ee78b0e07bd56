#pragma once
// The drawings the DXF benchmarks open and save: mixed kinds, as a drawing of the program has,
// and a labelled one, half texts and block references.

#include "cad/model/Document.h"

#include <string>

namespace mixed_drawing {

/// count entities on a grid, the i-th made by make(i, x, y), on 50 layers in 9 colours.
template <class Make>
void fillGrid(cad::Document& doc, int count, Make make) {
    for (int l = 0; l < 50; ++l) doc.layers().add("Layer" + std::to_string(l));
    for (int i = 0; i < count; ++i) {
        cad::CommonData c;
        c.layer = "Layer" + std::to_string(i % 50);
        c.color = i % 9;
        doc.add(cad::EntityValue{c, make(i, i % 1000 * 0.37, i / 1000 * 0.41), {}});
    }
}

/// A line, circle, arc or polyline (shape 0 to 3) at (x, y).
inline cad::EntityVariant outline(int shape, int i, double x, double y) {
    switch (shape) {
    case 0: return cad::LineData{{x, y, 0}, {x + 1.25, y + 0.5, 0}};
    case 1: return cad::CircleData{{x, y, 0}, 0.3 + i % 7 * 0.01};
    case 2: return cad::ArcData{{x, y, 0}, 0.7, 0.25, 2.5};
    default: return cad::PolylineData{{{x, y, 0}, {x + 1, y, 0}, {x + 1, y + 1, 0}, {x, y + 1.5, 0}, {x - 0.2, y + 0.7, 0}}, i % 2};
    }
}

inline cad::TextData label(std::string text, cad::Point at, double height) {
    cad::TextData t;
    t.textString = std::move(text);
    t.insertionPoint = at;
    t.height = height;
    return t;
}

}  // namespace mixed_drawing

/// Lines, circles, arcs, light polylines, texts and inserts in equal shares on 50 layers.
inline void fillMixed(cad::Document& doc, int count) {
    using namespace mixed_drawing;
    cad::Block& seat = doc.addBlock("Seat", {});
    seat.add(cad::EntityValue{{}, cad::RectData{{0, 0, 0}, 0.5, 0.5, 0.0}, {}});
    seat.add(cad::EntityValue{{}, cad::LineData{{0, 0, 0}, {0.5, 0.5, 0}}, {}});
    fillGrid(doc, count, [](int i, double x, double y) -> cad::EntityVariant {
        if (i % 6 < 4) return outline(i % 6, i, x, y);
        if (i % 6 == 4) return label("Frame " + std::to_string(i), {x, y, 0}, 0.2);
        return cad::InsertData{"Seat", {x, y, 0}, 1.0, 1.0, 1.0, 0.1 * (i % 10)};
    });
}

/// Half texts and block references, as a designer's labelled drawing has: a label at every
/// station, seats and ribs placed with labels of their own, among lines, circles, arcs and
/// polylines.
inline void fillLabelled(cad::Document& doc, int count) {
    using namespace mixed_drawing;
    cad::Block& seat = doc.addBlock("Seat", {});
    seat.add(cad::EntityValue{{}, cad::RectData{{0, 0, 0}, 0.5, 0.5, 0.0}, {}});
    seat.add(cad::EntityValue{{}, label("SEAT", {0.05, 0.2, 0}, 0.1), {}});
    cad::Block& rib = doc.addBlock("Rib", {});
    rib.add(cad::EntityValue{{}, cad::PolylineData{{{0, 0, 0}, {0.8, 0.1, 0}, {0.8, -0.1, 0}}, 1}, {}});
    rib.add(cad::EntityValue{{}, label("RIB", {0.1, 0.15, 0}, 0.08), {}});
    fillGrid(doc, count, [](int i, double x, double y) -> cad::EntityVariant {
        const int k = i % 8;
        if (k < 4) return outline(k, i, x, y);
        if (k < 6) {
            cad::TextData t = label((k == 4 ? "Station " : "Frame F-") + std::to_string(i), {x, y, 0}, 0.15 + i % 3 * 0.05);
            t.rotation = i % 16 == 5 ? 1.5707963267948966 : 0.0;
            t.horJustify = i % 3;
            return t;
        }
        return cad::InsertData{k == 6 ? "Seat" : "Rib", {x, y, 0}, 1.0, 1.0, 1.0, 0.1 * (i % 10)};
    });
    // Saved while the whole drawing was shown: it opens showing all of it.
    const cad::Bounds b = doc.extents();
    doc.showAt({(b.min.x + b.max.x) / 2, (b.min.y + b.max.y) / 2, 0}, (b.max.y - b.min.y) * 1.05, (b.max.x - b.min.x) * 1.05);
}

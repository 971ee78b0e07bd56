// Writes an airfoil section drawing with our DXF writer: the outline, read as
// "x y" lines, becomes the drawing's one closed polyline on layer 0.
//   SectionDrawing <outline.txt> <drawing.dxf>
// Run by author_airfoils.py; never part of the program.

#include "cad/dxf/DxfWriter.h"
#include "cad/model/Document.h"

#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: SectionDrawing <outline.txt> <drawing.dxf>\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    cad::PolylineData outline;
    outline.flag = 1;
    double x = 0.0, y = 0.0;
    while (in >> x >> y) outline.vertices.push_back({x, y, 0.0});
    if (outline.vertices.size() < 3 || !in.eof()) {
        std::cerr << "SectionDrawing: " << argv[1] << " holds no outline of \"x y\" lines\n";
        return 1;
    }
    try {
        cad::Document doc;
        doc.add(outline);
        cad::dxf::saveDxf(doc, argv[2]);
    } catch (const std::exception& e) {
        std::cerr << "SectionDrawing: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

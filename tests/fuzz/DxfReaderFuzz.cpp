// The DXF reader on any bytes, as OPEN meets a file: read whole, or where it is damaged,
// what can be recovered. What opens has its view's grid built over the model space, its
// extents and a pick asked, and saves into a file that opens again without the question.

#include "FuzzFile.h"
#include "cad/dxf/DxfFormat.h"
#include "cad/geom/SpatialIndex.h"
#include "cad/model/CadError.h"
#include "cad/model/Document.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FuzzFile input("input.dxf"), saved("saved.dxf");
    static const bool installed = (cad::dxf::install(), true);
    (void)installed;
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
    cad::geom::SpatialIndex index;
    index.watch(&doc);
    index.build(doc.modelSpace());
    FUZZ_REQUIRE(index.holds(doc.modelSpace()));
    const cad::Bounds shown = doc.shownExtents();
    FUZZ_REQUIRE(shown.empty() || cad::withinReach(shown));
    index.near(doc.modelSpace(), shown.empty() ? cad::Point{} : shown.min, 1.0);
    FUZZ_REQUIRE(doc.saveAs(saved.path()));
    cad::Document reopened;
    reopened.open(saved.path());   // damage here ends the run: a save that OPEN refuses
    return 0;
}

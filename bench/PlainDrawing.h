#pragma once
// A design's drawing without its design: the same entities with the parameter block taken out
// of the file, so that no design reads them. Beside it a benchmark tells the design's own cost.

#include "cad/dxf/DxfFormat.h"
#include "cad/model/Document.h"
#include "document/XData.h"

#include <filesystem>

/// The drawing saved as design written to plain, without the design's parameter block.
inline void writeWithoutDesign(const std::filesystem::path& design, const std::filesystem::path& plain) {
    cad::Document doc;
    cad::dxf::DxfFormat format;
    format.read(design, doc);
    doc.deleteBlock(XData::blockName);
    std::filesystem::remove(plain);
    format.write(doc, plain);
}

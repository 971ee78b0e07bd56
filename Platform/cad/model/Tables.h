#pragma once
// The named tables of a drawing and its settings: plain values, changed through the document.

#include "cad/CadInterface.h"
#include "cad/model/EntityData.h"
#include "cad/model/Handle.h"
#include "cad/model/ExtendedData.h"

#include <cstdint>
#include <string>
#include <vector>

CAD_INTERFACE_BEGIN

namespace cad {

struct Layer {
    std::string name;
    Handle handle;
    bool frozen = false;
    int locked = 0;                ///< 1 locked
    bool on = true;
    int color = 7;
    int penStyle = penStyleSolid;
    std::int16_t lineWeight = -3;  ///< -3 the drawing's default
    ExtendedData xdata;
    /// Groups a drawing file gave the layer that the model has no field for (a line type of
    /// the file's own, plot flag, plot style, true colour), as CommonData::fileGroups has them.
    std::vector<FileTag> fileGroups;
    friend bool operator==(const Layer&, const Layer&) = default;
};

struct TextStyle {
    std::string name;
    Handle handle;
    std::string fontName = "txt";
    double height = 0.0;           ///< 0: each text gives its own
    std::int16_t fontStyle = 0;    ///< bits: 1 bold, 2 italic, 4 underline, 8 strikethrough
    std::int16_t generationFlags = 0;   ///< 2 backwards, 4 upside down
    double widthFactor = 1.0;
    double oblique = 0.0;
    /// Groups a drawing file gave the style that the model has no field for (the last height
    /// used, a big font), as Layer::fileGroups has them.
    std::vector<FileTag> fileGroups;
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct DimStyle {
    std::string name;
    Handle handle;
    double scale = 1.0;
    double linearScaleFactor = 1.0;
    std::string arrowBlock;        ///< empty: closed filled
    double arrowSize = 0.18;
    std::int16_t extLinesShown = 1;
    std::int16_t extLineColor = 0;
    double extLineExtend = 0.18;
    double extLineOffset = 0.0625;
    std::int16_t textPosition = 0;
    double textAlign = 0.0;        ///< the text's place above the line as the file gives it (DIMTVP); 0 aligned
    std::string textStyle = "STANDARD";
    double textHeight = 0.18;
    double textDistance = 0.09;
    std::int16_t textColor = 0;
    std::int16_t angularPrecision = 0;
    std::int16_t linearPrecision = 4;
    int angularUnits = 0;
    int linearUnits = 2;
    std::int16_t toleranceShown = 0;
    double toleranceLimits = 0.0;
    /// Groups a drawing file gave the style that the model has no field for (a suffix, the
    /// spacing of baselines, the centre marks, the arrow blocks), as Layer::fileGroups has them.
    std::vector<FileTag> fileGroups;
    friend bool operator==(const DimStyle&, const DimStyle&) = default;
};

struct NamedView {
    std::string name;
    Handle handle;
    Point center;
    double height = 1.0;
    double width = 1.0;
    /// Groups a drawing file gave the view that the model has no field for (its direction,
    /// target, lens, twist), as Layer::fileGroups has them.
    std::vector<FileTag> fileGroups;
    friend bool operator==(const NamedView&, const NamedView&) = default;
};

/// Settings of the drawing as a whole: drafting modes, units, limits, the current pen.
struct DrawingSettings {
    Point limitsMin{0.0, 0.0, 0.0};
    Point limitsMax{12.0, 9.0, 0.0};
    double gridX = 0.5, gridY = 0.5;
    double snapX = 0.5, snapY = 0.5;
    bool gridMode = false;
    bool snapMode = false;
    bool orthoMode = false;
    int entitySnap = 0;            ///< entity-snap bits
    int linearUnits = 2;           ///< 1 scientific, 2 decimal, 3 engineering, 4 architectural, 5 fractional
    std::int16_t linearPrecision = 4;
    int angularUnits = 0;
    std::int16_t angularPrecision = 0;
    Point basePoint;
    double lineTypeScale = 1.0;
    bool useLineWeights = false;
    std::int16_t defaultLineWeight = -3;
    // the current pen for new entities
    int currentColor = colorByLayer;
    int penStyle = penStyleByLayer;
    double penWidth = 0.0;
    int fillMode = 0;
    int fillColor = 0;
    int fillBkColor = 0;
    double textHeight = 0.2;
    int horJustify = 0;
    int verJustify = 24;
    // point style
    int pointMode = 0;
    double pointSize = 0.0;
    // the current view
    Point viewCenter{6.0, 4.5, 0.0};
    double viewHeight = 9.0;
    double viewWidth = 12.0;
    /// The code page a drawing file named for its 8-bit text ("ANSI_1251"), named again when saved.
    std::string codePage = "ANSI_1252";
    /// Groups of the file's active viewport that the model has no field for, written back.
    std::vector<FileTag> viewportGroups;
    friend bool operator==(const DrawingSettings&, const DrawingSettings&) = default;
};

}  // namespace cad

CAD_INTERFACE_END

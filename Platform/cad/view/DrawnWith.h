#pragma once
// The layers and settings a picture of a document's entities was painted with. A change of
// them tells no area, so a picture painted with others is painted again whole; a change that
// tells its area repaints that area alone.

#include "cad/CadInterface.h"
#include "cad/model/Tables.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

CAD_INTERFACE_BEGIN

namespace cad {

class Document;

class DrawnWith {
public:
    DrawnWith() = default;
    explicit DrawnWith(const Document& doc);
    /// Whether every change since told the areas of its entities: none of a block, a table
    /// other than the layers, or an entity that was not told of.
    bool toldSince(const Document& doc) const;
    /// Whether doc's entities draw as they did: every change since told of, and the same layers
    /// and settings as far as they show.
    bool holds(const Document& doc) const;
    /// The layers doc draws otherwise now, where nothing else it was painted with changed: none
    /// added, gone or moved, the settings and what was told as they were. Nothing where more changed.
    std::optional<std::vector<std::string>> turnedLayers(const Document& doc) const;
    /// The current records of these layers taken as painted with: their entities' areas were
    /// painted again. Only where the layers stand as before, none added or gone.
    void takeLayers(const Document& doc, const std::vector<std::string>& repainted);
    /// Whether a picture painted with other shows what one painted with this does.
    bool alike(const DrawnWith& other) const;

private:
    bool m_taken = false;
    std::uint64_t m_untold = 0;
    std::vector<Layer> m_layers;   // as far as they show
    DrawingSettings m_settings;    // but where the view stands
};

}  // namespace cad

CAD_INTERFACE_END

/*
 * Snapshots a document's layers and settings, together with its number of untold changes, and
 * later compares them with the document as it stands. Where that number has moved, neither holds
 * nor turnedLayers looks further, whatever the layers say. Once the entities of turned layers are
 * repainted, takeLayers brings those records up to date, so that holds can be true again without a
 * whole paint.
 */
#include "cad/view/DrawnWith.h"

#include "cad/model/Document.h"

#include <algorithm>

namespace cad {

namespace {

// A lock keeps entities from edits, and extended data is carried, not drawn.
bool drawnAlike(const Layer& a, const Layer& b) {
    return a.name == b.name && a.frozen == b.frozen && a.on == b.on && a.color == b.color && a.penStyle == b.penStyle &&
           a.lineWeight == b.lineWeight && a.fileGroups == b.fileGroups;
}

// Where the view stands is the view's own to follow.
DrawingSettings unplaced(DrawingSettings s) {
    s.viewCenter = {};
    s.viewHeight = 0.0;
    s.viewWidth = 0.0;
    return s;
}

}  // namespace

DrawnWith::DrawnWith(const Document& doc)
    : m_taken(true), m_untold(doc.untoldChanges()), m_layers(doc.layers().items()), m_settings(unplaced(doc.settings())) {}

// A default-constructed object matches no document, not even one whose number is 0 like the
// initial m_untold.
bool DrawnWith::toldSince(const Document& doc) const { return m_taken && doc.untoldChanges() == m_untold; }

bool DrawnWith::holds(const Document& doc) const {
    return toldSince(doc) && std::ranges::equal(doc.layers().items(), m_layers, drawnAlike) && unplaced(doc.settings()) == m_settings;
}

std::optional<std::vector<std::string>> DrawnWith::turnedLayers(const Document& doc) const {
    const std::vector<Layer>& now = doc.layers().items();
    if (!toldSince(doc) || now.size() != m_layers.size() || unplaced(doc.settings()) != m_settings) return std::nullopt;
    std::vector<std::string> turned;
    for (std::size_t i = 0; i < now.size(); ++i) {
        // Records pair up by position: layers A, B that became B, A end here at i = 0, though
        // neither record changed.
        if (now[i].name != m_layers[i].name) return std::nullopt;
        if (!drawnAlike(now[i], m_layers[i])) turned.push_back(now[i].name);
    }
    return turned;
}

void DrawnWith::takeLayers(const Document& doc, const std::vector<std::string>& repainted) {
    const std::vector<Layer>& now = doc.layers().items();
    // Layers missing from repainted keep their old record and still come up as turned; m_untold
    // and m_settings stay as taken.
    if (!m_taken || now.size() != m_layers.size()) return;
    for (std::size_t i = 0; i < now.size(); ++i)
        if (now[i].name == m_layers[i].name && std::ranges::find(repainted, now[i].name) != repainted.end()) m_layers[i] = now[i];
}

bool DrawnWith::alike(const DrawnWith& other) const {
    return m_taken == other.m_taken && m_untold == other.m_untold && std::ranges::equal(m_layers, other.m_layers, drawnAlike) &&
           m_settings == other.m_settings;
}

}  // namespace cad

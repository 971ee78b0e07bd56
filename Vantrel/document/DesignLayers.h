#pragma once
// The layers a design draws on, found by name: a component that lacked one could not draw.

#include <string>
#include <vector>

namespace cad {
class Document;
}

/// Makes anew, with the settings a new design gives them, the design's layers doc lacks
/// (renamed or deleted in another program, or of a version without them); answers their names.
std::vector<std::string> addMissingDesignLayers(cad::Document& doc);

/// The layers a design keeps locked for what it draws of itself: its mirror images, its reference
/// lines, its centre-of-gravity markers.
std::vector<std::string> lockedDesignLayers();

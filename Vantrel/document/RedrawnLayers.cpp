#include "document/RedrawnLayers.h"

namespace RedrawnLayers {

bool isRedrawn(std::string_view layer) {
    // as the mirror update deletes its images, and the markers' update what is not a marker
    return (layer.size() >= 6 && layer.ends_with("MIRROR")) || layer == "SIDE-CGINDICATOR";
}

std::string refusal(const std::string& layer) {
    return "The layer " + layer +
           " cannot be drawn on: the aircraft design draws it anew from the design, deleting whatever "
           "else is on it.";
}

}  // namespace RedrawnLayers

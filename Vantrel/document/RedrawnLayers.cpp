#include "document/RedrawnLayers.h"

namespace RedrawnLayers {

bool isRedrawn(std::string_view layer) {
    // every layer named as a mirror twin, whether the design made it or not
    return (layer.size() >= 6 && layer.ends_with("MIRROR")) || layer == "SIDE-CGINDICATOR";
}

std::string refusal(const std::string& layer) {
    return "The layer " + layer +
           " cannot be drawn on: the aircraft design keeps it for what it draws anew from the design.";
}

}  // namespace RedrawnLayers

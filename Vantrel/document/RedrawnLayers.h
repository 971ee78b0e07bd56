#pragma once
// The layers a design draws anew from its numbers: the mirror images at each update of them, the
// side view's centre-of-gravity markers whenever the weight changes. The design deletes there
// only what it drew, known by its links; still, none of them is a layer for the user to draw on.

#include <string>
#include <string_view>

namespace RedrawnLayers {

/// Whether the design keeps the layer of that name for what it draws anew.
bool isRedrawn(std::string_view layer);
/// Why layer cannot be the one the user draws on, in the user's words.
std::string refusal(const std::string& layer);

}  // namespace RedrawnLayers

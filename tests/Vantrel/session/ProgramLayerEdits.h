#pragma once
// The ways a user's entities come onto a layer the design draws anew (a mirror twin, the side
// view's cg markers): a layer of theirs renamed to such a name, a paste, a drawing inserted and
// exploded, a copy, an array or a mirror of an image or a marker, a marker written out as a
// drawing and brought back, an image the pane moved onto a layer of the user's renamed to such a
// name. What comes there is the user's: the design never deletes it.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace session {

class ProgramSession;

/// What an edit put on such a layer: the entities' handles; none where it was refused with a word
/// naming the layer.
struct PutThere {
    std::vector<std::string> handles;
    bool refused = false;
};

struct ProgramLayerEdit {
    std::string what;   ///< "PASTECLIP of two lines on TOP-FUSELAGE-MIRROR"
    /// Made on the design open in the session.
    std::function<PutThere(ProgramSession&)> apply;
};

/// Each such way onto every layer the design open in s draws anew, and onto mirror twins it does
/// not have; files it needs are written into folder.
std::vector<ProgramLayerEdit> programLayerEdits(ProgramSession& s, const std::filesystem::path& folder);

/// Every view shown, UNDO and REDO, then the drawing saved and opened again: each of the entities
/// put there stays, on its layer; a failure of s names what put them there, and an edit that put
/// nothing there without a word fails too.
void expectUserEntitiesKept(ProgramSession& s, const std::string& what, const PutThere& put);

}  // namespace session

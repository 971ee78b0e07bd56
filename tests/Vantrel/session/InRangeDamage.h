#pragma once
// Damage to a design file that keeps every stored value within its range: a number scaled by
// ten or a tenth, two related numbers scaled against each other, the drawing scale changed, a
// vertex of a component's outline moved or deleted, two handles of roles drawn alike (one
// layer, one kind of entity) exchanged, a component's outline in a form other programs write
// (an old-style polyline, in paper space, on layer 0, with an arc). What the damage leaves may
// disagree with its drawing or within itself, never with a range. Beside it, the edits a user
// makes to such a design with the drafting commands on a component's entities.

#include "cad/model/Document.h"
#include "cad/model/Entity.h"
#include "document/XData.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class AirplaneSizingWizard;
class FrmDrawingExplorer;

namespace session {

class ProgramSession;

struct InRangeDamage {
    std::string what;                                      ///< "Wing1.semiSpan0 x 0.1"
    std::function<void(cad::Document&, XData&)> apply;   ///< on the file's drawing and parameters
};

/// Every such damage of the design file holds.
std::vector<InRangeDamage> inRangeDamage(const std::filesystem::path& file);

/// base's design with the damage applied and its checksum made anew, saved as out.
std::filesystem::path damagedCopy(const std::filesystem::path& base, const std::filesystem::path& out,
                                  const InRangeDamage& damage);

/// One command of the drawing window on one entity of a component, in the view it is drawn in.
struct CommandEdit {
    std::string what;                               ///< "SCALE 1.5 of Nacelle1.topStarboardOutline"
    std::string view;                               ///< the view word that shows the entity: "TOPVIEW"
    std::string key;                                ///< the stored key that names the entity
    std::function<void(ProgramSession&)> apply;    ///< in that view, on the design open in the session
};

/// MOVE, SCALE up and down, ROTATE, MIRROR and a grip dragged, each on every entity the design
/// file's components draw in a view; DELETEVERTEX, INSERTVERTEX and FILLET on each outline of
/// more vertices than the least each takes.
std::vector<CommandEdit> commandEdits(const std::filesystem::path& file);

/// Each row of the properties pane that changes an entity (Layer, to layer 0 and to its group's
/// layer of another view; Extrusion; Spline; Thickness; Pen Color; Visible) given a value, on
/// every entity the design file's components draw in a view.
std::vector<CommandEdit> paneEdits(const std::filesystem::path& file);

/// What a designer's edit of a component's entity may do to the design.
enum class EditReach {
    Moves,      ///< MOVE: the component goes whole, its shape and every weight kept
    Reshapes,   ///< ROTATE, SCALE, MIRROR, a grip: the component's own numbers may change, no other's
    Nothing,    ///< INSERTVERTEX on an edge or half a pixel off it, a pane row: no number changes
};
struct ReachingEdit {
    CommandEdit edit;
    EditReach reach;
};

/// On every entity the design file's components draw in a view: MOVE along each of the view's
/// axes, ROTATE 5, SCALE 1.1 and MIRROR about its first grip, its last grip dragged, INSERTVERTEX
/// on the middle of each edge (a closed outline's closing edge aside) and half a pixel off it,
/// and each row of the properties pane that changes it (paneEdits' and the Closed row).
std::vector<ReachingEdit> editsOfEveryEntity(const std::filesystem::path& file);

/// The middle of the outline's edge from vertex edge, pixels off it to its left as the view shows it.
cad::Point besideEdge(ProgramSession& s, const cad::Entity& outline, int edge, double pixels);
/// INSERTVERTEX there on the outline the design open in s stores under key, selected first.
void insertVertexBeside(ProgramSession& s, const std::string& key, int edge, double pixels);

/// Each action of the drawing explorer on each of the design file's view layers (made current,
/// unlocked, locked, frozen, thawed, coloured, renamed, deleted), then a line drawn on the
/// current layer, which every view switch keeps.
std::vector<CommandEdit> explorerEdits(const std::filesystem::path& file);

/// LAYER, with the explorer's layer of that name clicked and acted on; the action is not run
/// when the explorer does not list the layer.
void onExplorersLayer(ProgramSession& s, const std::string& layer, const std::function<void(FrmDrawingExplorer&)>& action);

/// A line drawn on the current layer, then every view shown: what the user draws stays, whatever
/// layer the explorer left current.
void drawALineThroughTheViews(ProgramSession& s);

/// The entity the design stores under key selected in view, then the pane's row given text.
CommandEdit paneEdit(const std::string& key, const std::string& view, const std::string& row, const std::string& text);

/// The row of the properties pane captioned row given text, for the selection, as the grid
/// ends an edit.
void editInPane(ProgramSession& s, const std::string& row, const std::string& text);

/// One number box of one of the design's dialogs given a value and sent with OK.
struct DialogEdit {
    std::string what;                                ///< "lifting surface: Dihedral at 46"
    std::function<bool(ProgramSession&)> apply;     ///< on the design open in the session; whether OK took it
};

/// Each number box of every dialog of the design open in s (session::componentDialogs) given a
/// tenth more than it shows, each end of its range, and 46 and -46 degrees when it holds an angle.
std::vector<DialogEdit> dialogEdits(ProgramSession& s);

/// The entity the design open in s stores under key; its handle is looked up now, as every
/// read-back may draw it anew.
cad::Entity& storedEntity(ProgramSession& s, const std::string& key);
/// The stored key of an outline of the design's first surface of type lsType: "Wing3.frontOutline".
std::string surfaceKey(ProgramSession& s, const std::string& lsType, const char* outline);
/// That entity selected with its grips shown.
cad::Entity& selectStored(ProgramSession& s, const std::string& key);

/// A point as a user types it: "x,y", every digit of each kept.
std::string pointText(cad::Point p);

/// DELETEVERTEX of its second vertex, INSERTVERTEX halfway along its first segment, or FILLET
/// of all its vertices at 0.05 m (which = 0, 1, 2) on the outline the design open in s stores
/// under key; nothing for an outline too short for it. Its name: "DELETEVERTEX of its second vertex".
std::string vertexEditName(int which);
void editVertices(ProgramSession& s, const std::string& key, int which);

/// The entity the design open in s stores under key as it stands: its handle and what it draws.
struct DrawnUnder {
    std::string handle;
    std::optional<cad::EntityVariant> data;
};
DrawnUnder drawnUnder(ProgramSession& s, const std::string& key);

/// After an edit of the entity key names, made when the design stored before, s showed `boxes`
/// message boxes and the entity was drawn as was: fails s when the edit said nothing, left every
/// number of the design as it was, and its component drew the entity anew as it was.
void expectNotUndoneSilently(ProgramSession& s, const std::string& what, const std::string& key, const DrawnUnder& was,
                             const XData& before, std::size_t boxes);

/// Requirements the sizing cannot meet, typed into the wizard's pages in the units they show;
/// Finish is left to the caller.
struct WizardRequirements {
    std::string what;
    std::function<void(AirplaneSizingWizard&)> fill;
};
std::vector<WizardRequirements> failingRequirements();

/// A grip of the entity dragged to `to` by two clicks in the drawing, as a designer drags it.
void dragGrip(ProgramSession& s, cad::Entity& entity, std::size_t grip, cad::Point to);
/// The same of an entity already selected, its grips shown, the selection left as the drag leaves it.
void dragSelectedGrip(ProgramSession& s, const cad::Entity& entity, std::size_t grip, cad::Point to);

/// A nudge of one selected entity as a designer gives it in the view: MOVE by `by`, ROTATE 2
/// degrees and SCALE 1.02 about its first grip (an outline's vertex, a reference's insertion
/// point), its last grip dragged by `by`.
struct EntityNudge {
    const char* word;   ///< "move", "rotate", "scale", "grip"
    std::function<void(ProgramSession&, const cad::Entity&, cad::Point by)> take;
};
const std::vector<EntityNudge>& entityNudges();

}  // namespace session

#pragma once
// The main selection "Grip_SET" and the commands on it as a whole: select all,
// cancel, the clipboard and delete.

namespace cad {
class Entity;
}

namespace Actions {

/// Every selected entity loses its grips and the set empties; true refreshes the properties pane.
void ClearGripSet(bool update_properties_form);
/// The selection keeps its members without their grips (while a modify command runs).
void hideGrips();
void showGrips();
/// Entities no longer in the selection lose their grips: an UNDO brings an entity back with the
/// grips it had when it went, though the selection dropped it.
void gripsFollowSelection();
/// After a word: what the drawing no longer shows (its view turned away by an UNDO, its layer
/// frozen) leaves the selection, as no click could take it; then the grips follow.
void selectionFollowsDrawing();
/// Adds ent to the selection with its grips; nothing given does nothing.
void selectEntity(cad::Entity* ent);

void SelectAll();
/// Ends the running interactive command, or empties the selection when none runs.
void cancelCommand();
void cutToClipboard();
void copyToClipboard();
void pasteFromClipboard();
/// Deletes the selection in one undo step; a component's entity deletes the whole component.
void deleteSelection();

}  // namespace Actions

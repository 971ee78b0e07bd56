#pragma once
// What every command procedure shares: ending the CAD control's running
// command, one undo group per command, the guards that refuse a command with a
// line in the command line, and the main selection set "Grip_SET".
//
// A command's steps, in order: resetCAD; its guards (a failing guard writes its
// refusal and ends the command before anything changes); undoBegin; the work;
// undoEnd on every path that passed undoBegin (CommandUndoGroup does this).

#include "core/drawing/CadLookup.h"

#include <string>

namespace cad {
class CadControl;
class Document;
class SelectionSet;
}  // namespace cad

namespace Actions {

// The shared refusal texts.
inline constexpr const char* kActiveLayerLocked = "Active layer is locked.";
inline constexpr const char* kLockedEntities = "Can't modify entities on locked layers.";
inline constexpr const char* kDontDeleteComponents = "Please don't delete predefined aircraft components.";
inline constexpr const char* kDontCutComponents = "Please don't cut predefined aircraft components.";
inline constexpr const char* kNoEntitiesSelected =
    "No entities are selected.  Please select entities before executing this command.";
inline constexpr const char* kClipboardEmpty =
    "The clipboard holds no entities.  Please copy or cut entities before executing this command.";

inline constexpr const char* kMainSelectionSet = Functions::kGripSelectionSet;

/// A refusal, result or notice on a line of its own in the command line (CR LF, then the text).
void writeLine(const std::string& text);
/// A notice from outside any command (a dialog opened from a window) gets a fresh prompt
/// after it; within a command word the word's end brings it.
void writeNotice(const std::string& text);
/// Text that continues the command line's last line.
void write(const std::string& text);
/// A command's own prompt: on a new line of the command line and in the status bar.
void showCADPrompt(const std::string& prompt);

/// True while the CAD control runs an interactive command; false without a control.
bool commandActive();
/// Ends the CAD control's running interactive command, if any.
void resetCAD();
/// The CAD control's undo marks "BEGIN" and "END"; they need a control.
void undoBegin();
void undoEnd();
/// Whether the active document's current layer has the lock value 1.
bool activeLayerLocked();
bool ssIncludesLockedEntities(const cad::SelectionSet& ss);
/// False when an entity of ss belongs to a component that may not be deleted.
bool okayToDelete(const cad::SelectionSet& ss);
/// False when an entity of ss belongs to any component.
bool okayToCut(const cad::SelectionSet& ss);
/// Why the entities of ss may not be replaced by others (a component's drawing, named); empty
/// when they may.
std::string replacementRefusal(const cad::SelectionSet& ss);
/// The active document's "Grip_SET", made empty at the first request.
cad::SelectionSet& getMainSelectionSet();

/// The control's document; throws while there is no CAD control.
cad::Document& activeDocument();
/// The control's user-input and command objects; throws while there are none.
cad::CadControl& cadControl();

/// undoBegin now, undoEnd when it goes out of scope, also when the work throws; the whole
/// group taken back when the user stopped the work (progress::Stopped).
class CommandUndoGroup {
public:
    CommandUndoGroup() { undoBegin(); }
    ~CommandUndoGroup();
    CommandUndoGroup(const CommandUndoGroup&) = delete;
    CommandUndoGroup& operator=(const CommandUndoGroup&) = delete;
};

}  // namespace Actions

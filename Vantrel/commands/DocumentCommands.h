#pragma once
// The commands on the drawing as a whole: new, open, save, save as, exit,
// undo, redo, purge and the drawing scale, and the one save question of the
// program.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace cad {
class Document;
}

namespace Actions {

/// Asks whether to save a modified drawing first: 6 Yes (and it was saved),
/// 7 No or nothing to ask, 2 Cancel. Also 2 when Yes led to no save (a save
/// as that was cancelled or failed), so the caller keeps the changes.
std::int32_t promptForSave(bool offer_cancel);

void newDrawing();
/// sFile empty: asks for a file. quietly: neither the save question nor the file
/// request (the start-up's file). The file is read before anything is dropped;
/// one that cannot be read leaves drawing, design, caption and recent files. Not
/// quietly, the file's recovery copies are offered once it is open.
/// True when the file is open.
bool openDrawing(const std::string& sFile, bool quietly);
void saveDrawing();
void saveDrawingAs();
void exitApp();
/// The design read again from the drawing and its parameter block, as an undo or redo left
/// them; the view stays where it is.
void rereadDesign(cad::Document& doc);
void undoAction();
void redoAction();
void purgeDrawing();
/// What a design keeps in its drawing even while nothing uses it: its parameter block and
/// its view layers. Nothing unless doc is the current design's drawing.
struct DesignItems {
    std::vector<std::string> blocks;
    std::vector<std::string> layers;
};
DesignItems designItems(const cad::Document& doc);
/// Why the user may not draw on the layer of doc: one the current design draws anew, deleting
/// what else is on it. Empty for any other layer, and for a drawing that is no design.
std::string layerToDrawOnRefusal(const cad::Document& doc, const std::string& layer);
void setDrawingScale();

/// What EXIT does once the user may leave: the start-up installs the application
/// object's end of the program here. Without one, EXIT closes the main window.
void setProgramEnd(std::function<void()> end);

/// The name a save dialog suggests for the current drawing, with extension: its file's
/// name, else its design's aircraft name; empty for an unnamed drawing of no design.
std::string suggestedFileName(const std::string& extension);

/// The filter of drawing files in the dialogs that save them.
extern const char* const kDrawingFilter;

}  // namespace Actions

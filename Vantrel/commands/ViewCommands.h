#pragma once
// What the user sees of the drawing: pan, zoom, redraw, the design's three
// views, named views, the scroll bars and the drawing limits. Pan, zoom,
// redraw, regenerate and the scroll bars leave a waiting command running.

#include <string>

namespace Actions {

/// "UP", "DOWN", "LEFT", "RIGHT" step a tenth of the view; "RT" pans with the mouse.
void panView(const std::string& dir);
/// "IN", "OUT", "WINDOW", "EXTENTS"; "RT" zooms with the mouse.
void zoomView(const std::string& dir);
void redrawDrawing();
void regenDrawing();
void topView();
void sideView();
void frontView();
/// The screen shows the drawing at the zoom its settings hold, where a design's change
/// of view or an undo put the zoom the view was last shown at.
void showDrawingZoom();
/// The design takes the user's edits of the current view over, as one undo step.
void UpdateView();
void saveView();
/// Name empty: asked of the user.
void restoreView(const std::string& Name);
void toggleScrollbars();
void setDrawingLimits();

}  // namespace Actions

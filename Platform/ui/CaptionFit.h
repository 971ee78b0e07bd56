#pragma once
// Buttons laid out at fixed sizes meant for a narrower type than this desktop's:
// a caption that needs more room takes it from the free space beside its button.

class QWidget;

namespace ui {

/// Widens every push button of the form whose caption does not fit, evenly on both
/// sides, up to what its caption needs and never onto a neighbour or past its parent.
void fitButtonCaptions(QWidget* form);

/// Lays every one-line caption (label) of the form out whole: it keeps clear of its
/// window's edges, takes free room beside it on the side its text runs to (the left of a
/// right-aligned caption), and what still does not fit is set in a smaller type.
void fitLabelCaptions(QWidget* form);

}  // namespace ui

#pragma once
// What the wing and gear dialogs share beyond the dialog layer.

#include <QStringList>

class LiftingSurfaceClass;
class QWidget;
class drawing;

/// The weight-estimation approaches in the order of the dialogs' lists.
inline QStringList weightApproaches() {
    return {"User Defined", "Cessna Method", "USAF Method", "Torenbeek Method", "Raymer GA Method",
            "Stinton Method", "Average Method"};
}

/// The main window, owner of the property dialogs; none in a test without one.
QWidget* dialogOwner();

/// The design a lifting surface belongs to; null for a surface outside any.
drawing* designOf(const LiftingSurfaceClass& ls);

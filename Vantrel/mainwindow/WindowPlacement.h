#pragma once
// A window's stored placement: four texts in twips, each read as a number; one
// that does not read takes its default. A placement restored on a screen that
// is gone, or larger than it, is brought into a screen's available area.

#include <QRect>

#include <array>
#include <optional>
#include <string>

class QWidget;

struct WindowPlacement {
    double left = 1000, top = 1000, width = 6500, height = 6500;   ///< twips
};

/// Left, top, width and height as stored; a text that is not a number keeps the default.
WindowPlacement placementFromSettings(const std::array<std::string, 4>& texts);

/// Moves and shrinks r (pixels) into the available area of the screen it is
/// most on, or of the primary screen when it is on none.
QRect clampToScreen(const QRect& r);
/// The same against one given area.
QRect clampToArea(const QRect& r, const QRect& area);

/// Where the window opens before any placement was kept: nine tenths of the
/// area each way, centred in it.
QRect firstRunPlacement(const QRect& area);
/// The available area of the primary screen; empty without one.
QRect primaryScreenArea();

/// Moves and sizes window to the placement the settings keep under prefix ("Main", "3D",
/// "PrintPreview", "Explorer" followed by "Left", "Top", "Width", "Height"), brought onto a
/// screen. Before any was kept (neither width nor height stored) a window given first takes
/// it instead, and an empty first leaves it as it is; without first the defaults apply.
/// Once shown in the window manager's frame, the frame is brought onto the screen as well.
void restorePlacement(QWidget& window, const std::string& prefix, const std::optional<QRect>& first = std::nullopt);
/// Keeps the window's placement under prefix; a minimised window keeps the one stored.
void storePlacement(const QWidget& window, const std::string& prefix);

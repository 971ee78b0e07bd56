#pragma once
// The dialogs a designer opens on a design's components, with the number boxes each shows: the
// component dialogs, the design dialog and the insert dialogs.

#include <QWidget>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class drawing;
class IComponent;
namespace cad {
class Document;
class Entity;
}

namespace session {

/// A dialog as the user opens it, made ready for its boxes, with the names of its number boxes.
struct Dialog {
    const char* name;
    std::function<void()> open;
    std::function<void(QWidget&)> prepare;
    std::vector<const char*> boxes;
    bool adds = false;   ///< OK adds a new component rather than changing one
};

/// Every dialog of the design's components (its first wing, that wing's inboard control surface
/// and tank, its first engine and propeller, its last equipment item), the design dialog and the
/// insert dialogs; a component the design lacks has none.
std::vector<Dialog> componentDialogs(drawing& d);

/// The component the named dialog of componentDialogs changes, where it draws entities of its
/// own; nullptr for the design and for what is drawn with its wing (a control surface, a tank).
IComponent* componentOf(drawing& d, const std::string& dialog);

/// The first entity of the component on a layer of the view ("SIDE-", "TOP-", "FRONT-").
cad::Entity* entityOf(drawing& d, cad::Document& doc, const IComponent* component, std::string_view view);

}  // namespace session

#pragma once
// The body tools as the command words call them: the fair-body dialog, the
// add-boom dialog and the frame tools. Each window is one instance for the run.

#include <memory>

class IComponent;
class drawing;
class frmAddBoom;
class frmAddFrame;
class frmDeleteFrame;
class frmFairBody;
class frmFrameSelector;

namespace BodyCommands {

/// FAIRBODY: the fair-body dialog on the fuselage or a nacelle; nothing for another object.
void fairBody(IComponent* component);
/// INSERTBOOM: the add-boom dialog, its boom one undo step; nothing without a design.
void insertBoom(drawing* draw);
/// INSERTFRAME: the add-frame dialog, in the front view only.
void insertFrame(drawing& draw, IComponent* component);
/// FRAMES: the front view, then the frame selector on the body.
void showFrameSelector(drawing& draw, const std::shared_ptr<IComponent>& component);

/// The windows, made at their first use.
frmFairBody& fairBodyForm();
frmAddBoom& addBoomForm();
frmAddFrame& addFrameForm();
frmDeleteFrame& deleteFrameForm();
frmFrameSelector& frameSelectorForm();
/// Destroys every window; the next use makes them afresh. Called before the program ends.
void closeForms();

}  // namespace BodyCommands

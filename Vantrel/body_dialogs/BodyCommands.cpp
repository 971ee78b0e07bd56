#include "body_dialogs/BodyCommands.h"

#include "body_dialogs/frmAddBoom.h"
#include "body_dialogs/frmAddFrame.h"
#include "body_dialogs/frmDeleteFrame.h"
#include "body_dialogs/frmFairBody.h"
#include "body_dialogs/frmFrameSelector.h"
#include "document/AppClass.h"
#include "document/drawing.h"

namespace BodyCommands {
namespace {

struct Forms {
    std::unique_ptr<frmFairBody> fairBody;
    std::unique_ptr<frmAddBoom> addBoom;
    std::unique_ptr<frmAddFrame> addFrame;
    std::unique_ptr<frmDeleteFrame> deleteFrame;
    std::unique_ptr<frmFrameSelector> frameSelector;
};

Forms& forms() {
    static Forms f;
    return f;
}

template <class Form, class... Args>
Form& made(std::unique_ptr<Form>& form, Args&... args) {
    if (!form) form = std::make_unique<Form>(args...);
    return *form;
}

}  // namespace

frmFairBody& fairBodyForm() { return made(forms().fairBody); }
frmAddBoom& addBoomForm() { return made(forms().addBoom); }
frmAddFrame& addFrameForm() { return made(forms().addFrame); }
frmDeleteFrame& deleteFrameForm() { return made(forms().deleteFrame); }

frmFrameSelector& frameSelectorForm() {
    frmAddFrame& add = addFrameForm();
    frmDeleteFrame& del = deleteFrameForm();
    return made(forms().frameSelector, add, del);
}

void closeForms() {
    Forms& f = forms();
    f.frameSelector.reset();
    f.fairBody.reset();
    f.addBoom.reset();
    f.addFrame.reset();
    f.deleteFrame.reset();
}

void fairBody(IComponent* component) {
    fairBodyForm().runForm(component);
    // the close box unloads the dialog: the next use starts as at the first
    if (forms().fairBody && forms().fairBody->closedByBox()) forms().fairBody.reset();
}

void insertBoom(drawing* draw) {
    if (theApp && theApp->CAD) theApp->CAD->cancelCommand();
    if (!draw || !draw->mydoc) return;
    addBoomForm().runForm();
}

void insertFrame(drawing& draw, IComponent* component) {
    if (draw.current_view != "FRONT") return;
    addFrameForm().runForm(nullptr, component);
}

void showFrameSelector(drawing& draw, const std::shared_ptr<IComponent>& component) {
    if (draw.current_view != "FRONT") draw.showFrontView();
    frameSelectorForm().runForm(component);
}

}  // namespace BodyCommands

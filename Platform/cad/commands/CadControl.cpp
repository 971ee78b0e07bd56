#include "cad/commands/CadControl.h"

#include "cad/model/CadError.h"

namespace cad {

CadControl::CadControl(CadView& view) : m_view(view), m_input(view) {
    // a completed command is what changed the drawing; the window refreshes on it
    connect(&m_input, &CadInput::jobEnd, this, [this](int) { Q_EMIT afterModify(); });
}

CadControl::~CadControl() { m_input.cancel(); }

void CadControl::undo(std::string_view text) {
    Document* doc = document();
    if (!doc) throw CadError("No document.");
    doc->undoCommand(text);
}

void CadControl::open(const std::string& path) {
    Document* doc = document();
    if (!doc) throw CadError("No document.");
    m_input.cancel();
    doc->open(path);
    m_view.setDocument(doc);   // takes the opened drawing's view
    Q_EMIT afterOpenDocument();
}

}  // namespace cad

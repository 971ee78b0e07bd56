#include "document/PlainDrawingRecovery.h"

#include "cad/model/Document.h"
#include "core/errors/ProgramEnd.h"
#include "core/errors/VtError.h"
#include "document/AppClass.h"

namespace {

/// The application's open drawing when no design stands for it.
cad::Document* plainDrawing() {
    if (!theApp || !theApp->CAD) return nullptr;
    cad::Document& doc = theApp->CAD->activeDocument();
    return theApp->GetDrawing(doc) ? nullptr : &doc;
}

std::string writeCopy() {
    cad::Document* doc = plainDrawing();
    cad::DrawingFormat* format = cad::drawingFormat();
    if (!doc || !format)
        throw VtError(vtErrInvalidCall, "PlainDrawingRecovery.writeCopy", "No drawing file format is available.");
    return writeRecoveryCopy(doc->fileName(), [&](const std::string& path) { format->write(*doc, path); });
}

bool unsaved() {
    const cad::Document* doc = plainDrawing();
    return doc && doc->isModified();
}

}  // namespace

void keepPlainDrawingRecoveryCopies() {
    // Made after the list of writers, so it leaves that list before the list goes.
    static const RecoveryRegistration registration = registerRecoveryCopy(writeCopy, unsaved);
}

#include "cad/commands/Extract.h"

#include "cad/model/CadError.h"
#include "progress/Stopping.h"

#include <QFile>
#include <QTemporaryDir>

namespace cad {

namespace {

DrawingFormat& format() {
    DrawingFormat* f = drawingFormat();
    if (!f) throw CadError("No drawing format is installed.");
    return *f;
}

}  // namespace

std::unique_ptr<Document> extractDrawing(const std::vector<Entity*>& entities, Point base) {
    auto out = std::make_unique<Document>();
    for (const Entity* e : entities) {
        progress::stopPoint();   // a drawing of its own: a stop leaves nothing behind
        out->addCopy(*e);        // with what each names
    }
    out->changeSettings().basePoint = base;
    out->clearUndo();
    return out;
}

std::vector<Entity*> placeDrawing(const Document& source, Document& into, Point at,
                                  const std::function<bool(const Entity&)>& taken) {
    const Point base = source.settings().basePoint;
    Matrix m;
    m.translate(at.x - base.x, at.y - base.y, at.z - base.z);
    std::vector<Entity*> copies;
    for (const Entity* e : source.modelSpace().entities()) {
        if (const auto* a = e->as<AttribData>(); a && a->owner != 0) continue;   // comes with its block reference
        if (!taken(*e)) continue;
        into.stopPoint();
        copies.push_back(&into.addCopy(*e));
    }
    into.transform(copies, m);
    return copies;
}

std::string drawingToDxf(const Document& doc) {
    QTemporaryDir dir;
    if (!dir.isValid()) throw CadError("No temporary folder for the clipboard drawing.");
    const QString path = dir.filePath("clip.dxf");
    format().write(doc, path.toStdString());
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw CadError("The clipboard drawing could not be read back.");
    return f.readAll().toStdString();
}

std::unique_ptr<Document> drawingFromDxf(const std::string& text) {
    QTemporaryDir dir;
    if (!dir.isValid()) throw CadError("No temporary folder for the clipboard drawing.");
    const QString path = dir.filePath("clip.dxf");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()))
        throw CadError("The clipboard drawing could not be written.");
    f.close();
    auto doc = std::make_unique<Document>();
    format().read(path.toStdString(), *doc);
    return doc;
}

}  // namespace cad

#include "cad/commands/CadCommands.h"

#include "cad/commands/Extract.h"
#include "cad/commands/Prompts.h"
#include "cad/input/JobCodes.h"
#include "cad/model/CadError.h"
#include "cad/model/Table.h"
#include "cad/model/UndoGroup.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>

namespace cad {

namespace {

// Ours first; the plain DXF type lets other programs read and give drawings.
constexpr const char* privateType = "application/x-vantrel-cad-entities";
constexpr const char* dxfType = "image/vnd.dxf";

void putOnClipboard(const std::string& dxf) {
    auto* data = new QMimeData;
    const QByteArray bytes = QByteArray::fromStdString(dxf);
    data->setData(privateType, bytes);
    data->setData(dxfType, bytes);
    QGuiApplication::clipboard()->setMimeData(data);
}

QByteArray clipboardDrawing() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (data && data->hasFormat(privateType)) return data->data(privateType);
    if (data && data->hasFormat(dxfType)) return data->data(dxfType);
    return {};
}

/// The clipboard's drawing; nothing when it holds none or one that does not read.
std::unique_ptr<Document> clipboardDocument() {
    const QByteArray bytes = clipboardDrawing();
    if (bytes.isEmpty()) return nullptr;
    try {
        return drawingFromDxf(bytes.toStdString());
    } catch (const CadError&) {
        return nullptr;
    }
}

bool isLeftOut(const Entity& e, const std::vector<std::string>& leftOut) {
    return std::any_of(leftOut.begin(), leftOut.end(), [&](const std::string& layer) { return sameName(e.layer(), layer); });
}

}  // namespace

bool CadCommands::clipboardHoldsDrawing() { return !clipboardDrawing().isEmpty(); }

CadCommands::ClipboardLayers CadCommands::clipboardLayers(const std::vector<std::string>& leftOut) const {
    const std::unique_ptr<Document> clip = clipboardDocument();
    return clip ? layersOf(*clip, leftOut) : ClipboardLayers{};
}

CadCommands::ClipboardLayers CadCommands::layersOf(const Document& clip, const std::vector<std::string>& leftOut) const {
    ClipboardLayers found;
    found.entities = clip.modelSpace().count();
    for (const Entity* e : clip.modelSpace().entities()) {
        if (isLeftOut(*e, leftOut)) {
            ++found.leftOut;
            if (std::none_of(found.leftOutLayers.begin(), found.leftOutLayers.end(),
                             [&](const std::string& layer) { return sameName(layer, e->layer()); }))
                found.leftOutLayers.push_back(e->layer());
        } else if (found.locked.empty() && layerLocked(e->layer())) found.locked = e->layer();
    }
    return found;
}

bool CadCommands::copyToClipboard(SelectionSet& set, Given<Point> base) {
    CadJob job(m_input, job::CopyClip);
    const auto chosen = selection(job, set, true);
    if (!chosen) return false;
    const std::vector<Entity*>& entities = chosen->entities;
    const auto b = askPoint(job, base, prompt::BasePoint);
    if (!b) return false;
    putOnClipboard(drawingToDxf(*extractDrawing(entities, *b)));
    return job.finish();
}

bool CadCommands::cut(SelectionSet& set, Given<Point> base) {
    CadJob job(m_input, job::Cut);
    const auto chosen = selection(job, set, false);
    if (!chosen) return false;
    Document* doc = chosen->doc;
    const std::vector<Entity*>& entities = chosen->entities;
    const auto b = askPoint(job, base, prompt::BasePoint);
    if (!b) return false;
    putOnClipboard(drawingToDxf(*extractDrawing(entities, *b)));
    return deleteSet(job, *doc, set);
}

bool CadCommands::paste(Given<Point> at, const std::vector<std::string>& leftOut) {
    CadJob job(m_input, job::Paste);
    Document* doc = document(job);
    if (!doc) return false;
    const std::unique_ptr<Document> clip = clipboardDocument();
    if (!clip || clip->modelSpace().count() == 0) return job.fail(error::InvalidParameters);
    const ClipboardLayers layers = layersOf(*clip, leftOut);
    if (!layers.locked.empty()) return job.fail(error::PermissionDenied);
    if (layers.leftOut == clip->modelSpace().count()) return job.fail(error::InvalidParameters);
    const auto p = askPoint(job, at, prompt::InsertionPoint);
    if (!p) return false;
    return edit(job, *doc, [&] { placeDrawing(*clip, *doc, *p, [&](const Entity& e) { return !isLeftOut(e, leftOut); }); });
}

}  // namespace cad

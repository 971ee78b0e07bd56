#include "cad/commands/CadCommands.h"

#include "cad/commands/Extract.h"
#include "cad/commands/Prompts.h"
#include "cad/input/JobCodes.h"
#include "cad/model/CadError.h"

#include <QImageReader>

#include <filesystem>

namespace cad {

namespace {

std::optional<std::string> askText(CadInput& input, CadJob& job, const Given<std::string>& given, const char* prompt) {
    if (given) return given;
    if (job.cancelled()) return std::nullopt;
    const InputAnswer a = input.ask({InputKind::Text, prompt});
    return a.given() ? std::optional<std::string>(a.text) : std::nullopt;
}

}  // namespace

bool CadCommands::insertBlock(Given<std::string> name, Given<Point> at) {
    CadJob job(m_input, job::InsertBlock);
    Document* doc = documentToDrawIn(job);
    if (!doc) return false;
    const auto blockName = askText(m_input, job, name, prompt::BlockName);
    if (!blockName) return false;
    // a block of the drawing, or a drawing file inserted as one
    std::string source = *blockName;
    if (!doc->findBlock(source)) {
        std::error_code ec;
        if (source.empty() || !std::filesystem::is_regular_file(source, ec)) return job.fail(error::InvalidParameters);
        source = "=" + source;
    }
    const auto p = askPoint(job, at, prompt::InsertionPoint);
    if (!p) return false;
    try {
        return edit(job, *doc, [&] { doc->addInsert(source, *p); });
    } catch (const CadError&) {   // no such block, or a drawing file that cannot be read
        return job.fail(error::InvalidParameters);
    }
}

bool CadCommands::makeBlock(Given<std::string> name, Given<Point> base, SelectionSet& set) {
    CadJob job(m_input, job::MakeBlock);
    const auto chosen = selection(job, set, false);
    if (!chosen) return false;
    Document* doc = chosen->doc;
    const std::vector<Entity*>& entities = chosen->entities;
    const auto blockName = askText(m_input, job, name, prompt::BlockName);
    if (!blockName) return false;
    if (blockName->empty() || doc->findBlock(*blockName)) return job.fail(error::InvalidParameters);   // a taken name
    const auto b = askPoint(job, base, prompt::BasePoint);
    if (!b) return false;
    return edit(job, *doc, [&] {
        Block& block = doc->addBlock(*blockName, *b);
        for (Entity* e : entities) doc->addCopy(*e, &block);
        for (Entity* e : set.entities()) doc->deleteEntity(*e);
        doc->addInsert(*blockName, *b);
    });
}

bool CadCommands::writeBlock(SelectionSet& set, Given<std::string> file, Given<Point> base) {
    CadJob job(m_input, job::WriteBlock);
    const auto chosen = selection(job, set, true);
    if (!chosen) return false;
    const std::vector<Entity*>& entities = chosen->entities;
    const auto path = askText(m_input, job, file, prompt::FileName);
    if (!path) return false;
    if (path->empty()) return job.fail(error::InvalidParameters);
    const auto b = askPoint(job, base, prompt::BasePoint);
    if (!b) return false;
    try {
        extractDrawing(entities, *b)->saveAs(*path);
    } catch (const CadError&) {
        return job.fail(error::InvalidParameters);
    }
    return job.finish();
}

bool CadCommands::attachImage(const std::string& file, Given<Point> at, Given<double> width) {
    CadJob job(m_input, job::AttachImage);
    Document* doc = documentToDrawIn(job);
    if (!doc) return false;
    const QSize size = QImageReader(QString::fromStdString(file)).size();
    if (!size.isValid() || size.isEmpty()) return job.fail(error::InvalidParameters);
    const auto p = askPoint(job, at, prompt::InsertionPoint);
    if (!p) return false;
    const auto w = askDistance(job, width, prompt::ImageWidth, p);
    if (!w) return false;
    if (*w <= 0.0) return job.fail(error::InvalidParameters);
    ImageData image;
    image.imageFileName = file;
    image.insertionPoint = *p;
    image.pixelWidth = size.width();
    image.pixelHeight = size.height();
    image.imageScale = *w / size.width();
    return edit(job, *doc, [&] { doc->add(image); });
}

}  // namespace cad

/*
 * Reads a drawing's content into a comparable form, exercises the view on it, and carries it
 * through a save, a reopening and an outside audit. The round trip compares content taken before
 * the save with content taken after the reopening, then shows the reopened drawing before the
 * script checks the file on disk.
 */
#include "OutsideDrawings.h"

#include "FileContents.h"
#include "PythonScript.h"
#include "cad/geom/SpatialIndex.h"
#include "cad/model/Entity.h"
#include "cad/view/CadView.h"

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QTest>

#include <sstream>

namespace session {

int lineHolding(const std::filesystem::path& file, const std::string& value) {
    std::istringstream lines(testing_support::readFile(file));
    int n = 0;
    for (std::string line; std::getline(lines, line);) {
        ++n;
        // The whole line must match, spaces included, so " -5" is not found by "-5"; the first
        // match wins.
        if (line == value) return n;
    }
    return 0;
}

// A multiset keeps duplicates, so losing one of two identical texts shows up. Coordinates are not
// part of it: an entity moved on its own layer compares equal.
std::multiset<std::string> contentOf(const cad::Document& doc) {
    std::multiset<std::string> out;
    for (const cad::Entity* e : doc.modelSpace().entities()) {
        out.insert("kind " + std::to_string(static_cast<int>(e->kind())) + " on " + e->layer());
        if (const auto* t = e->as<cad::TextData>()) out.insert("text " + t->textString);
    }
    for (const cad::Layer& l : doc.layers().items()) out.insert("layer " + l.name);
    return out;
}

void showAndClick(ProgramSession& s, const std::string& name) {
    s.run("ZOOMEXTENTS");
    s.act("paint and build the grid of " + name, [&] {
        const cad::Block& shown = s.document().modelSpace();
        // The grid is built while events are processed, so the loop pumps them until it holds this
        // block, memory runs short or 10000 passes are spent.
        for (int i = 0; i < 10000 && !s.view().spatialIndex().holds(shown) && !s.view().spatialIndex().lacksMemory(); ++i)
            QCoreApplication::processEvents();
        EXPECT_TRUE(s.view().spatialIndex().holds(shown)) << name;
        s.view().renderToImage();
    });
    const QPoint middle = s.view().viewport()->rect().center();
    s.act("click in " + name, [&] { QTest::mouseClick(s.view().viewport(), Qt::LeftButton, {}, middle); });
}

std::string savedAndAudited(ProgramSession& s, const std::string& name, const std::string& auditScript) {
    // Taken before NEW and OPEN replace the document it is read from.
    const std::multiset<std::string> read = contentOf(s.document());
    const std::filesystem::path saved = s.folder() / ("saved-" + name);
    const std::size_t boxes = s.boxes().size();
    s.chooseFile(saved).run("SAVEAS");
    // Starting an empty drawing first means the content compared below has to come from the saved
    // file.
    s.run("NEW");
    s.chooseFile(saved).run("OPEN");
    EXPECT_EQ(s.boxes().size(), boxes) << s.boxes().back().text;
    EXPECT_EQ(contentOf(s.document()), read);
    showAndClick(s, "the save of " + name);
    const testing_support::ScriptRun audit =
        testing_support::runPythonScript(auditScript, {"audit", saved.string()}, s.folder() / "audit.log");
    EXPECT_EQ(audit.status, 0) << audit.output;
    return audit.output;
}

}  // namespace session

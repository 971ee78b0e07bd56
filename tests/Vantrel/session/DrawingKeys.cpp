#include "DrawingKeys.h"

#include "cad/geom/SpatialIndex.h"
#include "cad/model/Document.h"
#include "cad/view/CadView.h"
#include "commands/ParseCommands.h"

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QKeySequence>
#include <QTest>
#include <QTimer>

namespace session {

namespace {

/// While it lives, presses Escape on the view once a real-time pan or zoom runs there. The
/// step's watchdog ends a pan that Escape does not end.
class EscapeOnceRealTime {
public:
    explicit EscapeOnceRealTime(cad::CadView& view) {
        QObject::connect(&m_look, &QTimer::timeout, &view, [this, &view] {
            if (!view.isPanning()) return;
            m_look.stop();
            QTest::keyClick(&view, Qt::Key_Escape);
        });
        m_look.start(5);
    }

private:
    QTimer m_look;
};

std::string keyName(Qt::Key key) { return QKeySequence(key).toString().toStdString(); }

}  // namespace

void enterWord(ProgramSession& s, const std::string& text) {
    s.act("type " + text + ", Return", [&] {
        const EscapeOnceRealTime escape(s.view());
        QTest::keyClicks(&s.view(), QString::fromStdString(text));
        QTest::keyClick(&s.view(), Qt::Key_Return);
    });
}

void runThenEscape(ProgramSession& s, const std::string& word) {
    s.act(word + ", Escape", [&] {
        const EscapeOnceRealTime escape(s.view());
        ParseCommands::runCommand(word, "", false);
    });
}

void pressKey(ProgramSession& s, Qt::Key key) {
    s.act("key " + keyName(key), [&] { QTest::keyClick(&s.view(), key); });
}

void showAndClick(ProgramSession& s, const std::string& name) {
    s.run("ZOOMEXTENTS");
    s.act("paint and build the grid of " + name, [&] {
        const cad::Block& shown = s.document().modelSpace();
        for (int i = 0; i < 10000 && !s.view().spatialIndex().holds(shown) && !s.view().spatialIndex().lacksMemory(); ++i)
            QCoreApplication::processEvents();
        EXPECT_TRUE(s.view().spatialIndex().holds(shown)) << name;
        s.view().renderToImage();
    });
    const QPoint middle = s.view().viewport()->rect().center();
    s.act("click in " + name, [&] { QTest::mouseClick(s.view().viewport(), Qt::LeftButton, {}, middle); });
}

}  // namespace session

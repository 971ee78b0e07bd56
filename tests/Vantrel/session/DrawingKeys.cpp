#include "DrawingKeys.h"

#include "cad/view/CadView.h"
#include "commands/ParseCommands.h"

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

}  // namespace session

#include "ProgramOnADesktop.h"

#include "registry/SettingsStore.h"

#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

namespace desktop_test {

bool within(std::chrono::milliseconds limit, const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        QThread::msleep(20);
    }
    return true;
}

// ---- the desktop

std::optional<std::string> Desktop::missingTool() {
    for (const char* tool : {"Xvfb", "openbox", "xdotool", "xprop", "xwininfo"})
        if (QStandardPaths::findExecutable(tool).isEmpty()) return tool;
    return std::nullopt;
}

std::string Desktop::start(bool managed) {
    m_managed = managed;
    // The server picks a free display and writes its number.
    m_server.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
    if (!m_server.waitForStarted(kPatience.count())) return "Xvfb did not start";
    if (!within(kPatience, [&] {
            m_server.waitForReadyRead(20);
            return m_server.canReadLine() || m_server.state() != QProcess::Running;
        }) || !m_server.canReadLine())
        return "Xvfb named no display";
    m_display = ":" + QString::fromLatin1(m_server.readLine()).trimmed();
    if (!managed) return {};
    // The window manager is part of the stage, not of what is tested: one that ends while
    // it starts (a server still busy) is started again.
    m_manager.setProcessEnvironment(environment());
    m_manager.setProcessChannelMode(QProcess::MergedChannels);
    std::string said;
    for (int attempt = 0; attempt < 3; ++attempt) {
        m_manager.start("openbox", {"--sm-disable"});
        if (!m_manager.waitForStarted(kPatience.count())) return "openbox did not start";
        const auto ended = [&] { return m_manager.state() == QProcess::NotRunning; };
        if (within(kPatience, [&] { return managing() || ended(); }) && managing()) return {};
        if (!ended()) return "openbox did not take the screen";
        m_manager.waitForFinished();
        said = m_manager.readAll().toStdString();
    }
    return "openbox ended as it started: " + said;
}

Desktop::~Desktop() {
    for (QProcess* p : {&m_manager, &m_server}) {
        if (p->state() == QProcess::NotRunning) continue;
        p->terminate();
        if (!p->waitForFinished(5000)) {
            p->kill();
            p->waitForFinished();
        }
    }
}

QProcessEnvironment Desktop::environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", m_display);
    env.insert("QT_QPA_PLATFORM", "xcb");
    return env;
}

QString Desktop::run(const QString& tool, const QStringList& arguments) const {
    QProcess p;
    p.setProcessEnvironment(environment());
    p.start(tool, arguments);
    if (!p.waitForFinished(kPatience.count())) {
        p.kill();
        p.waitForFinished();
    }
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

QString Desktop::activeWindow() const {
    if (!m_managed) return QStringLiteral("0x") + QString::number(run("xdotool", {"getwindowfocus"}).trimmed().toULongLong(), 16);
    const QString line = run("xprop", {"-root", "_NET_ACTIVE_WINDOW"});
    const qsizetype hash = line.indexOf('#');
    return hash < 0 ? QStringLiteral("0x0") : line.mid(hash + 1).trimmed().section(',', 0, 0);
}

QString Desktop::title(const QString& window) const {
    const QString line = run("xprop", {"-id", window, "_NET_WM_NAME"});
    const qsizetype quote = line.indexOf('"');
    return quote < 0 ? QString() : line.mid(quote + 1).chopped(2);
}

qint64 Desktop::owner(const QString& window) const {
    return run("xprop", {"-id", window, "_NET_WM_PID"}).section('=', 1).trimmed().toLongLong();
}

QRect Desktop::area(const QString& window) const {
    const QString info = run("xwininfo", {"-id", window});
    const auto field = [&info](const char* name) {
        const QRegularExpressionMatch m = QRegularExpression(QString(name) + ":\\s*(-?\\d+)").match(info);
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    };
    return QRect(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height"));
}

std::array<int, 4> Desktop::frameExtents(const QString& window) const {
    const QStringList numbers = run("xprop", {"-id", window, "_NET_FRAME_EXTENTS"}).section('=', 1).split(',');
    std::array<int, 4> extents{};
    for (int i = 0; i < 4 && i < numbers.size(); ++i) extents[i] = numbers[i].trimmed().toInt();
    return extents;
}

void Desktop::type(const QString& text) const { run("xdotool", {"type", "--delay", "15", text}); }

void Desktop::key(const QString& keys) const {
    run("xdotool", QStringList{"key", "--delay", "15"} + keys.split(' ', Qt::SkipEmptyParts));
}

void Desktop::click(QPoint at) const {
    run("xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
}

bool Desktop::managing() const { return run("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window id"); }

// ---- the program on it

void ProgramOnADesktop::SetUp() {
    if (const auto tool = Desktop::missingTool())
        GTEST_SKIP() << *tool << " is not installed (scripts/install-deps installs it)";
    const std::string failed = desktop.start(withWindowManager());
    ASSERT_EQ(failed, "");
    keystore::saveSetting("Vantrel", "Startup", "CheckFileAssociation", "no");
}

void ProgramOnADesktop::TearDown() {
    if (program.state() == QProcess::NotRunning) return;
    program.kill();
    program.waitForFinished();
}

void ProgramOnADesktop::startProgram(const std::vector<std::pair<QString, QString>>& environment) {
    QProcessEnvironment env = desktop.environment();
    for (const auto& [name, value] : environment) env.insert(name, value);
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(VANTREL_PROGRAM, {});
    ASSERT_TRUE(program.waitForStarted(kPatience.count())) << program.errorString().toStdString();
}

bool ProgramOnADesktop::isMainWindow(const QString& w) const {
    return desktop.owner(w) == program.processId() && desktop.title(w).startsWith("Vantrel - [");
}

std::string ProgramOnADesktop::named(const QString& w) const {
    return w.toStdString() + " \"" + desktop.title(w).toStdString() + "\"";
}

void ProgramOnADesktop::expectMainWindowActive(const char* after) {
    QString active;
    if (mainWindow.isEmpty()) {
        ASSERT_TRUE(within(kPatience, [&] { return isMainWindow(active = desktop.activeWindow()); }))
            << "the main window never had the keyboard " << after << "; the active window is " << named(active);
        mainWindow = active;
        return;
    }
    EXPECT_TRUE(within(kPatience, [&] { return (active = desktop.activeWindow()) == mainWindow; }))
        << "after " << after << ", the active window is " << named(active) << ", not the main window "
        << named(mainWindow);
}

QString ProgramOnADesktop::openedWindow() {
    QString opened;
    const bool came = within(kPatience, [&] {
        opened = desktop.activeWindow();
        return opened != mainWindow && desktop.owner(opened) == program.processId();
    });
    return came ? opened : QString();
}

void ProgramOnADesktop::openAndClose(const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        SCOPED_TRACE(step.word);
        desktop.type(QString::fromLatin1(step.word));
        desktop.key("Return");
        if (!step.close) continue;
        const QString opened = openedWindow();
        ASSERT_FALSE(opened.isEmpty()) << "typed in the command line, " << step.word << " opened no window";
        const std::string title = desktop.title(opened).toStdString();
        desktop.key(step.close);
        expectMainWindowActive(("closing " + title).c_str());
    }
}

}  // namespace desktop_test

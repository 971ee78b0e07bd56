#include "mainwindow/WindowPlacement.h"

#include "registry/SettingsStore.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

constexpr const char* kApp = "Vantrel";
constexpr const char* kSection = "Settings";
constexpr int kTwipsPerPixel = 15;

bool readNumber(const std::string& text, double& out) {
    const char* b = text.data();
    const char* e = b + text.size();
    while (b < e && *b == ' ') ++b;
    while (e > b && e[-1] == ' ') --e;
    double value = 0;
    auto [end, ec] = std::from_chars(b, e, value);
    if (ec != std::errc() || end != e || b == e || !std::isfinite(value)) return false;
    out = static_cast<float>(value);   // stored as single precision
    return true;
}

}  // namespace

WindowPlacement placementFromSettings(const std::array<std::string, 4>& texts) {
    WindowPlacement p;
    readNumber(texts[0], p.left);
    readNumber(texts[1], p.top);
    readNumber(texts[2], p.width);
    readNumber(texts[3], p.height);
    return p;
}

QRect clampToArea(const QRect& r, const QRect& area) {
    if (area.isEmpty()) return r;
    const int w = std::clamp(r.width(), 1, area.width());
    const int h = std::clamp(r.height(), 1, area.height());
    const int x = std::clamp(r.x(), area.left(), area.left() + area.width() - w);
    const int y = std::clamp(r.y(), area.top(), area.top() + area.height() - h);
    return QRect(x, y, w, h);
}

QRect clampToScreen(const QRect& r) {
    QScreen* best = nullptr;
    qint64 bestArea = 0;
    for (QScreen* s : QGuiApplication::screens()) {
        const QRect common = s->availableGeometry().intersected(r);
        const qint64 a = qint64(common.width()) * common.height();
        if (a > bestArea) bestArea = a, best = s;
    }
    if (!best) best = QGuiApplication::primaryScreen();
    return best ? clampToArea(r, best->availableGeometry()) : r;
}

QRect firstRunPlacement(const QRect& area) {
    const int w = area.width() * 9 / 10;
    const int h = area.height() * 9 / 10;
    return QRect(area.left() + (area.width() - w) / 2, area.top() + (area.height() - h) / 2, w, h);
}

QRect primaryScreenArea() {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect();
}

namespace {

/// Watches a window until the window manager has framed and shown it, then brings the frame
/// (its title bar and borders) into the available area; gone after that one look. A window the
/// program sized otherwise meanwhile is left as it was sized.
class FrameOntoScreen final : public QObject {
public:
    explicit FrameOntoScreen(QWidget& window) : QObject(&window), m_window(window) { window.installEventFilter(this); }
    /// The size the placement gave the window.
    void placed() { m_placed = m_window.size(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &m_window && event->type() == QEvent::Show && m_window.windowHandle()) {
            m_window.removeEventFilter(this);
            m_window.windowHandle()->installEventFilter(this);
        } else if (watched == m_window.windowHandle() && event->type() == QEvent::Expose &&
                   m_window.windowHandle()->isExposed()) {
            // Posted: the window takes its first exposure before it is moved.
            QMetaObject::invokeMethod(this, [this] { fit(); }, Qt::QueuedConnection);
            m_window.windowHandle()->removeEventFilter(this);
        }
        return false;
    }

private:
    void fit() {
        const QRect frame = m_window.frameGeometry();
        const QRect client = m_window.geometry();
        // Without a frame the placement was brought onto the screen already.
        const QRect placed = frame == client || client.size() != m_placed ? frame : clampToScreen(frame);
        if (placed != frame) {
            // The client keeps its place within the frame: the frame's borders come off its size.
            m_window.move(placed.topLeft());
            m_window.resize((placed.size() - (frame.size() - client.size())).expandedTo(QSize(1, 1)));
        }
        deleteLater();
    }

    QWidget& m_window;
    QSize m_placed;
};

}  // namespace

void restorePlacement(QWidget& window, const std::string& prefix, const std::optional<QRect>& first) {
    // A placement fills the screen's area, but the window manager's frame comes on top of it: a
    // placement kept at another scale or on a larger screen would leave the title bar, or the
    // status bar below, off the screen.
    auto* onScreen = new FrameOntoScreen(window);
    const auto value = [&prefix](const char* side) { return keystore::getSetting(kApp, kSection, prefix + side, ""); };
    if (first && value("Width").empty() && value("Height").empty()) {
        if (!first->isEmpty()) {
            window.move(first->topLeft());
            window.resize(first->size());
        }
        onScreen->placed();
        return;
    }
    const WindowPlacement twips = placementFromSettings({value("Left"), value("Top"), value("Width"), value("Height")});
    // A placement kept from a screen that is gone comes back onto one that is there.
    const QRect placed = clampToScreen(QRect(qRound(twips.left / kTwipsPerPixel), qRound(twips.top / kTwipsPerPixel),
                                             qRound(twips.width / kTwipsPerPixel), qRound(twips.height / kTwipsPerPixel)));
    window.move(placed.topLeft());
    window.resize(placed.size());
    onScreen->placed();
}

void storePlacement(const QWidget& window, const std::string& prefix) {
    if (window.isMinimized()) return;
    const auto save = [&prefix](const char* side, int pixels) {
        keystore::saveSetting(kApp, kSection, prefix + side, QString::number(float(pixels * kTwipsPerPixel), 'g', 9).toStdString());
    };
    save("Left", window.x());
    save("Top", window.y());
    save("Width", window.width());
    save("Height", window.height());
}

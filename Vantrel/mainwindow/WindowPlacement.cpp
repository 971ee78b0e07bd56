#include "mainwindow/WindowPlacement.h"

#include "registry/SettingsStore.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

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

void restorePlacement(QWidget& window, const std::string& prefix, const std::optional<QRect>& first) {
    const auto value = [&prefix](const char* side) { return keystore::getSetting(kApp, kSection, prefix + side, ""); };
    if (first && value("Width").empty() && value("Height").empty()) {
        if (!first->isEmpty()) {
            window.move(first->topLeft());
            window.resize(first->size());
        }
        return;
    }
    const WindowPlacement twips = placementFromSettings({value("Left"), value("Top"), value("Width"), value("Height")});
    // A placement kept from a screen that is gone comes back onto one that is there.
    const QRect placed = clampToScreen(QRect(qRound(twips.left / kTwipsPerPixel), qRound(twips.top / kTwipsPerPixel),
                                             qRound(twips.width / kTwipsPerPixel), qRound(twips.height / kTwipsPerPixel)));
    window.move(placed.topLeft());
    window.resize(placed.size());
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

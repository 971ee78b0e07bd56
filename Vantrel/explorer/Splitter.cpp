#include "explorer/Splitter.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPalette>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr double kTwipsPerPixel = 15.0;

QRect toPixels(const QRectF& twips) {
    return QRect(static_cast<int>(std::lround(twips.x() / kTwipsPerPixel)), static_cast<int>(std::lround(twips.y() / kTwipsPerPixel)),
                 static_cast<int>(std::lround(twips.width() / kTwipsPerPixel)),
                 static_cast<int>(std::lround(twips.height() / kTwipsPerPixel)));
}

/// The stored text of key, the last one if stored twice; nullptr when absent.
const QString* storedText(const SplitterPropertyBag& bag, const char* key) {
    const QString* text = nullptr;
    for (const auto& [k, v] : bag)
        if (QString::fromStdString(k).compare(QLatin1String(key), Qt::CaseInsensitive) == 0) text = &v;
    return text;
}

std::optional<bool> storedBool(const QString* text) {
    if (!text) return std::nullopt;
    if (text->compare("True", Qt::CaseInsensitive) == 0) return true;
    if (text->compare("False", Qt::CaseInsensitive) == 0) return false;
    return std::nullopt;
}

std::optional<std::uint8_t> storedByte(const QString* text) {
    bool ok = false;
    const uint value = text ? text->toUInt(&ok) : 0;
    if (!ok || value > 255) return std::nullopt;
    return static_cast<std::uint8_t>(value);
}

}  // namespace

SplitterLayout splitterLayout(double width, double height, bool horizontalSplit, double fraction, double barWidth,
                              bool pane1Visible, bool pane2Visible) {
    const double length = horizontalSplit ? height : width;
    double pane1 = 0.0, pane2 = 0.0;
    if (pane1Visible && !pane2Visible) pane1 = length;
    else if (pane2Visible && !pane1Visible) pane2 = length;
    else pane1 = (length - barWidth) * fraction, pane2 = (length - barWidth) * (1.0 - fraction);
    SplitterLayout l;
    l.move1 = pane1 > 0.0;
    l.move2 = pane2 > 0.0;
    if (horizontalSplit) {
        l.pane1 = QRectF(0.0, 0.0, width, pane1);
        l.pane2 = QRectF(0.0, pane1 + barWidth, width, pane2);
        l.bar = QRectF(0.0, pane1, width, barWidth);
    } else {
        l.pane1 = QRectF(0.0, 0.0, pane1, height);
        l.pane2 = QRectF(pane1 + barWidth, 0.0, pane2, height);
        l.bar = QRectF(pane1, 0.0, barWidth, height);
    }
    return l;
}

Splitter::Splitter(QWidget* parent) : QWidget(parent), m_bar(new QWidget(this)) {
    m_bar->setObjectName("SplitterBar");
    m_bar->setAutoFillBackground(true);
    m_bar->setBackgroundRole(QPalette::Button);
    m_bar->installEventFilter(this);
    m_bar->setCursor(Qt::SizeHorCursor);
}

void Splitter::setHorizontalSplit(bool on) {
    mHorizontalSplit = on;
    m_bar->setCursor(on ? Qt::SizeVerCursor : Qt::SizeHorCursor);
    Q_EMIT propertyChanged(QStringLiteral("HorizontalSplit"));
    layOut();
}

int Splitter::SplitPercent() const { return static_cast<int>(std::nearbyint(mSplitPercent * 100.0f)); }

void Splitter::setSplitPercent(std::uint8_t percent) {
    mSplitPercent = static_cast<float>(percent) / 100.0f;
    Q_EMIT propertyChanged(QStringLiteral("SplitPercent"));
    layOut();
}

void Splitter::setSplitWidth(std::uint8_t twips) {
    mSplitWidth = twips;
    Q_EMIT propertyChanged(QStringLiteral("SplitWidth"));
}

void Splitter::refresh() {
    layOut();
    update();
}

void Splitter::readProperties(const SplitterPropertyBag& bag) {
    setHorizontalSplit(storedBool(storedText(bag, "HorizontalSplit")).value_or(false));
    setSplitPercent(storedByte(storedText(bag, "SplitPercent")).value_or(kDefaultSplitPercent));
    setSplitWidth(storedByte(storedText(bag, "SplitWidth")).value_or(kDefaultSplitWidth));
    const QString* name1 = storedText(bag, "Control1Name");
    nControl1 = name1 ? *name1 : kDefaultControl1Name;
    const QString* name2 = storedText(bag, "Control2Name");
    nControl2 = name2 ? *name2 : kDefaultControl2Name;
}

SplitterPropertyBag Splitter::writeProperties() const {
    SplitterPropertyBag bag;
    if (mHorizontalSplit) bag.emplace_back("HorizontalSplit", "True");
    if (SplitPercent() != kDefaultSplitPercent) bag.emplace_back("SplitPercent", QString::number(SplitPercent()));
    if (mSplitWidth != kDefaultSplitWidth) bag.emplace_back("SplitWidth", QString::number(mSplitWidth));
    if (nControl1 != kDefaultControl1Name) bag.emplace_back("Control1Name", nControl1);
    if (nControl2 != kDefaultControl2Name) bag.emplace_back("Control2Name", nControl2);
    return bag;
}

void Splitter::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    okay_to_resize = true;
    if (!find_attempted) findControls();
    layOut();
}

void Splitter::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    okay_to_resize = false;
}

void Splitter::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOut();
}

void Splitter::findControls() {
    // the last match wins; a name not found inside is looked for on the whole window
    const auto match = [&](QWidget* w, bool inside) {
        if (w == this || w == m_bar) return;
        if (w->objectName() == nControl1) {
            if (inside || !m_found1) mControl1 = w;
        } else if (w->objectName() == nControl2) {
            if (inside || !m_found2) mControl2 = w;
        }
    };
    for (QObject* child : children())
        if (auto* w = qobject_cast<QWidget*>(child)) match(w, true);
    m_found1 = mControl1 != nullptr;
    m_found2 = mControl2 != nullptr;
    if (!m_found1 || !m_found2)
        for (QWidget* w : window()->findChildren<QWidget*>()) match(w, false);
    find_attempted = true;
}

void Splitter::layOut() {
    if (!okay_to_resize) return;
    const bool vis1 = mControl1 && !mControl1->isHidden();
    const bool vis2 = mControl2 && !mControl2->isHidden();
    const SplitterLayout l = splitterLayout(width() * kTwipsPerPixel, height() * kTwipsPerPixel, mHorizontalSplit, mSplitPercent,
                                            mSplitWidth, vis1, vis2);
    const QPoint origin = mapTo(parentWidget() ? parentWidget() : this, QPoint(0, 0));
    // a pane found outside the splitter moves by the same numbers, from the splitter's corner
    const auto place = [&](QWidget* w, const QRectF& twips) {
        QRect r = toPixels(twips);
        if (w->parentWidget() != this) r.translate(origin);
        w->setGeometry(r);
    };
    if (mControl1 && l.move1) place(mControl1, l.pane1);
    if (mControl2 && l.move2) place(mControl2, l.pane2);
    m_bar->setGeometry(toPixels(l.bar));
    for (QWidget* w : {mControl1.data(), mControl2.data()})
        if (w) w->update();
}

bool Splitter::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_bar) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: barPressed(); return true;
    case QEvent::MouseMove: {
        const auto* e = static_cast<QMouseEvent*>(event);
        barMoved(e->position().toPoint(), e->buttons());
        return true;
    }
    case QEvent::MouseButtonRelease: barReleased(); return true;
    default: return QWidget::eventFilter(watched, event);
    }
}

void Splitter::barPressed() {
    m_bar->setBackgroundRole(QPalette::Dark);
    m_bar->raise();
}

void Splitter::barMoved(QPoint at, Qt::MouseButtons buttons) {
    if (buttons != Qt::LeftButton) return;
    const int w = static_cast<int>(std::lround(mSplitWidth / kTwipsPerPixel));
    QRect bar = m_bar->geometry();
    if (mHorizontalSplit) {
        bar.moveTop(bar.top() - (w - at.y()));
        mSplitPercent = height() > 0 ? static_cast<float>(bar.top()) / static_cast<float>(height()) : 0.5f;
    } else {
        bar.moveLeft(bar.left() - (w - at.x()));
        mSplitPercent = width() > 0 ? static_cast<float>(bar.left()) / static_cast<float>(width()) : 0.5f;
    }
    m_bar->setGeometry(bar);
    mSplitPercent = std::clamp(mSplitPercent, 0.001f, 0.999f);
}

void Splitter::barReleased() {
    m_bar->setBackgroundRole(QPalette::Button);
    layOut();
}

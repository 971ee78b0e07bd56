#include "ui/CaptionFit.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace ui {
namespace {

constexpr int kGap = 4;    // pixels kept free between a widened control and its neighbour or edge
constexpr int kEdge = 8;   // pixels kept between a caption and its window's edge
constexpr double kSmallestPoints = 6.0;

// The free span around a control's row, within its parent, as [left, right).
std::pair<int, int> freeSpan(const QWidget& control, int edge = kGap) {
    const QRect r = control.geometry();
    int left = edge;
    int right = control.parentWidget()->width() - edge;
    for (const QObject* o : control.parentWidget()->children()) {
        const auto* w = qobject_cast<const QWidget*>(o);
        if (!w || w == &control || w->isWindow() || w->isHidden()) continue;
        const QRect g = w->geometry();
        if (g.bottom() < r.top() || g.top() > r.bottom()) continue;   // another row
        if (g.right() < r.left()) left = std::max(left, g.right() + 1 + kGap);
        else if (g.left() > r.right()) right = std::min(right, g.left() - kGap);
    }
    return {left, right};
}

// What the caption needs: its text and the style's margins, not the style's least
// button width, which would widen every short caption too.
int captionWidth(const QPushButton& button) {
    const QStyle* style = button.style();
    const int margins = 2 * (style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button) +
                             style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button));
    QString text = button.text();
    text.remove(QLatin1Char('&'));
    return button.fontMetrics().horizontalAdvance(text) + margins;
}

}  // namespace

void fitButtonCaptions(QWidget* form) {
    for (QPushButton* button : form->findChildren<QPushButton*>()) {
        if (!button->parentWidget() || button->parentWidget()->layout()) continue;   // a layout sizes its own
        const QRect r = button->geometry();
        const int need = captionWidth(*button) - r.width();
        if (need <= 0) continue;
        const auto [freeLeft, freeRight] = freeSpan(*button);
        const int roomLeft = std::max(0, r.left() - freeLeft);
        const int roomRight = std::max(0, freeRight - (r.right() + 1));
        // half each way; what one side lacks the other gives
        const int growRight = std::min(need - std::min(need / 2, roomLeft), roomRight);
        const int growLeft = std::min(need - growRight, roomLeft);
        button->setGeometry(r.adjusted(-growLeft, 0, growRight, 0));
    }
}

void fitLabelCaptions(QWidget* form) {
    for (QLabel* label : form->findChildren<QLabel*>()) {
        QWidget* parent = label->parentWidget();
        const QString text = label->text();
        if (!parent || parent->layout() || label->wordWrap() || text.isEmpty() || Qt::mightBeRichText(text)) continue;
        const auto widest = [&text](const QFont& font) {
            const QFontMetrics metrics(font);
            int w = 0;
            for (const QString& line : text.split(QLatin1Char('\n'))) w = std::max(w, metrics.horizontalAdvance(line) + 2);
            return w;
        };
        if (parent->width() <= 2 * kEdge) continue;   // not sized yet
        const auto [freeLeft, freeRight] = freeSpan(*label, kEdge);
        QRect r = label->geometry();
        r.setLeft(std::max(r.left(), kEdge));
        r.setRight(std::min(r.right(), parent->width() - 1 - kEdge));
        const int need = widest(label->font()) - r.width();
        if (need > 0) {
            const int roomLeft = std::max(0, r.left() - freeLeft), roomRight = std::max(0, freeRight - (r.right() + 1));
            const Qt::Alignment h = label->alignment() & Qt::AlignHorizontal_Mask;
            int growLeft = 0, growRight = 0;
            if (h & Qt::AlignRight) growLeft = std::min(need, roomLeft);
            else if (h & Qt::AlignHCenter) growLeft = std::min(need / 2, roomLeft);
            growRight = std::min(need - growLeft, roomRight);
            growLeft = std::min(need - growRight, roomLeft);
            r.adjust(-growLeft, 0, growRight, 0);
        }
        if (r != label->geometry()) label->setGeometry(r);
        QFont font = label->font();
        const double points = font.pointSizeF();
        while (points > 0 && widest(font) > r.width() && font.pointSizeF() > kSmallestPoints)
            font.setPointSizeF(std::max(kSmallestPoints, font.pointSizeF() - 0.25));
        if (font != label->font()) label->setFont(font);
    }
}

}  // namespace ui

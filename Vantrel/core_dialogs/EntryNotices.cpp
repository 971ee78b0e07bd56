#include "core_dialogs/EntryNotices.h"

#include "core/text/NumberText.h"

#include <QLabel>
#include <QLineEdit>

namespace {

std::function<void(const std::string&)>& sink() {
    static std::function<void(const std::string&)> s;
    return s;
}

// A caption as the user reads it: on one line, without its access-key mark.
std::string readable(QString text) {
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.remove(QLatin1Char('&'));
    text = text.simplified();
    // "Points around Body:" names the box; the line puts its own colon after the name.
    if (text.endsWith(QLatin1Char(':'))) text.chop(1);
    return text.toStdString();
}

}  // namespace

void setEntryNoticeSink(std::function<void(const std::string&)> s) { sink() = std::move(s); }

void noticeEntry(const QWidget& box, const std::string& what) {
    if (sink()) sink()(boxCaption(box) + ": " + what);
}

std::string boxCaption(const QWidget& box) {
    const QWidget* parent = box.parentWidget();
    if (!parent) return box.objectName().toStdString();
    const QRect at = box.geometry();
    const QLabel* nearest = nullptr;
    for (const QLabel* label : parent->findChildren<const QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (label->buddy() == &box) return readable(label->text());
        const QRect l = label->geometry();
        const bool onRow = l.top() <= at.center().y() && at.center().y() <= l.bottom();
        if (!onRow || l.right() > at.left() || label->text().trimmed().isEmpty()) continue;
        if (!nearest || l.right() > nearest->geometry().right()) nearest = label;
    }
    return nearest ? readable(nearest->text()) : box.objectName().toStdString();
}

void noticeIfNoNumber(const QLineEdit& box) {
    // A row its dialog hides (a cabin without cargo) is read as 0 by design: no box to tell of.
    if (box.isHidden()) return;
    const std::string text = box.text().trimmed().toStdString();
    if (Functions::isNumber(text)) return;
    noticeEntry(box, text.empty() ? "an empty box is read as 0." : "\"" + text + "\" is not a number and is read as 0.");
}

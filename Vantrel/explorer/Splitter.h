#pragma once
// Two sibling widgets, found by name, laid out side by side (a vertical bar between) or
// stacked (a horizontal bar), with the bar dragged to change their shares. Lengths are in
// twips, as the layout's numbers are given; the widgets are moved in pixels (twips / 15).

#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

/// Where the two panes and the bar go in a splitter of the given size (twips). A pane that
/// gets no length keeps where it was (its move flag is false).
struct SplitterLayout {
    QRectF pane1, bar, pane2;
    bool move1 = false, move2 = false;
};
SplitterLayout splitterLayout(double width, double height, bool horizontalSplit, double fraction, double barWidth,
                              bool pane1Visible, bool pane2Visible);

/// Stored properties of a placed splitter as text ("True"/"False", whole numbers, names),
/// in the order they are read and written; keys match whatever their case.
using SplitterPropertyBag = std::vector<std::pair<std::string, QString>>;

class Splitter : public QWidget {
    Q_OBJECT
public:
    explicit Splitter(QWidget* parent = nullptr);

    bool HorizontalSplit() const { return mHorizontalSplit; }
    void setHorizontalSplit(bool on);
    /// The first pane's share in percent, rounded halves to even.
    int SplitPercent() const;
    void setSplitPercent(std::uint8_t percent);
    std::uint8_t SplitWidth() const { return mSplitWidth; }
    /// Shows at the next layout.
    void setSplitWidth(std::uint8_t twips);
    const QString& Control1Name() const { return nControl1; }
    const QString& Control2Name() const { return nControl2; }
    /// The panes are looked up once, at the first showing; a later name is only kept.
    void setControl1Name(const QString& name) { nControl1 = name; }
    void setControl2Name(const QString& name) { nControl2 = name; }
    void refresh();

    /// Reads each key in order, the first three through their setters; an absent key, or a
    /// value that is not of the key's kind, reads as the default.
    void readProperties(const SplitterPropertyBag& bag);
    /// The keys whose values differ from their defaults, in order.
    SplitterPropertyBag writeProperties() const;

    QWidget* SplitterBar() const { return m_bar; }
    double fraction() const { return mSplitPercent; }

Q_SIGNALS:
    /// A stored setting ("HorizontalSplit", "SplitPercent" or "SplitWidth") was written, so
    /// the window that keeps the layout can keep it anew. A drag of the bar is not reported.
    void propertyChanged(const QString& key);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void findControls();
    void layOut();
    void barPressed();
    void barMoved(QPoint at, Qt::MouseButtons buttons);
    void barReleased();

    bool okay_to_resize = false;
    bool find_attempted = false;
    static constexpr std::uint8_t kDefaultSplitPercent = 50;
    static constexpr std::uint8_t kDefaultSplitWidth = 80;
    static inline const QString kDefaultControl1Name = "Control1";
    static inline const QString kDefaultControl2Name = "Control2";

    bool mHorizontalSplit = false;
    QPointer<QWidget> mControl1;
    QPointer<QWidget> mControl2;
    float mSplitPercent = kDefaultSplitPercent / 100.0f;
    std::uint8_t mSplitWidth = kDefaultSplitWidth;
    QString nControl1 = kDefaultControl1Name;
    QString nControl2 = kDefaultControl2Name;
    QWidget* m_bar;
    bool m_found1 = false, m_found2 = false;   // inside the splitter, during the search
};

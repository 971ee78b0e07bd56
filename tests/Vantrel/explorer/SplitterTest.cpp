// The splitter's layout in twips: the two panes and the bar between them, side by side or
// stacked, by the first pane's share; a pane that gets no length is left where it was. Its
// stored settings, and which writes of them it reports.

#include "explorer/Splitter.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>

#include <gtest/gtest.h>

// Each case lays out an area of 5000 by 2000 twips with a bar 80 wide. With both panes counted,
// the share applies to what the bar leaves: side by side at 0.5 that is (5000 - 80) * 0.5 = 2460,
// so the bar starts at 2460 and the second pane at 2540.
TEST(Splitter, LaysOutPanesAndBarByTheShare) {
    struct Case {
        const char* what;
        bool stacked, vis1, vis2;
        double fraction;
        QRectF pane1, bar, pane2;
        bool move1, move2;
    };
    // A lone pane gets the full length with the bar added to it, so the first pane alone pushes
    // the bar to 5000, past the edge. A share outside 0 to 1 is not clamped: 1.5 gives 4920 * 1.5
    // = 7380, which leaves the second pane a negative length, so it isn't moved.
    const Case cases[] = {
        {"side by side", false, true, true, 0.5, {0, 0, 2460, 2000}, {2460, 0, 80, 2000}, {2540, 0, 2460, 2000}, true, true},
        {"stacked", true, true, true, 0.5, {0, 0, 5000, 960}, {0, 960, 5000, 80}, {0, 1040, 5000, 960}, true, true},
        {"neither shown counts as both", false, false, false, 0.25, {0, 0, 1230, 2000}, {1230, 0, 80, 2000},
         {1310, 0, 3690, 2000}, true, true},
        {"only the first shown", false, true, false, 0.5, {0, 0, 5000, 2000}, {5000, 0, 80, 2000}, {}, true, false},
        {"only the second shown", true, false, true, 0.5, {}, {0, 0, 5000, 80}, {0, 80, 5000, 2000}, false, true},
        {"a share of 0", false, true, true, 0.0, {}, {0, 0, 80, 2000}, {80, 0, 4920, 2000}, false, true},
        {"a share of 1.5", false, true, true, 1.5, {0, 0, 7380, 2000}, {7380, 0, 80, 2000}, {}, true, false},
    };
    for (const Case& c : cases) {
        const SplitterLayout l = splitterLayout(5000, 2000, c.stacked, c.fraction, 80, c.vis1, c.vis2);
        EXPECT_EQ(l.move1, c.move1) << c.what;
        EXPECT_EQ(l.move2, c.move2) << c.what;
        // A pane's rectangle counts only when its move flag is set; the empty rectangles in the
        // table are placeholders, not expected results.
        if (c.move1) {
            EXPECT_EQ(l.pane1, c.pane1) << c.what;
        }
        if (c.move2) {
            EXPECT_EQ(l.pane2, c.pane2) << c.what;
        }
        EXPECT_EQ(l.bar, c.bar) << c.what;
    }
}

TEST(Splitter, StartsSideBySideAtHalfWithItsDefaultNames) {
    Splitter s;
    EXPECT_FALSE(s.HorizontalSplit());
    EXPECT_EQ(s.SplitPercent(), 50);
    EXPECT_EQ(s.SplitWidth(), 80);
    EXPECT_EQ(s.Control1Name(), "Control1");
    EXPECT_EQ(s.Control2Name(), "Control2");
    // A whole percent must come back unchanged, whatever form the share is kept in.
    s.setSplitPercent(38);
    EXPECT_EQ(s.SplitPercent(), 38);
}

TEST(Splitter, StoresWhatDiffersFromTheDefaultsAndReadsItBack) {
    Splitter fresh;
    // An untouched splitter stores nothing, so an empty bag stands for the default layout.
    EXPECT_TRUE(fresh.writeProperties().empty());

    Splitter s;
    // All five settings get values other than their defaults, since one left at its default would
    // be missing from the bag.
    s.setHorizontalSplit(true);
    s.setSplitPercent(38);
    s.setSplitWidth(120);
    s.setControl1Name("TreeView");
    s.setControl2Name("PropList");
    const SplitterPropertyBag stored = s.writeProperties();
    EXPECT_EQ(stored, (SplitterPropertyBag{{"HorizontalSplit", "True"},
                                           {"SplitPercent", "38"},
                                           {"SplitWidth", "120"},
                                           {"Control1Name", "TreeView"},
                                           {"Control2Name", "PropList"}}));
    Splitter reloaded;
    reloaded.readProperties(stored);
    EXPECT_TRUE(reloaded.HorizontalSplit());
    EXPECT_EQ(reloaded.SplitPercent(), 38);
    EXPECT_EQ(reloaded.SplitWidth(), 120);
    EXPECT_EQ(reloaded.Control1Name(), "TreeView");
    EXPECT_EQ(reloaded.Control2Name(), "PropList");
    // Writing again after the read must give the same bag, so repeated saving and loading does not
    // drift.
    EXPECT_EQ(reloaded.writeProperties(), stored);

    // keys are matched whatever their case
    Splitter typed;
    // The truth value is accepted in lower case too, and a share of 0 is a real setting that must
    // not be mistaken for an absent one.
    typed.readProperties({{"horizontalsplit", "true"}, {"SPLITPERCENT", "0"}});
    EXPECT_TRUE(typed.HorizontalSplit());
    EXPECT_EQ(typed.SplitPercent(), 0);
}

// A read replaces the whole state instead of merging into it: a key that is absent or can't be
// parsed puts that setting back to its default. The share's upper limit is 255, not 100, so 256
// falls back to 50 and is neither clamped nor wrapped round to 0.
TEST(Splitter, AnAbsentOrDamagedSettingReadsAsItsDefault) {
    struct Case {
        const char* what;
        SplitterPropertyBag bag;
    };
    const Case cases[] = {
        {"nothing stored", {}},
        {"not a truth value", {{"HorizontalSplit", "yes"}}},
        {"a share not a number", {{"SplitPercent", "half"}}},
        {"a share above 255", {{"SplitPercent", "256"}}},
        {"a negative share", {{"SplitPercent", "-5"}}},
        {"a bar width with a fraction", {{"SplitWidth", "80.5"}}},
        {"an empty bar width", {{"SplitWidth", ""}}},
    };
    for (const Case& c : cases) {
        Splitter s;   // settings that differ everywhere from the defaults, before the read
        // Without this first read the checks would prove little, because a new splitter already
        // holds the defaults and a read that ignored bad entries would pass as well.
        s.readProperties({{"HorizontalSplit", "True"},
                          {"SplitPercent", "20"},
                          {"SplitWidth", "40"},
                          {"Control1Name", "a"},
                          {"Control2Name", "b"}});
        s.readProperties(c.bag);
        EXPECT_FALSE(s.HorizontalSplit()) << c.what;
        EXPECT_EQ(s.SplitPercent(), 50) << c.what;
        EXPECT_EQ(s.SplitWidth(), 80) << c.what;
        EXPECT_EQ(s.Control1Name(), "Control1") << c.what;
        EXPECT_EQ(s.Control2Name(), "Control2") << c.what;
    }

    // one damaged setting leaves the others as stored
    Splitter s;
    // The text "-1x" starts like a number but is no truth value as a whole, so only
    // HorizontalSplit falls back.
    s.readProperties({{"HorizontalSplit", "-1x"}, {"SplitWidth", "100"}, {"Control2Name", "CadPreview"}});
    EXPECT_FALSE(s.HorizontalSplit());
    EXPECT_EQ(s.SplitWidth(), 100);
    EXPECT_EQ(s.Control2Name(), "CadPreview");
}

TEST(Splitter, ReportsTheWritesOfItsStoredSettingsButNotANameOrADrag) {
    Splitter s;
    // The size gives the bar room to travel; the drag below needs it, as a share can only change
    // along a pane length.
    s.resize(300, 200);
    QSignalSpy reported(&s, &Splitter::propertyChanged);
    // Stacked panes make the bar move up and down, which is why the drag below changes y and keeps
    // x at 2.
    s.setHorizontalSplit(true);
    s.setSplitPercent(38);
    s.setSplitWidth(120);
    s.setControl1Name("TreeView");
    s.setControl2Name("PropList");
    QStringList keys;
    // The signal's first argument is the key of the setting written; the two names must be missing
    // from this list.
    for (const QList<QVariant>& args : reported) keys << args.at(0).toString();
    EXPECT_EQ(keys, QStringList({"HorizontalSplit", "SplitPercent", "SplitWidth"}));

    // Emptied so that the count at the end covers the drag alone.
    reported.clear();
    QWidget* bar = s.SplitterBar();
    // Events go straight to the bar, so the window need not be shown. As Qt has it, a move carries
    // no button of its own, only the held ones, and a release no longer lists its button as held.
    const auto send = [bar](QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent e(type, at, bar->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(bar, &e);
    };
    send(QEvent::MouseButtonPress, {2, 2}, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, {2, 50}, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {2, 50}, Qt::LeftButton, Qt::NoButton);
    // Checked first because a drag that did nothing would also report nothing, and the count of 0
    // would then pass for the wrong reason.
    EXPECT_NE(s.SplitPercent(), 38);   // the drag moved the share
    EXPECT_EQ(reported.count(), 0);
}

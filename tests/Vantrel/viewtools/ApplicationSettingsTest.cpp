// The application settings window through CONFIG and OPTIONS: its rows show the
// view's display settings and the overlay colours, a typed edit applies at once
// or is refused with the old value kept, colours come from the colour window,
// and closing saves the twelve settings that the next start reads back.

#include "WindowFixture.h"

#include "cad/view/CadView.h"
#include "cad/view/Palette.h"
#include "commands/CADSettings.h"
#include "mainwindow/frmColors.h"
#include "registry/SettingsStore.h"
#include "ui/PropertyGrid.h"
#include "viewtools/frmApplicationSettings.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <optional>
#include <string>
#include <vector>

using ParseCommands::runCommand;

class ApplicationSettingsTest : public WindowFixture {
protected:
    cad::CadView& view() { return control().view(); }
    const cad::DisplaySettings& settings() { return view().displaySettings(); }
    void setSettings(const std::function<void(cad::DisplaySettings&)>& change) {
        cad::DisplaySettings s = settings();
        change(s);
        view().setDisplaySettings(s);
    }

    /// CONFIG with script acting in the window.
    void configure(std::function<void(frmApplicationSettings&)> script) {
        whenShown<frmApplicationSettings>([script](frmApplicationSettings& w) {
            w.activateWindow();   // as the user's click would: keys then reach the focused cell
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
            script(w);
        });
        runCommand("CONFIG", "", true);
    }

    static ui::PropertyRow* row(frmApplicationSettings& w, const char* caption) {
        ui::PropertyRow* r = w.PropList->find(caption);
        EXPECT_NE(r, nullptr) << caption;
        return r;
    }
    /// The text a row's value cell shows.
    static std::string shown(frmApplicationSettings& w, const char* caption) {
        const int at = [&] {
            for (int i = 0; i < w.PropList->rowCountTotal(); ++i)
                if (w.PropList->row(i)->caption() == caption) return i;
            return -1;
        }();
        return w.PropList->model()->index(at, 1).data(Qt::DisplayRole).toString().toStdString();
    }
    static QColor swatch(frmApplicationSettings& w, const char* caption) {
        for (int i = 0; i < w.PropList->rowCountTotal(); ++i)
            if (w.PropList->row(i)->caption() == caption)
                return w.PropList->model()->index(i, 1).data(Qt::DecorationRole).value<QColor>();
        return {};
    }

    /// Moves to the row with the keyboard, opens its editor with Enter, types or picks, commits with
    /// commitKey: Tab, which keeps the window open, or Enter, which is its OK as well.
    static void edit(frmApplicationSettings& w, const char* caption, const QString& text,
                     Qt::Key commitKey = Qt::Key_Tab) {
        ui::PropertyGrid* grid = w.PropList;
        grid->setFocus();
        grid->setCurrentRow(grid->row(1));
        while (grid->currentRow()->caption() != caption) {
            const int before = grid->currentIndex().row();
            QTest::keyClick(grid, Qt::Key_Down);
            ASSERT_NE(grid->currentIndex().row(), before) << "no row " << caption;
        }
        QTest::keyClick(grid, Qt::Key_Return);
        ASSERT_TRUE(grid->isEditing());
        QWidget* editor = QApplication::focusWidget();
        ASSERT_EQ(editor, grid->indexWidget(grid->currentIndex()));
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            combo->setCurrentIndex(combo->findText(text));
            QTest::keyClick(combo, commitKey);
        } else {
            auto* line = qobject_cast<QLineEdit*>(editor);
            ASSERT_NE(line, nullptr);
            line->selectAll();
            QTest::keyClick(line, Qt::Key_Backspace);
            QTest::keyClicks(line, text);
            QTest::keyClick(line, commitKey);
        }
        QCoreApplication::processEvents();   // the editor commits from the event loop
        EXPECT_FALSE(grid->isEditing());
    }
};

TEST_F(ApplicationSettingsTest, RowsShowTheLiveValuesInTheDesignsOrder) {
    struct Case {
        int background, penCaps;
        std::string backgroundShown, penCapsShown;
    };
    // Any background but 0 is shown as White, any pen caps but 0 as Flat.
    const Case cases[] = {{0, 0, "Black", "Round"}, {255, 1, "White", "Flat"}, {7, 2, "White", "Flat"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.background);
        setSettings([&](cad::DisplaySettings& s) {
            s.backgroundColor = c.background;
            s.penCaps = c.penCaps;
            s.crossSize = 25;
            s.curveResolution = 720;
            s.reverseWheelMouseZoom = false;
        });
        app.frame_line_color = 2;
        std::vector<std::string> captions, values;
        QString title;
        configure([&](frmApplicationSettings& w) {
            title = w.windowTitle();
            EXPECT_EQ(w.parentWidget(), window.get());
            EXPECT_TRUE(w.windowFlags() & Qt::Tool);
            for (int i = 0; i < w.PropList->rowCountTotal(); ++i) {
                captions.push_back(w.PropList->row(i)->caption().toStdString());
                if (i > 0) values.push_back(shown(w, w.PropList->row(i)->caption().toUtf8().constData()));
            }
            EXPECT_TRUE(w.PropList->row(0)->isHeader());
        });
        EXPECT_EQ(title, "Application Settings");
        EXPECT_EQ(captions, (std::vector<std::string>{
                                "Application Settings", "Background Color", "Cross Size", "Pick Size", "Grip Color",
                                "Grip Size", "Curve Resolution", "Entity Snap Color", "Entity Snap Size", "Pen Caps",
                                "Reverse Wheel Mouse Zoom", "Reference Line Color", "Frame Line Color"}));
        const cad::DisplaySettings& s = settings();
        EXPECT_EQ(values, (std::vector<std::string>{
                              c.backgroundShown, "25", std::to_string(s.pickSize), std::to_string(s.gripColor),
                              std::to_string(s.gripSize), "720", std::to_string(s.entitySnapColor),
                              std::to_string(s.entitySnapSize), c.penCapsShown, "False", "8", "2"}));
        // Looking changes nothing but the odd values, which no edit touched.
        EXPECT_EQ(s.backgroundColor, c.background);
        EXPECT_EQ(s.penCaps, c.penCaps);
    }
}

TEST_F(ApplicationSettingsTest, TypedValuesApplyAtOnceOrAreRefusedWithTheOldValueKept) {
    struct Case {
        const char* row;
        QString typed;
        int cad::DisplaySettings::*field;
        int want;                      ///< the field afterwards
        std::string refusal;           ///< the box's text; empty when the value is taken
    };
    const std::string number = "Please enter a number.";
    const std::string size = "Please enter a number from 1 to 32767.";
    const std::string curve = "Please enter a number from 3 to 100000.";
    using S = cad::DisplaySettings;
    const Case cases[] = {
        {"Cross Size", "40", &S::crossSize, 40, ""},
        {"Cross Size", " 12 ", &S::crossSize, 12, ""},
        {"Cross Size", "", &S::crossSize, 12, number},
        {"Pick Size", "6.5", &S::pickSize, 6, ""},   // halves round to the even neighbour
        {"Pick Size", "7.5", &S::pickSize, 8, ""},
        {"Pick Size", "abc", &S::pickSize, 8, number},
        {"Grip Size", "0", &S::gripSize, 3, size},
        {"Grip Size", "32768", &S::gripSize, 3, size},
        {"Grip Size", "32767", &S::gripSize, 32767, ""},
        {"Entity Snap Size", "-4", &S::entitySnapSize, 5, size},
        {"Entity Snap Size", "1e1", &S::entitySnapSize, 10, ""},
        {"Curve Resolution", "2", &S::curveResolution, 10000, curve},
        {"Curve Resolution", "100001", &S::curveResolution, 10000, curve},
        {"Curve Resolution", "3", &S::curveResolution, 3, ""},
        {"Curve Resolution", "100000", &S::curveResolution, 100000, ""},
        {"Curve Resolution", "1,000", &S::curveResolution, 100000, number},
        {"Pen Caps", "Flat", &S::penCaps, 1, ""},
        {"Pen Caps", "Round", &S::penCaps, 0, ""},
        {"Background Color", "White", &S::backgroundColor, 255, ""},
        {"Background Color", "Black", &S::backgroundColor, 0, ""},
    };
    configure([&](frmApplicationSettings& w) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.row) + " <- '" + c.typed.toStdString() + "'");
            boxes.clear();
            const std::string before = shown(w, c.row);
            edit(w, c.row, c.typed);
            EXPECT_EQ(settings().*c.field, c.want);
            if (c.refusal.empty()) {
                EXPECT_TRUE(boxes.shown().empty());
            } else {
                ASSERT_EQ(boxes.shown().size(), 1u);
                EXPECT_EQ(boxes.shown()[0].text, c.refusal);
                EXPECT_EQ(boxes.shown()[0].title, "Vantrel");
                EXPECT_EQ(shown(w, c.row), before);
            }
        }
        boxes.clear();
        edit(w, "Reverse Wheel Mouse Zoom", "False");
        EXPECT_FALSE(settings().reverseWheelMouseZoom);
        edit(w, "Reverse Wheel Mouse Zoom", "True");
        EXPECT_TRUE(settings().reverseWheelMouseZoom);
        EXPECT_TRUE(boxes.shown().empty());
        EXPECT_TRUE(w.isVisible());
    });
}

// The window has no buttons: Enter in a row's box takes the value and closes it, as OK would;
// a value refused keeps it open for another, as a refused box keeps a dialog.
TEST_F(ApplicationSettingsTest, EnterInARowsBoxIsTheWindowsOK) {
    bool openAfterEnter = true;
    configure([&](frmApplicationSettings& w) {
        edit(w, "Cross Size", "abc", Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_TRUE(w.isVisible()) << "closed by a refused value";
        ASSERT_EQ(boxes.shown().size(), 1u);
        edit(w, "Cross Size", "41", Qt::Key_Return);
        QCoreApplication::processEvents();
        openAfterEnter = w.isVisible();
    });
    EXPECT_FALSE(openAfterEnter);
    EXPECT_EQ(settings().crossSize, 41);
}

TEST_F(ApplicationSettingsTest, WhiteIsWhatTheViewPaints) {
    window->resize(640, 480);
    configure([&](frmApplicationSettings& w) { edit(w, "Background Color", "White"); });
    const QImage image = view().viewport()->grab().toImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixelColor(image.width() / 4, image.height() / 4), QColor(255, 255, 255));
}

TEST_F(ApplicationSettingsTest, ColoursComeFromTheColourWindowAndNoEditorOpens) {
    app.ref_line_color = 8;
    configure([&](frmApplicationSettings& w) {
        // Chosen: the row, its swatch and the application object follow.
        whenShown<frmColors>([](frmColors& picker) {
            EXPECT_EQ(picker.clicked, 8);   // preselected from the row
            picker.ColorBtn(3)->click();
            picker.findChild<QPushButton*>("OkButton")->click();
        });
        w.PropList->editRow(row(w, "Reference Line Color"));
        EXPECT_FALSE(w.PropList->isEditing());
        EXPECT_EQ(app.ref_line_color, 3);
        EXPECT_EQ(shown(w, "Reference Line Color"), "3");
        EXPECT_EQ(swatch(w, "Reference Line Color"), QColor(0, 255, 0));

        // Cancelled, by the key this time: nothing changes.
        const int grip = settings().gripColor;
        whenShown<frmColors>([](frmColors& picker) {
            picker.ColorBtn(200)->click();
            picker.findChild<QPushButton*>("CancelButton")->click();
        });
        ui::PropertyGrid* grid = w.PropList;
        grid->setFocus();
        grid->setCurrentRow(row(w, "Grip Color"));
        QTest::keyClick(grid, Qt::Key_F2);
        EXPECT_FALSE(grid->isEditing());
        EXPECT_EQ(settings().gripColor, grip);
        EXPECT_EQ(shown(w, "Grip Color"), std::to_string(grip));

        whenShown<frmColors>([](frmColors& picker) {
            picker.ColorBtn(1)->click();
            picker.findChild<QPushButton*>("OkButton")->click();
        });
        QTest::keyClick(grid, Qt::Key_Return);
        EXPECT_EQ(settings().gripColor, 1);
        EXPECT_EQ(swatch(w, "Grip Color"), QColor(255, 0, 0));
    });
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(ApplicationSettingsTest, ClosingSavesTheTwelveKeysThatTheNextStartReads) {
    const auto key = [](const char* name) { return keystore::getSetting("Vantrel", "CADSettings", name, "<missing>"); };
    struct Close {
        const char* how;
        void (*close)(frmApplicationSettings&);
    };
    const Close closes[] = {
        {"close box", [](frmApplicationSettings& w) { w.close(); }},
        {"Escape", [](frmApplicationSettings& w) { QTest::keyClick(w.PropList, Qt::Key_Escape); }},
    };
    for (const Close& c : closes) {
        SCOPED_TRACE(c.how);
        keystore::deleteSetting("Vantrel", "CADSettings");
        bool closed = false;
        configure([&](frmApplicationSettings& w) {
            edit(w, "Background Color", "White");
            edit(w, "Cross Size", "44");
            edit(w, "Pick Size", "9");
            edit(w, "Grip Size", "4");
            edit(w, "Curve Resolution", "360");
            edit(w, "Entity Snap Size", "7");
            edit(w, "Pen Caps", "Flat");
            edit(w, "Reverse Wheel Mouse Zoom", "False");
            EXPECT_EQ(key("CrossSize"), "<missing>");   // saved only on closing
            c.close(w);
            closed = !w.isVisible();
        });
        EXPECT_TRUE(closed);
        const std::pair<const char*, const char*> want[] = {
            {"BackgroundColor", "255"}, {"CrossSize", "44"},  {"PickSize", "9"},       {"GripColor", "5"},
            {"GripSize", "4"},          {"CurveResolution", "360"}, {"EntitySnapColor", "2"}, {"EntitySnapSize", "7"},
            {"PenCaps", "1"},           {"ReverseWheelMouseZoom", "False"}, {"RefLineColor", "8"}, {"FrameLineColor", "2"}};
        for (const auto& [name, value] : want) EXPECT_EQ(key(name), value) << name;

        // The next start: the control comes up with its defaults and reads the section.
        view().setDisplaySettings(cad::DisplaySettings{});
        Actions::loadCADSettings();
        const cad::DisplaySettings& s = settings();
        EXPECT_EQ(s.backgroundColor, 255);
        EXPECT_EQ(s.crossSize, 44);
        EXPECT_EQ(s.pickSize, 9);
        EXPECT_EQ(s.gripSize, 4);
        EXPECT_EQ(s.curveResolution, 360);
        EXPECT_EQ(s.entitySnapSize, 7);
        EXPECT_EQ(s.penCaps, 1);
        EXPECT_FALSE(s.reverseWheelMouseZoom);
        view().setDisplaySettings(cad::DisplaySettings{});
    }
}

TEST_F(ApplicationSettingsTest, EscapeInAnEditorOnlyDropsTheEdit) {
    configure([&](frmApplicationSettings& w) {
        ui::PropertyGrid* grid = w.PropList;
        grid->setFocus();
        grid->setCurrentRow(row(w, "Cross Size"));
        QTest::keyClick(grid, Qt::Key_Return);
        auto* line = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(QApplication::focusWidget(), line);
        QTest::keyClicks(line, "99");
        QTest::keyClick(line, Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_FALSE(grid->isEditing());
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(settings().crossSize, cad::DisplaySettings{}.crossSize);
    });
    EXPECT_EQ(keystore::getSetting("Vantrel", "CADSettings", "CrossSize", "<missing>"),
              std::to_string(cad::DisplaySettings{}.crossSize));
}

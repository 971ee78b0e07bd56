// Numbers no airplane has and texts that are no number, as a user meets them: typed into the
// number boxes of the component, design and insert dialogs and the wizard, stored in a design's
// parameters, read from a damaged aircraft file. Each is refused with its reason, naming the box;
// none reaches the error report, and the design stays as it was. Escape and Cancel always leave.

#include "ComponentDialogs.h"
#include "DialogTyping.h"
#include "WithLocale.h"
#include "ProgramSession.h"
#include "SessionScripts.h"

#include "body_dialogs/BodyCommandWords.h"
#include "cad/model/Document.h"
#include "components_window/ComponentCommands.h"
#include "components_window/ComponentEditors.h"
#include "core/settings/UnitSystems.h"
#include "core/text/NumberText.h"
#include "core/units/Ostrand.h"
#include "core_dialogs/EntryNotices.h"
#include "document/DesignCheck.h"
#include "document/DesignParameters.h"
#include "document/XData.h"
#include "document/drawing.h"
#include "fuselage/FuselageClass.h"
#include "gear_cabin/CabinClass.h"
#include "gear_cabin/EquipmentClass.h"
#include "gear_cabin/FuelTankClass.h"
#include "gear_cabin/LandingGearClass.h"
#include "control_surfaces/ControlSurfaceClass.h"
#include "lifting_surfaces/LiftingSurfaceComponent.h"
#include "propulsion/EngineClass.h"
#include "propulsion/PropellerClass.h"
#include "sizing_wizard/AirplaneSizingWizard.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

using session::newDesign;
using session::ProgramSession;
using session::runSession;
using session::componentDialogs;
using session::Dialog;
using session::showPageOf;
using ui::Answer;

namespace {

const char* const kUnholdable[] = {"1e308", "-1e308", "nan", "inf", "1e30"};

/// What one number typed into a box and sent with OK came to.
struct Outcome {
    std::string box;
    std::string value;
    bool windowOpen = false;
    bool focusKept = false;
    std::string message;   // the last box shown after it; empty when none
};

/// Types each unholdable number into each named box of the window and clicks ok, as the user
/// does, then types the box's number back; the outcomes go to out, and the window is then cancelled.
void typeEveryUnholdable(ProgramSession& s, QWidget& window, const std::vector<const char*>& boxes, QPushButton& ok,
                         QPushButton& cancel, std::vector<Outcome>& out) {
    for (const char* name : boxes) {
        auto* box = window.findChild<QLineEdit*>(name);
        if (box) showPageOf(*box);
        // A hidden box never takes the focus: waiting for it would only run out the step's time.
        if (!box || !box->isEnabled() || !box->isVisibleTo(&window)) {
            out.push_back({name, "", false, false, "no such box shown and enabled"});
            continue;
        }
        const QString before = box->text();
        for (const char* value : kUnholdable) {
            const session::TypedOutcome typed = session::typeAndClick(s, *box, value, ok);
            if (!typed.entered) {
                out.push_back({name, value, true, false, "the box took no focus"});
                continue;
            }
            out.push_back({name, value, typed.windowOpen, typed.focusKept, typed.message});
            if (!window.isVisible()) return;   // taken: the design changed, which the caller sees
        }
        // The user puts the number back before trying the next box, so that box's outcome is its own
        // and not this box's refusal again (the dialog's own checks at OK read every box).
        box->selectAll();
        QTest::keyClicks(box, before);
    }
    QTest::mouseClick(&cancel, Qt::LeftButton);
}

/// Every outcome a refusal that names its box's caption and the number typed, with the focus kept.
void expectRefused(const std::vector<Outcome>& outcomes, const char* window) {
    for (const Outcome& o : outcomes) {
        const std::string where = std::string(window) + " " + o.box + " " + o.value;
        EXPECT_TRUE(o.windowOpen) << where << ": taken";
        EXPECT_TRUE(o.focusKept) << where << ": focus left the box";
        EXPECT_NE(o.message.find(": enter a number from "), std::string::npos) << where << ": " << o.message;
        EXPECT_NE(o.message.find("\"" + o.value + "\""), std::string::npos) << where << ": " << o.message;
    }
}

/// The design's stored numbers as they were: each within 1 % (every read-back redraws the
/// outlines under new handles and settles the gross weight anew, by a few parts in 10 000).
void expectSameNumbers(const session::Snapshot& now, const session::Snapshot& start, const char* after) {
    ASSERT_EQ(now.parameters.size(), start.parameters.size()) << after;
    for (std::size_t i = 0; i < now.parameters.size(); ++i) {
        const std::string& a = now.parameters[i];
        const std::string& b = start.parameters[i];
        const std::size_t eq = b.find(" = ");
        ASSERT_EQ(a.substr(0, eq), b.substr(0, eq)) << after;
        // Numbers are stored with a sign position (" 4", "-2.5"); texts and handles without.
        if (eq == std::string::npos || b.size() <= eq + 3 || (b[eq + 3] != ' ' && b[eq + 3] != '-')) continue;
        char* end = nullptr;
        const double was = std::strtod(b.c_str() + eq + 3, &end);
        if (*end != '\0') continue;
        const double is = std::strtod(a.c_str() + eq + 3, nullptr);
        EXPECT_LE(std::abs(is - was), 0.01 * std::abs(was) + 1e-9) << after << ": " << a << " was " << b;
    }
}

/// A saved design's file with one stored value replaced as a damaged file would hold it.
void replaceStoredValue(const std::filesystem::path& file, const std::string& name, const std::string& value) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    std::string content = text.str();
    const std::string key = name + " =";
    const std::size_t at = content.find(key);
    ASSERT_NE(at, std::string::npos) << name;
    // Pairs in a stored line are parted by "^M", the line itself ends with the file's line end.
    const std::size_t end = std::min(content.find("^M", at), content.find_first_of("\r\n", at));
    content.replace(at, end - at, key + " " + value);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
}

/// Texts that hold no number a box can store: below a double's precision, no exponent digits, a
/// hexadecimal number, a name that is no unit, a comma that groups no digits, nothing.
const char* const kNoNumbers[] = {"1e-320", "1e", "0x10", "12abc", "1,5", ""};
/// Texts that are numbers: each is refused by a box whose range or check it fails, else taken as typed.
const char* const kSmallNumbers[] = {"-0", "-5", "0"};

/// Puts the focus into the box, as a click into it does.
bool enter(QWidget& box) {
    QWidget* window = box.window();
    // Off screen, a dialog shown again is still the focus window, yet not active: the window
    // that owns it takes the activation first, so that the dialog's own is a change.
    if (!QApplication::activeWindow() && QGuiApplication::focusWindow() == window->windowHandle() &&
        window->parentWidget())
        window->parentWidget()->window()->activateWindow();
    return QTest::qWaitFor([&box, window] {
        if (!box.hasFocus()) {
            window->activateWindow();
            box.setFocus();
        }
        return box.hasFocus();
    }, 2000);
}

/// Types text over what the box holds, as the user does after selecting it all.
void typeOver(QLineEdit& box, const QString& text) {
    box.selectAll();
    if (text.isEmpty()) QTest::keyClick(&box, Qt::Key_Backspace);
    else QTest::keyClicks(&box, text);
}

/// The dialog made ready, its first number box shown and entered; null, with a failure, where it fails.
QLineEdit* enterFirstBox(const Dialog& dialog, QWidget& w, const std::string& where) {
    if (dialog.prepare) dialog.prepare(w);
    auto* box = w.findChild<QLineEdit*>(dialog.boxes.front());
    if (!box) {
        ADD_FAILURE() << where << ": no box " << dialog.boxes.front();
        return nullptr;
    }
    showPageOf(*box);
    if (!enter(*box)) {
        ADD_FAILURE() << where << ": the box takes no focus";
        return nullptr;
    }
    return box;
}


/// A refusal of text typed into box: shown once (the last of the message boxes since shown), naming
/// the box as its caption does and the text typed, with the focus kept in the box. With ownCheck, a
/// number the range takes may instead be refused by the box's own rule, in a message naming the box.
void expectRefusal(const ProgramSession& s, std::size_t shown, const QLineEdit& box, const std::string& text,
                   const std::string& where, bool ownCheck = false) {
    EXPECT_TRUE(box.hasFocus()) << where << ": focus left the box";
    ASSERT_EQ(s.boxes().size(), shown + 1) << where << ": messages shown";
    const std::string& message = s.boxes().back().text;
    const bool ranged = message.find(": enter a number") != std::string::npos;
    EXPECT_TRUE(ranged || ownCheck) << where << ": " << message;
    if (ranged) {
        EXPECT_NE(message.find(text.empty() ? std::string("the box is empty.") : "\"" + text + "\""), std::string::npos)
            << where << ": " << message;
    }
    // The caption the message gives and the one the user reads beside the box name the same box.
    const auto squeezed = [](std::string text) {
        std::erase(text, ' ');
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    const std::string named = squeezed(ranged ? message.substr(0, message.find(": enter a number")) : message);
    const std::string read = squeezed(boxCaption(box));
    EXPECT_FALSE(named.empty()) << where << ": " << message;
    // A box without a label of its own (a fixed size under its switch) has only its object name to compare.
    if (read != squeezed(box.objectName().toStdString())) {
        EXPECT_TRUE(named.find(read) != std::string::npos || read.find(named) != std::string::npos)
            << where << ": " << message << " / " << boxCaption(box);
    }
}

/// The parameters the design holds now, as a save would write them.
std::vector<std::string> liveParameters(drawing& d) {
    XData x;
    (void)d.saveToFile(x, false);
    return x.entries();
}

/// Cabin cargo, as older designs store it: only then does the fuselage dialog show its cargo row.
void withCabinCargo(drawing& d) {
    if (auto* cabin = dynamic_cast<CabinClass*>(d.Cabin.get())) cabin->weight_cargo = 50.0;
}

}  // namespace

// Every number box of the component dialogs: each of 1e308, -1e308, nan, inf and 1e30 is
// refused at OK with a message naming the box and its range, the focus stays in the box, and
// the design is as it was.
TEST(NumberBoundsSessions, NumbersNoAirplaneHasAreRefusedInEveryComponentDialog) {
    runSession("unholdable numbers in the component dialogs", [](ProgramSession& s) {
        newDesign(s);
        withCabinCargo(*s.design());
        const session::Snapshot start = s.snapshot();
        ASSERT_EQ(componentDialogs(*s.design()).size(), 12u) << "a dialog of the default design is missing";
        for (const Dialog& dialog : componentDialogs(*s.design())) {
            std::vector<Outcome> outcomes;
            s.dialog([&](QWidget& w) {
                if (dialog.prepare) dialog.prepare(w);
                typeEveryUnholdable(s, w, dialog.boxes, *w.findChild<QPushButton*>("OK"),
                                    *w.findChild<QPushButton*>("Cancel"), outcomes);
            });
            s.act(std::string(dialog.name) + " dialog, numbers no airplane has", dialog.open);
            EXPECT_EQ(outcomes.size(), dialog.boxes.size() * std::size(kUnholdable)) << dialog.name;
            expectRefused(outcomes, dialog.name);
            expectSameNumbers(s.snapshot(), start, dialog.name);
        }
    });
}

// Odd texts typed into every number box of the component, design and insert dialogs and sent
// with OK as the user does. A text that is no number is refused; a small number (-0, -5, 0) is
// refused where the box's quantity cannot take it, else stored as typed. A refusal shows one
// message naming the box, keeps the focus in it and leaves every stored value as it was.
TEST(NumberBoundsSessions, OddTextsAreRefusedNamingTheBoxOrStoredAsTyped) {
    runSession("odd texts in the component dialogs", [](ProgramSession& s) {
        const auto freshDesign = [&s] {
            newDesign(s);
            withCabinCargo(*s.design());
            return s.snapshot();
        };
        session::Snapshot start = freshDesign();
        std::vector<const char*> texts(std::begin(kNoNumbers), std::end(kNoNumbers));
        texts.insert(texts.end(), std::begin(kSmallNumbers), std::end(kSmallNumbers));
        const std::size_t dialogCount = componentDialogs(*s.design()).size();
        for (std::size_t d = 0; d < dialogCount; ++d) {
            const std::size_t cells = componentDialogs(*s.design())[d].boxes.size() * texts.size();
            // One opening runs cells until one is taken; the next opening goes on after it.
            for (std::size_t cell = 0; cell < cells;) {
                const Dialog dialog = componentDialogs(*s.design())[d];
                std::optional<std::size_t> taken;
                s.dialog([&](QWidget& w) {
                    if (dialog.prepare) dialog.prepare(w);
                    for (; cell < cells; ++cell) {
                        const char* name = dialog.boxes[cell / texts.size()];
                        const char* text = texts[cell % texts.size()];
                        const std::string where = std::string(dialog.name) + " " + name + " '" + text + "'";
                        auto* box = w.findChild<QLineEdit*>(name);
                        if (box) showPageOf(*box);
                        if (!box || !box->isEnabled() || !box->isVisibleTo(&w) || !enter(*box)) {
                            ADD_FAILURE() << where << ": no such box shown and enabled";
                            continue;
                        }
                        const QString before = box->text();
                        const std::vector<std::string> stored = liveParameters(*s.design());
                        const std::size_t shown = s.boxes().size();
                        typeOver(*box, text);
                        QTest::mouseClick(w.findChild<QPushButton*>("OK"), Qt::LeftButton);
                        if (!w.isVisible()) {
                            EXPECT_EQ(s.boxes().size(), shown) << where << ": taken with a message";
                            taken = cell++;
                            return;
                        }
                        const bool number = std::find(std::begin(kSmallNumbers), std::end(kSmallNumbers),
                                                      std::string_view(text)) != std::end(kSmallNumbers);
                        expectRefusal(s, shown, *box, text, where, number);
                        EXPECT_EQ(liveParameters(*s.design()), stored) << where << ": the refusal changed the design";
                        typeOver(*box, before);   // the next cell's OK reads only its own text
                    }
                    QTest::mouseClick(w.findChild<QPushButton*>("Cancel"), Qt::LeftButton);
                });
                const std::size_t boxesBefore = s.boxes().size();
                s.act(std::string(dialog.name) + " dialog, odd texts", dialog.open);
                // Taken at OK, then taken back whole with the box named: no drawing of the design
                // holds it (a symmetric surface's root beside the centre line).
                const bool takenBack = taken && s.boxes().size() > boxesBefore &&
                                       s.boxes().back().text.starts_with("The change of ") &&
                                       s.boxes().back().text.find(" was taken back: ") != std::string::npos;
                if (!taken || takenBack) {
                    expectSameNumbers(s.snapshot(), start, dialog.name);
                    continue;
                }
                const char* name = dialog.boxes[*taken / texts.size()];
                const char* text = texts[*taken % texts.size()];
                const std::string where = std::string(dialog.name) + " " + name + " '" + text + "'";
                const bool number = std::find(std::begin(kSmallNumbers), std::end(kSmallNumbers),
                                              std::string_view(text)) != std::end(kSmallNumbers);
                // Left empty, the drag area is not given: the design fixes none.
                if (*text == '\0' && std::string_view(name) == "DragArea") {
                    EXPECT_EQ(s.design()->params.DragArea, 0.0) << where << ": a drag area fixed from an empty box";
                    start = freshDesign();
                    continue;
                }
                EXPECT_TRUE(number) << where << ": taken";
                EXPECT_FALSE(dialog.adds) << where << ": a new component made with a number its model cannot use";
                XData stored;
                (void)s.design()->saveToFile(stored, false);
                const std::optional<DesignFault> fault = findDesignFault(stored);
                EXPECT_FALSE(fault) << where << ": " << (fault ? fault->describe("holds") : "");
                if (number && !dialog.adds) {
                    // Opened again, the box shows what was stored.
                    std::string shownAgain;
                    s.dialog([&](QWidget& w) {
                        if (auto* box = w.findChild<QLineEdit*>(name)) shownAgain = box->text().toStdString();
                        QTest::mouseClick(w.findChild<QPushButton*>("Cancel"), Qt::LeftButton);
                    });
                    s.act(where + ", opened again", dialog.open);
                    EXPECT_EQ(Functions::getNumber(shownAgain), Functions::getNumber(text))
                        << where << ": stored as " << shownAgain;
                }
                start = freshDesign();
            }
        }
    });
}

// Design Properties over a design whose targets were never set (stored as 0, as by a design not made
// by the wizard). Boxes left as shown, or retyped as shown, keep "never set" and never block OK; a
// target typed as 0 or below is refused with its range, the design unchanged; a usable one is stored.
TEST(NumberBoundsSessions, DesignTargetsNeverSetStayUnsetAndTypedOnesMustBeUsable) {
    runSession("targets never set in Design Properties", [](ProgramSession& s) {
        newDesign(s);
        DesignParameters& p = s.design()->params;
        p.Range = p.CruiseSpeed = p.MaxROC = p.StallSpeed = p.LimitLoad = 0.0;
        const DesignParameters before = p;
        const std::function<void()> open = [] { components_window::componentEditors().design(); };
        const char* const targets[] = {"Range", "CruiseSpeed", "MaxROC", "StallSpeed", "LimitLoad"};

        // Every target box entered and left as shown, one retyped as it shows, then OK.
        std::size_t shown = s.boxes().size();
        bool closed = false;
        s.dialog([&](QWidget& w) {
            for (const char* name : targets) {
                auto* box = w.findChild<QLineEdit*>(name);
                ASSERT_TRUE(box && enter(*box)) << name;
                if (std::string(name) == "MaxROC") typeOver(*box, box->text());
                QTest::keyClick(box, Qt::Key_Tab);
                EXPECT_FALSE(box->hasFocus()) << name << ": an untouched target kept the focus";
            }
            QTest::mouseClick(w.findChild<QPushButton*>("OK"), Qt::LeftButton);
            closed = !w.isVisible();
        });
        s.act("Design Properties, targets left as shown", open);
        EXPECT_TRUE(closed);
        EXPECT_EQ(s.boxes().size(), shown) << s.boxes().back().text;
        // OK settles the gross weight anew, as it always does; the targets stay never set.
        for (double DesignParameters::*target : {&DesignParameters::Range, &DesignParameters::CruiseSpeed,
                                                 &DesignParameters::MaxROC, &DesignParameters::StallSpeed,
                                                 &DesignParameters::LimitLoad})
            EXPECT_EQ(p.*target, 0.0);
        for (std::string DesignParameters::*unit : {&DesignParameters::RangeUnits, &DesignParameters::CruiseSpeedUnits,
                                                    &DesignParameters::MaxROCUnits, &DesignParameters::StallSpeedUnits})
            EXPECT_EQ(p.*unit, before.*unit);
        const std::vector<std::string> unset = liveParameters(*s.design());

        // Typed targets no sizing or sweep can use.
        s.dialog([&](QWidget& w) {
            for (const char* name : targets) {
                auto* box = w.findChild<QLineEdit*>(name);
                ASSERT_TRUE(box && enter(*box)) << name;
                const QString before = box->text();
                for (const char* text : {"0", "-0", "-5", "0 km"}) {
                    const std::string where = std::string("Design Properties ") + name + " '" + text + "'";
                    if (std::string(name) == "LimitLoad" && std::string(text) == "0 km") continue;
                    shown = s.boxes().size();
                    typeOver(*box, text);
                    QTest::mouseClick(w.findChild<QPushButton*>("OK"), Qt::LeftButton);
                    ASSERT_TRUE(w.isVisible()) << where << ": taken";
                    expectRefusal(s, shown, *box, text, where);
                    EXPECT_EQ(s.boxes().back().text.find("from 0.0 "), std::string::npos)
                        << where << ": " << s.boxes().back().text;
                    EXPECT_EQ(liveParameters(*s.design()), unset) << where << ": the refusal changed the design";
                }
                typeOver(*box, before);
            }
            QTest::mouseClick(w.findChild<QPushButton*>("Cancel"), Qt::LeftButton);
        });
        s.act("Design Properties, unusable targets", open);
        EXPECT_EQ(liveParameters(*s.design()), unset);

        // Usable targets are stored as typed, in the units the labels show.
        s.dialog([&](QWidget& w) {
            for (const char* name : targets) {
                auto* box = w.findChild<QLineEdit*>(name);
                ASSERT_TRUE(box && enter(*box)) << name;
                typeOver(*box, "4.5");
            }
            QTest::mouseClick(w.findChild<QPushButton*>("OK"), Qt::LeftButton);
            EXPECT_FALSE(w.isVisible());
        });
        s.act("Design Properties, usable targets", open);
        EXPECT_NEAR(p.Range, Ostrand::ConvertUnits(4.5, p.RangeUnits, "m"), 1e-9 * p.Range);
        EXPECT_NEAR(p.CruiseSpeed, Ostrand::ConvertUnits(4.5, p.CruiseSpeedUnits, "m/s"), 1e-9 * p.CruiseSpeed);
        EXPECT_NEAR(p.MaxROC, Ostrand::ConvertUnits(4.5, p.MaxROCUnits, "m/s"), 1e-9 * p.MaxROC);
        EXPECT_NEAR(p.StallSpeed, Ostrand::ConvertUnits(4.5, p.StallSpeedUnits, "m/s"), 1e-9 * p.StallSpeed);
        EXPECT_EQ(p.LimitLoad, 4.5);
        XData stored;
        (void)s.design()->saveToFile(stored, false);
        EXPECT_FALSE(findDesignFault(stored));
    });
}

// The wizard and Design Properties bound each box they share by the same quantity: a text typed
// into either box and left with Tab is refused with the same range, in the same unit, for the
// same reason, or taken by both. The wizard once took a range of 5 ft and a climb of 0 that
// Design Properties refused.
TEST(NumberBoundsSessions, TheWizardAndDesignPropertiesShareEachBound) {
    const struct {
        const char* wizard;
        const char* design;
    } shared[] = {{"Range", "Range"},           {"CruiseSpeed", "CruiseSpeed"}, {"MaxROC", "MaxROC"},
                  {"StallSpeed", "StallSpeed"}, {"FixedGWValue", "GrossWeight"}, {"DragArea", "DragArea"}};
    const char* const texts[] = {"0", "-1", "1e-320", "5ft", "0.5", "5", "1e9"};
    // What a text left with Tab comes to: the refusal from its range on, else "taken".
    const auto outcome = [](ProgramSession& s, QLineEdit& box, const char* text) {
        showPageOf(box);
        EXPECT_TRUE(enter(box)) << box.objectName().toStdString();
        const QString before = box.text();
        const std::size_t shown = s.boxes().size();
        typeOver(box, text);
        QTest::keyClick(&box, Qt::Key_Tab);
        std::string said = "taken";
        if (s.boxes().size() > shown) {
            const std::string& message = s.boxes().back().text;
            said = message.substr(std::min(message.find(": enter a number"), message.size()));
        }
        EXPECT_TRUE(enter(box));
        typeOver(box, before);
        QTest::keyClick(&box, Qt::Key_Tab);
        return said;
    };
    std::map<std::string, std::string> wizard, design;
    runSession("the bounds the wizard and Design Properties share", [&](ProgramSession& s) {
        newDesign(s);
        s.answerBox(Answer::No).wizard([&](AirplaneSizingWizard& w) {
            w.FixedGW->setChecked(true);
            for (const auto& pair : shared)
                for (const char* text : texts)
                    wizard[std::string(pair.design) + " '" + text + "'"] =
                        outcome(s, *w.findChild<QLineEdit*>(pair.wizard), text);
            QTest::mouseClick(w.CancelButton, Qt::LeftButton);
        });
        s.run("NEWAIRPLANE");
        s.dialog([&](QWidget& w) {
            w.findChild<QCheckBox*>("FixedDesignGrossWeight")->setChecked(true);
            w.findChild<QCheckBox*>("FixedDragArea")->setChecked(true);
            for (const auto& pair : shared)
                for (const char* text : texts)
                    design[std::string(pair.design) + " '" + text + "'"] =
                        outcome(s, *w.findChild<QLineEdit*>(pair.design), text);
            QTest::mouseClick(w.findChild<QPushButton*>("Cancel"), Qt::LeftButton);
        });
        s.act("Design Properties", [] { components_window::componentEditors().design(); });
    });
    ASSERT_EQ(wizard.size(), std::size(shared) * std::size(texts));
    for (const auto& [box, said] : wizard) {
        EXPECT_EQ(said, design[box]) << box << " in the wizard, then in Design Properties";
        // A target typed in is one the sizing can use: none of them starts at 0.
        if (!box.starts_with("GrossWeight") && !box.starts_with("DragArea")) {
            EXPECT_EQ(said.find("from 0.0 "), std::string::npos) << box << ": " << said;
        }
    }
}

// Under a locale whose decimal separator is the comma, "1,5" typed into a box of each component
// dialog is stored as 1.5 (the box shows it again when reopened), while "1.5", which there is
// neither a decimal nor digits grouped in threes, is refused naming the box.
TEST(NumberBoundsSessions, ACommaLocaleReadsItsOwnDecimalSeparator) {
    const testing_support::WithLocale german("de_DE");
    runSession("a comma locale in the component dialogs", [](ProgramSession& s) {
        newDesign(s);
        const std::map<std::string, const char*> boxOf = {
            {"design", "LimitLoad"},    {"lifting surface", "Span"}, {"control surface", "InboardEdge"},
            {"landing gear", "MainWidth"}, {"engine", "WidthEntry"},  {"propeller", "Diameter"},
            {"equipment", "Weight"},     {"fuel tank", "Chord"},
        };
        for (const Dialog& dialog : componentDialogs(*s.design())) {
            const auto named = boxOf.find(dialog.name);
            if (named == boxOf.end()) continue;
            const char* name = named->second;
            const std::string where = std::string(dialog.name) + " " + name;
            s.dialog([&](QWidget& w) {
                if (dialog.prepare) dialog.prepare(w);
                auto* box = w.findChild<QLineEdit*>(name);
                ASSERT_TRUE(box) << where;
                showPageOf(*box);
                ASSERT_TRUE(enter(*box)) << where;
                const std::vector<std::string> stored = liveParameters(*s.design());
                const std::size_t shown = s.boxes().size();
                typeOver(*box, "1.5");
                QTest::mouseClick(w.findChild<QPushButton*>("OK"), Qt::LeftButton);
                ASSERT_TRUE(w.isVisible()) << where << ": 1.5 taken";
                expectRefusal(s, shown, *box, "1.5", where + " '1.5'");
                EXPECT_NE(s.boxes().back().text.find("\"1.5\" is not a number."), std::string::npos) << where;
                EXPECT_EQ(liveParameters(*s.design()), stored) << where << ": the refusal changed the design";
                typeOver(*box, "1,5");
                QTest::mouseClick(w.findChild<QPushButton*>("OK"), Qt::LeftButton);
                EXPECT_FALSE(w.isVisible()) << where << ": 1,5 refused: "
                                            << (s.boxes().empty() ? std::string() : s.boxes().back().text);
                if (w.isVisible()) QTest::mouseClick(w.findChild<QPushButton*>("Cancel"), Qt::LeftButton);
            });
            s.act(where + ", 1.5 then 1,5", dialog.open);
            std::string shownAgain;
            s.dialog([&](QWidget& w) {
                if (auto* box = w.findChild<QLineEdit*>(name)) shownAgain = box->text().toStdString();
                QTest::mouseClick(w.findChild<QPushButton*>("Cancel"), Qt::LeftButton);
            });
            s.act(where + ", opened again", dialog.open);
            EXPECT_EQ(Functions::getNumber(shownAgain), 1.5) << where << ": shown again as " << shownAgain;
        }
    });
}

// Escape, and a click on Cancel, leave every dialog as Cancel does, even while the box the user
// is in holds a text it refuses; nothing of the dialog is applied.
TEST(NumberBoundsSessions, EscapeAndCancelLeaveEveryDialogWhateverItsBoxHolds) {
    // A session each: a dialog shown anew off screen takes no focus.
    for (const bool escape : {true, false}) {
        runSession(escape ? "Escape in the dialogs" : "Cancel in the dialogs", [escape](ProgramSession& s) {
        newDesign(s);
        withCabinCargo(*s.design());
        const session::Snapshot start = s.snapshot();
        {
            for (const Dialog& dialog : componentDialogs(*s.design())) {
                const std::string where = std::string(dialog.name) + (escape ? ", Escape" : ", Cancel");
                bool left = false;
                s.dialog([&](QWidget& w) {
                    QLineEdit* box = enterFirstBox(dialog, w, where);
                    if (!box) return;
                    typeOver(*box, "1e");
                    if (escape) QTest::keyClick(box, Qt::Key_Escape);
                    else QTest::mouseClick(w.findChild<QPushButton*>("Cancel"), Qt::LeftButton);
                    left = !w.isVisible();
                });
                s.act(where, dialog.open);
                EXPECT_TRUE(left) << where;
                expectSameNumbers(s.snapshot(), start, where.c_str());
            }
        }
        });
    }
}

// Enter presses the button the user tabbed to in every dialog and in the wizard: OK and an
// adding dialog's Cancel each leave their dialog, Finish makes the design; Enter in a wizard's
// box, where no button is the default, presses nothing.
TEST(NumberBoundsSessions, EnterPressesTheFocusedButtonInEveryDialogAndTheWizard) {
    runSession("Enter on a focused button", [](ProgramSession& s) {
        newDesign(s);
        withCabinCargo(*s.design());
        for (const Dialog& dialog : componentDialogs(*s.design())) {
            const char* button = dialog.adds ? "Cancel" : "OK";
            const std::string where = std::string(dialog.name) + ", Enter on " + button;
            bool left = false;
            s.dialog([&](QWidget& w) {
                auto* b = w.findChild<QPushButton*>(button);
                ASSERT_TRUE(b && enter(*b)) << where;
                QTest::keyClick(b, Qt::Key_Return);
                left = !w.isVisible();
            });
            s.act(where, dialog.open);
            EXPECT_TRUE(left) << where;
        }
        bool finishedByBox = false;
        s.answerBox(Answer::No).wizard([&](AirplaneSizingWizard& w) {
            w.AircraftName->setText("Entered");
            ASSERT_TRUE(enter(*w.AircraftName));
            QTest::keyClick(w.AircraftName, Qt::Key_Return);
            finishedByBox = !w.isVisible();
            ASSERT_TRUE(enter(*w.FinishButton));
            QTest::keyClick(w.FinishButton, Qt::Key_Return);
        });
        s.run("NEWAIRPLANE");
        EXPECT_FALSE(finishedByBox);
        EXPECT_EQ(s.design()->params.AircraftName, "Entered");
    });
}

// Enter in a box presses OK where OK is the dialog's default button; in the design, control
// surface, landing gear and fuselage dialogs and in the units dialog no button is, so Enter leaves
// the dialog open and takes nothing typed.
TEST(NumberBoundsSessions, EnterInABoxPressesOKOnlyWhereOKIsTheDefault) {
    const std::set<std::string> noDefault = {"design", "control surface", "landing gear", "fuselage"};
    runSession("Enter in a box", [&](ProgramSession& s) {
        newDesign(s);
        withCabinCargo(*s.design());
        for (const Dialog& dialog : componentDialogs(*s.design())) {
            if (dialog.adds) continue;   // its OK adds a component
            const bool takesEnter = !noDefault.contains(dialog.name);
            const std::string where = std::string(dialog.name) + ", Enter in " + dialog.boxes.front();
            session::Snapshot opened;   // the design as the dialog's opening resynchronised it
            bool left = false;
            s.dialog([&](QWidget& w) {
                QLineEdit* box = enterFirstBox(dialog, w, where);
                if (!box) return;
                opened = s.snapshot();
                if (!takesEnter) typeOver(*box, "7");
                QTest::keyClick(box, Qt::Key_Return);
                left = !w.isVisible();
                if (!left) QTest::mouseClick(w.findChild<QPushButton*>("Cancel"), Qt::LeftButton);
            });
            s.act(where, dialog.open);
            EXPECT_EQ(left, takesEnter) << where;
            if (!takesEnter) expectSameNumbers(s.snapshot(), opened, where.c_str());
        }

        const std::string lengthBefore = UnitSystems::user_length;
        bool left = true;
        s.dialog([&](QWidget& w) {
            auto* system = w.findChild<QComboBox*>("UnitSystem");
            auto* length = w.findChild<QLineEdit*>("LengthEntry");
            ASSERT_TRUE(system && length);
            system->setCurrentIndex(system->findText("Custom"));
            ASSERT_TRUE(enter(*length));
            typeOver(*length, "in");
            QTest::keyClick(length, Qt::Key_Return);
            left = !w.isVisible();
            if (!left) QTest::mouseClick(w.findChild<QPushButton*>("Cancel"), Qt::LeftButton);
        });
        s.run("UNITS");
        EXPECT_FALSE(left) << "Enter in the units dialog's box closed it";
        EXPECT_EQ(UnitSystems::user_length, lengthBefore);
    });
}

// The wizard's boxes as NEWAIRPLANE shows them over a design: each refused at Finish, and the
// open design is kept when the wizard is cancelled.
TEST(NumberBoundsSessions, NumbersNoAirplaneHasAreRefusedInTheWizard) {
    runSession("unholdable numbers in the wizard", [](ProgramSession& s) {
        newDesign(s);
        const session::Snapshot start = s.snapshot();
        const drawing* design = s.design();
        std::vector<Outcome> outcomes;
        const std::vector<const char*> boxes = {"NumberPassengers", "PassengerWeight", "Cargo", "Range", "CruiseSpeed",
                                                "MaxROC", "StallSpeed", "FixedGWValue", "FixedWingAreaValue",
                                                "FixedWingSpanValue", "FixedFusLengthValue", "Clmax", "DragArea"};
        s.answerBox(Answer::No).wizard([&](AirplaneSizingWizard& w) {
            for (QCheckBox* fixed : {w.FixedGW, w.FixedWingArea, w.FixedWingSpan, w.FixedFusLength}) fixed->setChecked(true);
            typeEveryUnholdable(s, w, boxes, *w.FinishButton, *w.CancelButton, outcomes);
        });
        s.run("NEWAIRPLANE");
        EXPECT_EQ(outcomes.size(), boxes.size() * std::size(kUnholdable));
        expectRefused(outcomes, "wizard");
        EXPECT_EQ(s.design(), design);
        expectSameNumbers(s.snapshot(), start, "wizard");
    });
}

// The wizard's boxes, each left with Tab after an odd text: refused with one message naming
// the box and the focus kept, or taken as typed; the lift coefficient, drag area and ticked sizes left empty
// are not given, and let the focus go. Escape, and Cancel while a box holds a text it
// refuses, leave the wizard with the open design kept.
TEST(NumberBoundsSessions, OddTextsInTheWizardAreRefusedNamingTheBoxOrTakenAsTyped) {
    runSession("odd texts in the wizard", [](ProgramSession& s) {
        newDesign(s);
        const session::Snapshot start = s.snapshot();
        const drawing* design = s.design();
        const std::vector<const char*> boxes = {"NumberPassengers", "PassengerWeight", "Cargo", "Range", "CruiseSpeed",
                                                "MaxROC", "StallSpeed", "FixedGWValue", "FixedWingAreaValue",
                                                "FixedWingSpanValue", "FixedFusLengthValue", "Clmax", "DragArea"};
        bool left = false;
        s.answerBox(Answer::No).wizard([&](AirplaneSizingWizard& w) {
            for (QCheckBox* fixed : {w.FixedGW, w.FixedWingArea, w.FixedWingSpan, w.FixedFusLength}) fixed->setChecked(true);
            for (const char* name : boxes) {
                auto* box = w.findChild<QLineEdit*>(name);
                ASSERT_TRUE(box) << name;
                showPageOf(*box);
                ASSERT_TRUE(enter(*box)) << name;
                const QString before = box->text();
                std::vector<const char*> texts(std::begin(kNoNumbers), std::end(kNoNumbers));
                texts.insert(texts.end(), std::begin(kSmallNumbers), std::end(kSmallNumbers));
                for (const char* text : texts) {
                    const std::string where = std::string("wizard ") + name + " '" + text + "'";
                    ASSERT_TRUE(enter(*box)) << where;
                    const std::size_t shown = s.boxes().size();
                    typeOver(*box, text);
                    QTest::keyClick(box, Qt::Key_Tab);
                    const bool noNumber = std::find(std::begin(kNoNumbers), std::end(kNoNumbers), std::string_view(text)) !=
                                          std::end(kNoNumbers);
                    // Left empty, these are not given: Finish works the lift coefficient and drag
                    // area out itself, and asks for a ticked size's number.
                    const bool tickedSize = box == w.FixedGWValue || box == w.FixedWingAreaValue ||
                                            box == w.FixedWingSpanValue || box == w.FixedFusLengthValue;
                    const bool notGiven = *text == '\0' && (box == w.Clmax || box == w.DragArea || tickedSize);
                    if (notGiven) {
                        EXPECT_FALSE(box->hasFocus()) << where << ": an empty box that means not given kept the focus";
                        EXPECT_EQ(s.boxes().size(), shown) << where << ": refused";
                    } else if (box->hasFocus() || noNumber) {
                        expectRefusal(s, shown, *box, text, where);
                    } else {
                        EXPECT_EQ(s.boxes().size(), shown) << where << ": taken with a message";
                        // A box that tidies its text shows the number formatted, one that does not as typed.
                        EXPECT_EQ(Functions::getNumber(box->text().toStdString()), Functions::getNumber(text))
                            << where << ": not taken as typed: " << box->text().toStdString();
                    }
                }
                ASSERT_TRUE(enter(*box)) << name;
                typeOver(*box, before);
                QTest::keyClick(box, Qt::Key_Tab);
            }
            // Cancel leaves whatever the box holds.
            ASSERT_TRUE(enter(*w.Range));
            typeOver(*w.Range, "1e");
            QTest::mouseClick(w.CancelButton, Qt::LeftButton);
            left = !w.isVisible();
        });
        s.run("NEWAIRPLANE");
        EXPECT_TRUE(left);
        EXPECT_EQ(s.design(), design);
        EXPECT_EQ(s.snapshot(), start) << s.snapshot().differenceFrom(start);

        // Escape in a box holding a refused text cancels too.
        left = false;
        s.answerBox(Answer::No).wizard([&](AirplaneSizingWizard& w) {
            ASSERT_TRUE(enter(*w.NumberPassengers));
            typeOver(*w.NumberPassengers, "12abc");
            QTest::keyClick(w.NumberPassengers, Qt::Key_Escape);
            left = !w.isVisible();
        });
        s.run("NEWAIRPLANE");
        EXPECT_TRUE(left);
        EXPECT_EQ(s.design(), design);
        EXPECT_EQ(s.snapshot(), start) << s.snapshot().differenceFrom(start);
    });
}

// A design whose file stores a number no airplane has (as a recovery copy of a design that took
// one stored it) is refused on opening, naming the component; the drawing open before stays.
TEST(NumberBoundsSessions, ADesignStoringANumberNoAirplaneHasIsRefusedNamingTheComponent) {
    const struct {
        const char* name;
        const char* value;
        const char* component;
    } cases[] = {
        {"Wing1.semiSpan0", "inf", "lifting surface 1"},
        {"Wing1.semiSpan0", "1E+160", "lifting surface 1"},
        {"FuelTank1.fuelVolume", "inf", "fuel tank 1"},
        {"LandingGear.track", "-nan", "the landing gear"},
    };
    for (const auto& c : cases) {
        runSession(c.name, [&](ProgramSession& s) {
            newDesign(s);
            const auto file = s.folder() / "damaged.dxf";
            s.chooseFile(file).run("SAVEAS");
            replaceStoredValue(file, c.name, c.value);
            s.answerBox(Answer::No).run("NEW");
            s.chooseFile(file).run("OPEN");
            EXPECT_FALSE(s.design()) << c.name;
            ASSERT_FALSE(s.boxes().empty());
            const ui::MessageBoxRequest& refusal = s.boxes().back();
            EXPECT_EQ(refusal.title, "Vantrel File Open Error");
            EXPECT_NE(refusal.text.find(std::string("The drawing of ") + c.component + " is damaged"), std::string::npos)
                << refusal.text;
            EXPECT_NE(refusal.text.find(std::string(c.name) + " = " + c.value), std::string::npos) << refusal.text;
        });
    }
}

// An aircraft file whose version word was changed (a version-7 record read as version 6):
// IMPORTACF refuses it once, saying what the file holds, and the design open before stays as
// it was, with its undo steps; the words after it say nothing more.
TEST(NumberBoundsSessions, ADamagedAircraftFileIsRefusedAndTheOpenDesignKept) {
    runSession("IMPORTACF of a record with a changed version word", [](ProgramSession& s) {
        newDesign(s);
        s.run("TOPVIEW");
        const session::Snapshot start = s.snapshot();
        const drawing* design = s.design();
        const bool undo = s.document().canUndo();
        const auto damaged = s.folder() / "v7-record-with-version-600.acf";
        std::filesystem::copy_file(std::filesystem::path(SESSION_FILES) / damaged.filename(), damaged);
        s.answerBox(Answer::No).chooseFile(damaged).run("IMPORTACF");
        const std::size_t boxes = s.boxes().size();   // the save question, then the refusal
        ASSERT_FALSE(s.boxes().empty());
        EXPECT_EQ(s.boxes().back().title, "X-Plane File Import Error");
        EXPECT_TRUE(s.boxes().back().text.starts_with("The file could not be read as an X-Plane aircraft file: "))
            << s.boxes().back().text;
        EXPECT_NE(s.boxes().back().text.find("enough for a whole version 7 record"), std::string::npos)
            << s.boxes().back().text;
        EXPECT_EQ(s.design(), design);
        EXPECT_EQ(s.snapshot(), start) << s.snapshot().differenceFrom(start);
        EXPECT_EQ(s.document().canUndo(), undo);
        ASSERT_GE(boxes, 2u);
        EXPECT_EQ(s.boxes()[boxes - 2].title, "Save existing file?");
        for (const char* word : {"UPDATEVIEW", "SIDEVIEW", "FRONTVIEW", "DESIGNSUMMARY"}) s.run(word);
        EXPECT_EQ(s.boxes().size(), boxes) << s.boxes().back().text;
    });
}

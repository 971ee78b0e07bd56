// Under a locale whose decimal mark is the comma the program shows "2,5" and points as
// "(17,95 ; 0,5645)": the command line reads what it shows, as the dialogs and the pane do.

#include "ProgramSession.h"
#include "SessionScripts.h"

#include "WithLocale.h"
#include "cad/model/Document.h"
#include "commands/frmCommand.h"
#include "core/numerics/Point3.h"
#include "core/text/PropertyTexts.h"
#include "document/AppClass.h"

#include <gtest/gtest.h>

#include <string>

using session::ProgramSession;
using session::runSession;

namespace {

std::string history() { return theApp->fCommandForm->history().toStdString(); }

const cad::Entity& lastEntity(ProgramSession& s) {
    const auto entities = s.document().modelSpace().entities();
    if (entities.empty()) s.fail("the drawing holds no entity");
    return *entities.back();
}

void expectPoint(const cad::Point& got, const cad::Point& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-9) << what;
    EXPECT_NEAR(got.y, want.y, 1e-9) << what;
}

}  // namespace

// "2,5" at CIRCLE's radius is two and a half (it was the point (2, 5): a radius of 3.04 from the
// centre, without a word); the point the pane shows, and the one IDPOINT writes, typed back are
// those points; "2.5", which the program never shows there, is refused, and the next answer taken.
TEST(DecimalCommaSessions, TheCommandLineReadsNumbersAndPointsAsTheProgramShowsThem) {
    const testing_support::WithLocale german("de_DE");
    runSession("decimal commas at the command line", [](ProgramSession& s) {
        session::newDesign(s);
        s.type("1,5;2").type("2,5").run("CIRCLE");
        const auto* circle = lastEntity(s).as<cad::CircleData>();
        ASSERT_TRUE(circle) << history();
        expectPoint(circle->center, {1.5, 2, 0}, "the circle's centre");
        EXPECT_DOUBLE_EQ(circle->radius, 2.5);

        const std::string shown = Functions::FormatPoint(Point3{17.95, 0.5645, 0.0});
        ASSERT_EQ(shown, "(17,95 ; 0,5645)");
        s.type(shown).type("@2,5<90").type("").run("LINE");
        const auto* line = lastEntity(s).as<cad::LineData>();
        ASSERT_TRUE(line) << history();
        expectPoint(line->start, {17.95, 0.5645, 0}, "the line typed as the pane shows points");
        expectPoint(line->end, {17.95, 3.0645, 0}, "its end 2,5 further at 90 degrees");

        theApp->fCommandForm->ClearHistory();
        s.type(shown).run("IDPOINT");
        const std::string said = history();
        const std::string label = "Point Coordinates = ";
        const auto at = said.find(label);
        ASSERT_NE(at, std::string::npos) << said;
        const std::string written = said.substr(at + label.size(), said.find('\r', at) - at - label.size());
        s.type(written).type("@1;0").type("").run("LINE");
        line = lastEntity(s).as<cad::LineData>();
        ASSERT_TRUE(line) << history();
        expectPoint(line->start, {17.95, 0.5645, 0}, "the line from IDPOINT's " + written);

        theApp->fCommandForm->ClearHistory();
        s.type("0;0").type("2.5").type("3").run("CIRCLE");
        EXPECT_NE(history().find("Invalid parameters"), std::string::npos) << history();
        circle = lastEntity(s).as<cad::CircleData>();
        ASSERT_TRUE(circle) << history();
        EXPECT_DOUBLE_EQ(circle->radius, 3.0);
    });
}

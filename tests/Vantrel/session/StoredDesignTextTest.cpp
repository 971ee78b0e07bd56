// The text a design is stored as is what every earlier save of this program wrote, byte for
// byte: files in users' hands are read by it, and the check after each step compares stored
// forms. A design of every kind of component, with numbers and names that take each path of the
// writing (tiny and large numbers, separators in a name, a name longer than a stored string), is
// saved and its parameter block compared with the text kept beside this test.

#include "FileContents.h"
#include "ProgramSession.h"
#include "SessionScripts.h"

#include "bodies/IBodyComponent.h"
#include "bodies/clsBody.h"
#include "cad/dxf/DxfFormat.h"
#include "cad/model/Document.h"
#include "cad/model/Entity.h"
#include "document/XData.h"
#include "document/drawing.h"
#include "gear_cabin/EquipmentClass.h"
#include "sizing_wizard/AirplaneSizingWizard.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>

#include <filesystem>
#include <string>
#include <variant>

using session::ProgramSession;
using session::runSession;

namespace {

const auto clickOK = [](QWidget& w) { w.findChild<QPushButton*>("OK")->click(); };

/// The twin grown through the insert dialogs, then given numbers and names no dialog gives.
void growVariedDesign(ProgramSession& s) {
    s.wizard([](AirplaneSizingWizard& w) {
         w.EngineConfiguration->setCurrentText("Side-by-Side Twin - Tractor");
         ProgramSession::finishWithDefaults(w);
     }).run("NEWAIRPLANE");
    s.run("TOPVIEW");
    const double scale = s.design()->drawing_scale;
    const cad::Bounds outline = s.document().extents();
    const auto at = [&](int row, int i) { return cad::Point{i * 2.0 * scale, outline.max.y + row * 3.0 * scale, 0}; };
    for (int i = 0; i < 2; ++i) s.dialog(clickOK).click(at(0, i)).run("INSERTWING");
    for (int i = 0; i < 2; ++i) s.dialog(clickOK).click(at(1, i)).run("INSERTENGINE");
    s.dialog(clickOK).click(at(2, 0)).run("INSERTBOOM");
    for (int i = 0; i < 5; ++i) s.dialog(clickOK).click(at(3, i)).run("INSERTEQUIPMENT");
    const clsBody& fuselage = dynamic_cast<IBodyComponent&>(*s.design()->Fuselage).getBody();
    for (int i = 1; i < 4; ++i)
        s.click({(fuselage.ref_point.x + fuselage.Length * 0.2 * i) * scale, 0, 0}).run("INSERTFRAME");

    drawing& d = *s.design();
    d.params.DesignDate = "15 Dec 2026";   // the wizard's is today's
    d.params.Designer = " blanks around ";
    const struct {
        std::string name;
        double weight, cgOffset;
    } items[] = {
        {"radio ^M and ^~ kept", 1.0e-7, -0.0254},
        {"line\rbreak", 12345.6789012345, 1.0 / 3.0},
        {std::string(300, 'x'), 0.1 + 0.2, -1.0e-12},
        {"^", 7.0, 2.5e-5},
        {"plain", 4.99999999999999, 99.999999999},
    };
    std::size_t i = 0;
    for (const auto& item : items) {
        auto& e = dynamic_cast<EquipmentClass&>(*d.equipment.at(i++));
        e.Name = item.name;
        e.Weight = item.weight;
        e.cg_offset = item.cgOffset;
    }
}

/// The parameter block's strings, one a line with each entry on its own line: a stored string
/// separates its entries by CR, which no entry holds unescaped.
std::string blockText(const std::filesystem::path& file) {
    cad::Document doc;
    cad::dxf::DxfFormat().read(file, doc);
    std::string text;
    const cad::Block* block = doc.findBlock(XData::blockName);
    if (!block) return text;
    for (const cad::Entity* carrier : block->entities())
        for (const cad::ExtendedDataItem& item : carrier->xdata().items(XData::applicationName))
            if (const auto* s = std::get_if<std::string>(&item.value)) {
                for (const char c : *s) text += c == '\r' ? '\n' : c;
                text += "--\n";
            }
    return text;
}

}  // namespace

TEST(StoredDesignText, AVariedDesignIsStoredAsEverySaveBeforeStoredItAndReadsBackTheSame) {
    // before the session points the temporary folder at its own, removed as it ends
    const std::filesystem::path written = std::filesystem::temp_directory_path() / "stored_design.txt";
    runSession("a varied design saved and opened", [&](ProgramSession& s) {
        growVariedDesign(s);
        const std::filesystem::path file = s.folder() / "varied.dxf";
        s.chooseFile(file).run("SAVEAS");
        const std::vector<std::string> stored = s.design()->storedForm().entries();
        const std::string text = blockText(file);
        const std::filesystem::path golden = std::filesystem::path(SESSION_FILES) / "stored_design.txt";
        if (text != testing_support::readFile(golden)) {
            testing_support::writeFile(written, text);
            ADD_FAILURE() << "the stored text differs from " << golden << "; as written now: " << written;
        }
        s.run("NEW");
        s.chooseFile(file).run("OPEN");
        EXPECT_EQ(s.design()->storedForm().entries(), stored);
    });
}

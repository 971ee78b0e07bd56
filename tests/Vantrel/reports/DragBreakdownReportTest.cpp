// The drag breakdown of the sized default design: every cell against its
// component's getter at the cruise condition at sea level, and the shares summed.
#include "DesignReportFixture.h"
#include "analysis/AeroSums.h"
#include "analysis/Performance.h"
#include "document/FlightCondition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

using report_test::Page;
using report_test::Row;
using Texts = std::vector<std::string>;

namespace {

// The default design is sized, its drag report is run as a user would run it, and the table read
// back from the page is compared with values computed afresh from the same design. dragTable turns
// the flat rows into sections keyed by their title, and the tests then look cells up by section
// and label. Expected numbers pass through the report's own formatter, so they are compared as
// shown text. The first test covers the build-up from components, the second a drag area set by
// hand, which changes the airplane's total but not the components' own coefficients.
const std::string title = "Drag Breakdown Report";

/// The rows of the drag table by section title, each row's cells as texts.
struct DragTable {
    Texts header;
    Texts titles;
    std::map<std::string, std::vector<Texts>> rows;
    std::vector<std::size_t> widths;

    // Looks in the second cell, since the first is blank in rows below a section title, and
    // returns the first match. An unknown label gives an empty list, which the nacelle check uses
    // to show that a row is absent. An unknown section throws from at().
    Texts row(const std::string& section, const std::string& label) const {
        for (const Texts& r : rows.at(section))
            if (r.size() > 1 && r[1] == label) return r;
        return {};
    }
};

// Splits the table by row width: a row with a single cell opens a section, and every wider row
// belongs to the section opened last. The titles are also kept in a list, because the map sorts
// its keys and loses the page order. Widths are noted for all rows but the header.
DragTable dragTable(const Page& page) {
    DragTable t;
    const report_test::Block* table = nullptr;
    for (const report_test::Block& b : page.blocks)
        if (b.kind == "table") table = &b;   // the last: the design table comes first
    // A plain expectation, because gtest's fatal assertions need a function returning void. The
    // return below then hands back an empty table.
    EXPECT_NE(table, nullptr);
    if (!table || table->rows.empty()) return t;
    for (const report_test::Cell& c : table->rows[0]) {
        EXPECT_EQ(c.tag, "th");
        t.header.push_back(c.text);
    }
    for (std::size_t i = 1; i < table->rows.size(); ++i) {
        Texts cells;
        for (const report_test::Cell& c : table->rows[i]) cells.push_back(c.text);
        t.widths.push_back(cells.size());
        // Files the row under the latest title, so a title row must come before the first row of
        // values.
        if (cells.size() == 1) t.titles.push_back(cells[0]);
        else t.rows[t.titles.back()].push_back(cells);
    }
    return t;
}

/// A number as the report writes it, grouping commas and the unit or percent sign left out.
double number(std::string text) {
    std::erase(text, ',');
    return std::stod(text);
}

std::string n(double v) { return Macros::formatNumber(v); }

}  // namespace

TEST_F(DesignReport, DragBreakdownOfTheSizedDefaultDesign) {
    sizedDefaultDesign();
    ASSERT_FALSE(d->nacelles.empty() && d->wings.empty());
    d->runDragBreakdownReport();
    const Page page = shownPage(title);
    const DragTable t = dragTable(page);
    EXPECT_EQ(t.header, (Texts{"Component", "", "", "", "Cd", "Percent Total"}));
    // A title has 1 cell, a single value 3, a value with a second one beside it 4, and the rows
    // that fill the Cd and percent columns 6.
    for (std::size_t w : t.widths) EXPECT_TRUE(w == 1 || w == 3 || w == 4 || w == 6) << w << " cells";

    // The condition the report was written at, taken again.
    const FlightCondition fc = analysis::calcCruiseFC(*d, 0.0);
    const double S_ref = analysis::refArea(*d);
    const double Cd = analysis::calcCd(*d, fc);
    // Fixes the order of the sections: surfaces as stored in the design, nacelles counted from 1,
    // then the fuselage, the gear and the total.
    Texts titles;
    for (const auto& ls : d->wings) titles.push_back(ls->surfaceName());
    for (std::size_t i = 1; i <= d->nacelles.size(); ++i) titles.push_back("Nacelle #" + std::to_string(i));
    for (const char* s : {"Fuselage", "Landing Gear", "TOTAL Airplane Drag"}) titles.push_back(s);
    EXPECT_EQ(t.titles, titles);

    // A component's coefficient refers to its own area, so it is scaled by S / S_ref before it can
    // be added to others. With cd 0.01 on 2 m^2 and a design area of 10 m^2 the contribution is
    // 0.002, which is 5 % of an airplane Cd of 0.04.
    const auto share = [&](double cd, double S) {
        return Texts{"", "Total Drag Coeff", "", "", n(cd * S / S_ref), n(100.0 * cd / Cd * S / S_ref) + " %"};
    };
    for (const auto& ls : d->wings) {
        const std::string name = ls->surfaceName();
        EXPECT_EQ(t.row(name, "Component Lift Coeff"), (Texts{"", "Component Lift Coeff", n(ls->Cl(fc))}));
        EXPECT_EQ(t.row(name, "Component Induced Drag Coeff")[2], n(ls->Cdi(fc)));
        EXPECT_EQ(t.row(name, "Component Profile Drag Coeff")[2], n(ls->Cdp(fc)));
        EXPECT_EQ(t.row(name, "Component Drag Coeff")[2], n(ls->Cd(fc)));
        EXPECT_EQ(t.row(name, "Component Ref Area"),
                  (Texts{"", "Component Ref Area", n(ls->referenceArea()) + " m^2",
                         n(ls->referenceArea() / (0.3048 * 0.3048)) + " ft^2"}));
        EXPECT_EQ(t.row(name, "Design Ref Area")[2], n(S_ref) + " m^2");
        EXPECT_EQ(t.row(name, "Total Drag Coeff"), share(ls->Cd(fc), ls->referenceArea()));
    }
    const FuselageClass& fus = fuselage();
    const std::string F = "Fuselage";
    // Compared as a whole list with the labels found, so a row added, dropped or moved in the
    // fuselage section fails even if its value is not checked below.
    const Texts labels = {"Cutoff Reynolds Number", "Fuselage Reference Length", "Cruise Reynolds Number",
                          "Fuselage Form Factor", "Skin Friction Coeff", "Wetted Area", "Skin Friction Drag Coeff",
                          "Base Drag Area", "Base Drag Coeff", "Leaks and Proturberance Drag Coeff",
                          "Cooling Drag Coeff", "Fuselage Lift Coefficient", "Fuselage Induced Drag",
                          "Component Drag Coeff", "Component Ref Area", "Design Ref Area", "Total Drag Coeff"};
    Texts shown;
    for (const Texts& r : t.rows.at(F)) shown.push_back(r[1]);
    EXPECT_EQ(shown, labels);
    EXPECT_EQ(t.row(F, "Cutoff Reynolds Number")[2], n(fus.cutoffRe()));
    EXPECT_EQ(t.row(F, "Fuselage Reference Length"),
              (Texts{"", "Fuselage Reference Length", n(fus.Length()) + " m", n(fus.Length() / 0.3048) + " ft"}));
    EXPECT_EQ(t.row(F, "Cruise Reynolds Number")[2], n(fc.reynoldsNumber(fus.Length())));
    EXPECT_EQ(t.row(F, "Fuselage Form Factor")[2], n(fus.FF()));
    EXPECT_EQ(t.row(F, "Skin Friction Coeff")[2], n(fus.cf(fc)));
    EXPECT_EQ(t.row(F, "Wetted Area")[2], n(fus.wetted_area()) + " m^2");
    EXPECT_EQ(t.row(F, "Skin Friction Drag Coeff")[2], n(fus.Cdf(fc)));
    EXPECT_EQ(t.row(F, "Base Drag Area")[2], n(fus.BaseArea()) + " m^2");
    EXPECT_EQ(t.row(F, "Base Drag Coeff")[2], n(fus.Cdbase(fc)));
    EXPECT_EQ(t.row(F, "Leaks and Proturberance Drag Coeff")[2], n(fus.Cdlnp(fc)));
    EXPECT_EQ(t.row(F, "Cooling Drag Coeff")[2], n(fus.Cdcooling(fc)));
    EXPECT_EQ(t.row(F, "Fuselage Lift Coefficient")[2], n(fus.Cl(fc)));
    EXPECT_EQ(t.row(F, "Fuselage Induced Drag")[2], n(fus.Cdi(fc)));
    EXPECT_EQ(t.row(F, "Component Drag Coeff")[2], n(fus.Cd(fc)));
    EXPECT_EQ(t.row(F, "Total Drag Coeff"), share(fus.Cd(fc), fus.refArea()));
    for (std::size_t i = 0; i < d->nacelles.size(); ++i) {
        const NacelleClass& nac = nacelle(i);
        const std::string N = "Nacelle #" + std::to_string(i + 1);
        EXPECT_EQ(t.row(N, "Nacelle Form Factor")[2], n(nac.FF()));
        EXPECT_EQ(t.row(N, "Component Drag Coeff")[2], n(nac.Cd(fc)));
        // Nacelles must not carry the row with the fuselage's name for the reference length; the
        // empty list means that no such label was found.
        EXPECT_EQ(t.row(N, "Fuselage Reference Length"), Texts{});
        EXPECT_EQ(t.row(N, "Total Drag Coeff"), share(nac.Cd(fc), nac.refArea()));
    }
    EXPECT_EQ(t.row("Landing Gear", "Component Drag Coeff")[2], n(d->landing_gear->Cd(fc)));
    EXPECT_EQ(t.row("Landing Gear", "Total Drag Coeff"), share(d->landing_gear->Cd(fc), d->landing_gear->refArea()));

    const std::string T = "TOTAL Airplane Drag";
    const double Cdp = analysis::calcCdp(*d, fc), Cdi = analysis::calcCdi(*d, fc);
    // The equivalent area is the parasite coefficient times the design's reference area, the flat
    // measure that a user's own drag area replaces in the next test.
    EXPECT_EQ(t.row(T, "Equiv Parasite Drag Area")[2], n(Cdp * S_ref) + " m^2");
    EXPECT_EQ(t.row(T, "Parasite Drag Coeff"), (Texts{"", "Parasite Drag Coeff", n(Cdp), n(Cdp)}));
    EXPECT_EQ(t.row(T, "Induced Drag Coeff"), (Texts{"", "Induced Drag Coeff", n(Cdi), n(Cdi)}));
    EXPECT_EQ(t.row(T, "Aircraft Drag Coeff"), (Texts{"", "Aircraft Drag Coeff", "", "", n(Cd), "100. %"}));

    // Without a drag area the components make up the airplane: the shares add to 100 %
    // and the contributions to its Cd, within the rounding of the shown numbers.
    double percent = 0.0, contribution = 0.0;
    int shares = 0;
    for (const auto& [section, rows] : t.rows) {
        // The total is not a component, and counting it would spoil the sum.
        if (section == T) continue;
        const Texts r = t.row(section, "Total Drag Coeff");
        contribution += number(r[4]);
        // Cuts off the blank and the percent sign before parsing.
        percent += number(r[5].substr(0, r[5].size() - 2));
        ++shares;
    }
    // The tolerance grows with the number of terms, as each shown number may be off by half its
    // last digit: 0.005 for a percentage with two decimals, 5e-6 for a contribution such as
    // 0.01234. Eight sections would allow 0.04 and 4e-5.
    EXPECT_NEAR(percent, 100.0, 0.005 * shares);
    EXPECT_NEAR(contribution, Cd, 5e-6 * shares);
}

// A drag area given by the user makes the airplane's Cd; the build-up is still shown.
TEST_F(DesignReport, DragBreakdownWithADragArea) {
    sizedDefaultDesign();
    // Set after sizing and before the report runs, so the layout is that of the first test and
    // only the drag sum changes.
    d->params.DragArea = 0.5;
    d->runDragBreakdownReport();
    const DragTable t = dragTable(shownPage(title));
    const FlightCondition fc = analysis::calcCruiseFC(*d, 0.0);
    const double Cd = analysis::calcCd(*d, fc);
    // The given area takes the place of the whole parasite part: 0.5 m^2 over the reference area,
    // plus the induced drag. On 10 m^2 that would be 0.05 plus Cdi.
    EXPECT_DOUBLE_EQ(Cd, analysis::calcCdi(*d, fc) + 0.5 / analysis::refArea(*d));
    EXPECT_EQ(t.row("TOTAL Airplane Drag", "Aircraft Drag Coeff")[4], n(Cd));
    // The component keeps its own Cd, but its share is now taken of the Cd made from the drag
    // area. The shares therefore need not add to 100 %, and no sum is checked here.
    EXPECT_EQ(t.row("Fuselage", "Total Drag Coeff")[5],
              n(100.0 * fuselage().Cd(fc) / Cd * fuselage().refArea() / analysis::refArea(*d)) + " %");
}

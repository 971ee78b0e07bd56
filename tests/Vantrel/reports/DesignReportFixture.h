#pragma once
// Designs made by the program's own component makers and sizing, whose reports
// go to a private folder below a temporary TMPDIR and to a recorder instead of
// the desktop.

#include "LayoutFixture.h"
#include "ReadPage.h"
#include "TempFolder.h"
#include "WithEnvironmentVariable.h"
#include "analysis/InstallAnalysis.h"
#include "core/settings/UnitSystems.h"
#include "core/text/NumberText.h"
#include "core/text/ProgramServices.h"
#include "document/DrawingExtensions.h"
#include "reports/InstallReports.h"
#include "reports/ReportClass.h"

#include <QUrl>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class DesignReport : public sizing_test::LayoutFixture {
protected:
    void SetUp() override {
        installAnalysis();
        installReports();
        UnitSystems::SetBritishUnits();
        LayoutFixture::SetUp();
        previous_opener = Macros::setDocumentOpener([this](const QUrl& url) {
            opened.push_back(url.toLocalFile().toStdString());
            return true;
        });
    }
    void TearDown() override {
        Macros::setDocumentOpener(previous_opener);
        drawingExtensions() = m_extensions;
        LayoutFixture::TearDown();
    }
    /// The wizard's default requirements sized and laid out, as NEWAIRPLANE's Finish makes them.
    void sizedDefaultDesign() { layOut(sizing_test::wizardDefaults()); }

    std::filesystem::path privateFolder() const { return tmp.path() / ("vantrel-" + std::to_string(::getuid())); }
    /// Where the report of that title is written: the title without its blanks.
    std::filesystem::path reportFile(std::string title) const {
        std::erase(title, ' ');
        return privateFolder() / (title + ".htm");
    }
    /// The page a run wrote, after checking that it was shown once, without a box, and
    /// that it reads without a fault; opened is emptied for the next run.
    report_test::Page shownPage(const std::string& title) {
        EXPECT_EQ(opened, std::vector<std::string>{reportFile(title).string()});
        opened.clear();
        EXPECT_TRUE(boxes.shown().empty()) << boxes.shown().front().text;
        report_test::Page page = report_test::readPage(reportFile(title));
        EXPECT_EQ(page.title, title);
        EXPECT_TRUE(page.problems.empty()) << page.problems.front();
        return page;
    }

    /// Runs one of the document's report operations and reads the page it showed.
    report_test::Page run(void (drawing::*report)(), const std::string& title) {
        (d->*report)();
        return shownPage(title);
    }

    /// A new surface of the design, one segment, not yet the reference wing.
    LiftingSurfaceClass& addWing(const std::string& type, const std::string& name, const Point3& at, double span,
                                 double chord) {
        auto c = std::make_shared<LiftingSurfaceComponent>();
        ISurfaceDocument& services = c->attach(*d);
        d->wings.push_back(c);
        if (type == "VERTICALTAIL")
            c->surface.initialize_vt(services, at, "Conventional", 0, 0, span, chord, false);
        else if (type == "HORIZTAIL")
            c->surface.initialize_ht(services, at, "Conventional", 0, 0, span, chord, 0.0);
        else
            c->surface.initialize_wing(services, at, "Low Wing", 0, 0, span, chord, type, name, nullptr);
        c->surface.ls_name = name;
        return c->surface;
    }
    /// A page of what write writes alone: the design is not brought up to date from its
    /// views, so values set by hand stay.
    report_test::Page sectionsPage(const std::function<void(ReportClass&)>& write) {
        ReportClass report;
        report.initialize("Sections");
        write(report);
        report.closeReport();
        report_test::Page page = report_test::readPage(reportFile("Sections"));
        EXPECT_TRUE(page.problems.empty()) << page.problems.front();
        return page;
    }

    DrawingExtensions m_extensions = drawingExtensions();
    testing_support::TempFolder tmp;
    testing_support::WithEnvironmentVariable tmpdir{"TMPDIR", tmp.path().string()};
    Macros::DocumentOpener previous_opener;
    std::vector<std::string> opened;
};

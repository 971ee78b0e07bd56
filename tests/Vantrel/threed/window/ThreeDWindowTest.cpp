// The 3-D window: its tools, the animation's steps, orbit and panning, picking and
// colouring, the transparency dialog, saving and printing the model, and its placement
// and bars kept from one run to the next.
#include "AnswerWindow.h"
#include "FileContents.h"
#include "MeshChecks.h"
#include "RequireOpenGL.h"
#include "TempConfigHome.h"
#include "TempFolder.h"
#include "cad/dxf/DxfFormat.h"
#include "cad/view3d/CadView3D.h"
#include "threed/model/RevolvedMeshes.h"
#include "threed/window/frmThreeDView.h"
#include "threed/window/frmTransparency.h"
#include "cad/view/DrawingPrinter.h"
#include "cad/view/PagePreview.h"
#include "mainwindow/frmColors.h"
#include "mainwindow/frmPrintPreview.h"
#include "registry/SettingsStore.h"
#include "ui/FileDialogRecorder.h"
#include "ui/MessageBoxRecorder.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPrinter>
#include <QPushButton>
#include <QToolBar>
#include <QCheckBox>
#include <QComboBox>
#include <QSlider>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>

namespace {

class ThreeDWindow : public testing_support::WithTempConfigHome {
protected:
    void SetUp() override {
        WithTempConfigHome::SetUp();
        cad::dxf::install();
        w = &frmThreeDView::instance();
        w->stopAnimation();
        w->model().clear();
        w->clearSelectionSet();
        w->cad3d->view().setWindowSize(400, 300);
    }
    /// A unit square mesh in the plane z = h.
    cad::Entity& square(double x0, double y0, double h) {
        cad::PolyfaceData m;
        m.vertices = {{x0, y0, h}, {x0 + 1, y0, h}, {x0 + 1, y0 + 1, h}, {x0, y0 + 1, h}};
        m.faces = {{1, 2, 3, 4}};
        return w->model().add(m);
    }
    frmThreeDView* w = nullptr;
    ui::MessageBoxRecorder boxes;
};

TEST_F(ThreeDWindow, ToolsCarryTheirKeysDescriptionsAndPictures) {
    const char* keys[] = {"miAnimate", "miStopAnimation", "miRoll", "miPitch", "miYaw", "miExtends", "miZoomIn",
                          "miZoomOut", "miPan", "miSave", "miPrint", "miPrintPreview", "miView3D_Top",
                          "miView3D_Bottom", "miView3D_Left", "miView3D_Right", "miView3D_Front", "miView3D_Back",
                          "miView3D_SW", "miView3D_SE", "miView3D_NE", "miView3D_NW", "miView3D_Render",
                          "miView3D_Shade", "miView3D_ShadeExt", "miView3D_Hide", "miView3D_Wire", "miView3D_Orbit",
                          "miSetColor", "miSetTransparency"};
    for (const char* key : keys) {
        QAction* a = w->tool(key);
        ASSERT_NE(a, nullptr) << key;
        EXPECT_FALSE(a->icon().isNull()) << key;
        EXPECT_FALSE(a->toolTip().isEmpty()) << key;
    }
    EXPECT_EQ(w->tool("miView3D_SE")->toolTip(), "View from Port/Front");
    EXPECT_TRUE(w->tool("miRoll")->isCheckable());
    EXPECT_EQ(w->combo("miIncrement")->currentText(), "Medium");
    EXPECT_EQ(w->combo("miSpeed")->currentText(), "Medium");
    EXPECT_EQ(w->windowTitle(), "3-Dimensional View");
    // Each view tool runs its word: the port/front tool looks from (-1, -1, 1).
    w->toolbars_CommandClick("miView3D_SE");
    const cad::Point eye = w->cad3d->view().axes().back;
    EXPECT_LT(eye.x, 0);
    EXPECT_LT(eye.y, 0);
    EXPECT_GT(eye.z, 0);
    w->toolbars_CommandClick("miView3D_Wire");
    EXPECT_EQ(w->cad3d->view().shadeMode(), cad::ShadeMode::Wire);
}

TEST_F(ThreeDWindow, AnimationStepsWrapPastAFullTurn) {
    w->updateDelta("Medium");
    w->updateSpeed("Medium");
    EXPECT_EQ(w->Delta, 10);
    EXPECT_EQ(w->delay, 200);
    w->updateDelta("Coarse");
    w->updateSpeed("coarse");   // not in its table: unchanged
    w->updateSpeed("Glacial");
    EXPECT_EQ(w->Delta, 15);
    EXPECT_EQ(w->delay, 200);
    w->tool("miRoll")->setChecked(true);
    w->tool("miPitch")->setChecked(false);
    w->tool("miYaw")->setChecked(true);
    w->cad3d->view().setRotation({350, 20, 345});
    w->stop_timer = true;
    w->Timer1_Timer();
    EXPECT_EQ(w->cad3d->view().rotation(), (std::array<double, 3>{5, 20, 360}));   // 360 stays
    w->Timer1_Timer();
    EXPECT_EQ(w->cad3d->view().rotation(), (std::array<double, 3>{20, 20, 15}));
    EXPECT_FALSE(w->Timer1.isActive());
    // Running: the timer is armed at the speed's interval, the model turns about its middle
    // where the window showed it, and a click picks nothing.
    square(20, 30, 0);
    w->cad3d->zoomExtents();
    const cad::Point middle{20.5, 30.5, 0}, shown = w->cad3d->view().drawingToWindow(middle);
    w->updateSpeed("Fast");
    w->toolbars_CommandClick("miAnimate");
    EXPECT_EQ(w->cad3d->view().target(), middle);
    EXPECT_NEAR(w->cad3d->view().drawingToWindow(middle).x, shown.x, 1e-6);
    EXPECT_NEAR(w->cad3d->view().drawingToWindow(middle).y, shown.y, 1e-6);
    EXPECT_TRUE(w->Timer1.isActive());
    EXPECT_EQ(w->Timer1.interval(), 50);
    w->cad3d_MouseDown(static_cast<int>(shown.x), static_cast<int>(shown.y));
    EXPECT_EQ(w->getSelectionSet().count(), 0);
    w->toolbars_CommandClick("miStopAnimation");
    EXPECT_FALSE(w->Timer1.isActive());
    w->tool("miRoll")->setChecked(false);
    w->tool("miYaw")->setChecked(false);
}

TEST_F(ThreeDWindow, ClicksToggleMeshesAndKeysPanOrClear) {
    cad::Entity& low = square(0, 0, 0);
    square(3, 0, 1);
    w->toolbars_CommandClick("miView3D_SE");
    w->toolbars_CommandClick("miExtends");
    const cad::Point at = w->cad3d->view().drawingToWindow({0.5, 0.5, 0});
    w->cad3d_MouseDown(at.x, at.y);
    ASSERT_EQ(w->getSelectionSet().count(), 1);
    EXPECT_EQ(w->getSelectionSet().item(0), &low);
    EXPECT_TRUE(w->cad3d->isHighlighted(low));
    w->cad3d_MouseDown(at.x, at.y);   // a second click takes it out again
    EXPECT_EQ(w->getSelectionSet().count(), 0);
    EXPECT_FALSE(w->cad3d->isHighlighted(low));
    w->cad3d_MouseDown(1, 1);   // nothing there
    EXPECT_EQ(w->getSelectionSet().count(), 0);

    const cad::ViewState3D& v = w->cad3d->view();
    const cad::Point c = v.center();
    struct Case { int key; double dx, dy; };
    for (const Case& k : {Case{Qt::Key_Up, 0, 0.1 * v.height()}, Case{Qt::Key_Down, 0, 0},
                          Case{Qt::Key_Right, 0.1 * v.width(), 0}, Case{Qt::Key_Left, 0, 0}}) {
        int key = k.key;
        w->cad3d_KeyDown(key);
        EXPECT_EQ(key, 0);
        EXPECT_NEAR(v.center().x, c.x + k.dx, 1e-12);
        EXPECT_NEAR(v.center().y, c.y + k.dy, 1e-12);
    }
    w->cad3d_MouseDown(at.x, at.y);
    int escape = Qt::Key_Escape;
    w->cad3d_KeyDown(escape);
    EXPECT_EQ(escape, 0);
    EXPECT_EQ(w->getSelectionSet().count(), 0);
    int other = Qt::Key_A;
    w->cad3d_KeyDown(other);
    EXPECT_EQ(other, Qt::Key_A);
}

TEST_F(ThreeDWindow, TransparencyOpensOnTheFirstTransparentColour) {
    cad::PaletteAlpha& alpha = w->cad3d->alpha();
    alpha.makeOpaque();
    {
        frmTransparency d(*w->cad3d, w);
        EXPECT_EQ(d.chosenColor(), 255);
        EXPECT_EQ(d.slider()->value(), 100);
    }
    alpha.setAlpha(threed::kPropellerColor, threed::kPropellerAlpha);
    {
        frmTransparency d(*w->cad3d, w);
        EXPECT_EQ(d.chosenColor(), 252);
        EXPECT_EQ(d.slider()->value(), 35);
        d.showColor(40);
        d.slider()->setValue(60);
        d.OKButton_Click();
        EXPECT_DOUBLE_EQ(alpha.alpha(40), 0.6);
        EXPECT_DOUBLE_EQ(alpha.alpha(252), 0.35);
    }
    for (int outside : {0, 256}) {
        frmTransparency d(*w->cad3d, w);
        d.showColor(outside);
        d.slider()->setValue(10);
        d.clearExistingBox()->setChecked(true);
        d.OKButton_Click();
        for (int i = 1; i <= 255; ++i) ASSERT_EQ(alpha.alpha(i), 1.0) << outside << " colour " << i;
    }
}

TEST_F(ThreeDWindow, SaveWritesDxfOnceAskedAndNamesTheFileItCannotWrite) {
    testing_support::TempFolder folder;
    threed::createWheel(w->model(), {0, 0, 0}, 0.3, 0.1);
    ui::FileDialogRecorder dialogs;
    const auto file = folder.path() / "model.dxf";
    dialogs.queueFile(file.string());
    w->toolbars_CommandClick("miSave");
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Save Drawing File");
    EXPECT_TRUE(std::filesystem::exists(file));
    const auto t = threed_test::topologyOf(w->model());
    EXPECT_EQ(t.at("audit_errors"), 0);
    // The second save of the showing goes to the same file without asking.
    std::filesystem::remove(file);
    w->model().setFileName(file.string());
    w->toolbars_CommandClick("miSave");
    EXPECT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(file));

    // A folder that cannot be written (a file stands where it should be, which stops root
    // too): the box names the file, nothing is written, the next save asks again.
    const auto notAFolder = folder.path() / "plain";
    std::ofstream(notAFolder) << "x";
    w->model().setFileName("");
    dialogs.queueFile((notAFolder / "model.dxf").string());
    w->toolbars_CommandClick("miSave");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "Vantrel File Save Error");
    EXPECT_NE(boxes.shown()[0].text.find("plain/model.dxf"), std::string::npos);
    EXPECT_EQ(w->model().fileName(), "");
}

/// A mouse event sent to the view as the window system would.
void mouse(cad::CadView3D& v, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    QMouseEvent e(type, QPointF(at), v.mapToGlobal(QPointF(at)), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(&v, &e);
}

TEST_F(ThreeDWindow, OrbitTurnsUntilEscapeAndPanFollowsOneDrag) {
    square(0, 0, 0);
    cad::CadView3D& v = *w->cad3d;
    v.resize(400, 300);
    w->toolbars_CommandClick("miView3D_SE");
    const auto turned = v.view().rotation();
    w->toolbars_CommandClick("miView3D_Orbit");
    EXPECT_TRUE(v.interacting());
    // Half a degree a pixel: sideways about the vertical, up and down about the span.
    mouse(v, QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton);
    mouse(v, QEvent::MouseMove, {140, 80}, Qt::LeftButton);
    mouse(v, QEvent::MouseButtonRelease, {140, 80}, Qt::NoButton);
    const auto wrapped = [](double a) { return std::fmod(a + 360.0, 360.0); };
    EXPECT_NEAR(v.view().rotation()[2], wrapped(turned[2] + 20), 1e-9);
    EXPECT_NEAR(v.view().rotation()[0], wrapped(turned[0] - 10), 1e-9);
    EXPECT_TRUE(v.interacting());   // orbiting goes on after the button comes up
    mouse(v, QEvent::MouseButtonPress, {140, 80}, Qt::LeftButton);
    mouse(v, QEvent::MouseMove, {150, 80}, Qt::LeftButton);
    EXPECT_NEAR(v.view().rotation()[2], wrapped(turned[2] + 25), 1e-9);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&v, &escape);
    EXPECT_FALSE(v.interacting());
    const auto ended = v.view().rotation();
    mouse(v, QEvent::MouseMove, {200, 10}, Qt::LeftButton);
    EXPECT_EQ(v.view().rotation(), ended);

    // Pan: the drawing follows the cursor for one drag, then the tool is done.
    w->toolbars_CommandClick("miPan");
    const cad::Point c = v.view().center();
    const double perPixelX = v.view().width() / 400, perPixelY = v.view().height() / 300;
    mouse(v, QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton);
    mouse(v, QEvent::MouseMove, {150, 130}, Qt::LeftButton);
    EXPECT_NEAR(v.view().center().x, c.x - 50 * perPixelX, 1e-9);
    EXPECT_NEAR(v.view().center().y, c.y + 30 * perPixelY, 1e-9);
    mouse(v, QEvent::MouseButtonRelease, {150, 130}, Qt::NoButton);
    EXPECT_FALSE(v.interacting());
    const cad::Point after = v.view().center();
    mouse(v, QEvent::MouseMove, {10, 10}, Qt::NoButton);
    EXPECT_EQ(v.view().center(), after);
    EXPECT_EQ(w->getSelectionSet().count(), 0);   // none of it picked anything
}

TEST_F(ThreeDWindow, SetColorColoursThePickedMeshesAndCancelKeepsThem) {
    cad::Entity& picked = square(0, 0, 0);
    cad::Entity& other = square(3, 0, 1);
    const int before = other.common().color;
    w->toolbars_CommandClick("miView3D_SE");
    w->toolbars_CommandClick("miExtends");
    // nothing picked: the picker stays shut and the window says why
    w->toolbars_CommandClick("miSetColor");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "No entities are selected.  Please click the entities to colour, then Set Color.");
    EXPECT_EQ(other.common().color, before);
    const cad::Point at = w->cad3d->view().drawingToWindow({0.5, 0.5, 0});
    w->cad3d_MouseDown(at.x, at.y);
    ASSERT_EQ(w->getSelectionSet().count(), 1);
    const auto choose = [&](int color, const char* button) {
        testing_support::answering<frmColors>(
            [&](frmColors& picker) {
                picker.ColorBtn(color)->click();
                picker.findChild<QPushButton*>(button)->click();
            },
            [&] { w->toolbars_CommandClick("miSetColor"); });
    };
    const std::uint64_t revision = w->model().revision();
    choose(3, "OkButton");
    EXPECT_EQ(picked.common().color, 3);
    EXPECT_EQ(other.common().color, before);
    EXPECT_GT(w->model().revision(), revision);   // so the view draws it anew
    choose(5, "CancelButton");
    EXPECT_EQ(picked.common().color, 3);
}

TEST_F(ThreeDWindow, PlacementAndBarsComeBackAtTheNextLoadAndEveryToolShowsAtFirst) {
    const auto reload = [&] {
        delete w;
        w = &frmThreeDView::instance();
        w->show();
        QApplication::processEvents();
    };
    const auto bar = [&](const char* name) { return w->findChild<QToolBar*>(name); };
    reload();   // nothing stored: the first size, and no tool behind an overflow arrow
    EXPECT_EQ(w->size(), QSize(6500 / 15, 6500 / 15));
    for (QToolBar* b : w->findChildren<QToolBar*>())
        for (QAction* a : b->actions()) {
            const QWidget* shown = b->widgetForAction(a);
            EXPECT_TRUE(shown && shown->isVisible()) << a->objectName().toStdString();
        }
    w->addToolBar(Qt::LeftToolBarArea, bar("tbarZoom"));
    w->move(60, 50);   // on the smallest screen a test may have
    w->resize(600, 450);
    // closed, the window is only hidden: the next 3-D view opens where this one was
    w->close();
    ASSERT_TRUE(w->isHidden());
    w->show();
    QApplication::processEvents();
    EXPECT_EQ(w->pos(), QPoint(60, 50));
    EXPECT_EQ(w->size(), QSize(600, 450));
    // and the next run too, from what the settings store holds
    w->Form_Unload();
    for (const auto& [key, twips] : {std::pair{"3DLeft", "900"}, {"3DTop", "750"}, {"3DWidth", "9000"}, {"3DHeight", "6750"}})
        EXPECT_EQ(keystore::getSetting("Vantrel", "Settings", key), twips) << key;
    reload();
    EXPECT_EQ(w->toolBarArea(bar("tbarZoom")), Qt::LeftToolBarArea);
    EXPECT_EQ(w->pos(), QPoint(60, 50));
    EXPECT_EQ(w->size(), QSize(600, 450));
    EXPECT_EQ(w->combo("miIncrement")->currentText(), "Medium");

    // A placement that is no number keeps its default; a layout of another version is not applied.
    keystore::saveSetting("Vantrel", "Settings", "3DWidth", "wide");
    keystore::saveSetting("Vantrel", "Settings", "3DLayoutVersion", "199901");
    reload();
    EXPECT_EQ(w->width(), 6500 / 15);
    EXPECT_EQ(w->height(), 450);
    EXPECT_EQ(w->toolBarArea(bar("tbarZoom")), Qt::TopToolBarArea);
    EXPECT_TRUE(boxes.shown().empty());
    w->hide();
}

TEST_F(ThreeDWindow, PrintAndPreviewShowTheModelAsTheViewDrawsIt) {
    REQUIRE_GL();
    testing_support::TempFolder folder;
    cad::PolyfaceData m;
    m.vertices = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}};
    m.faces = {{1, 2, 3, 4}};
    w->model().add(m).changeCommon().color = 1;
    w->toolbars_CommandClick("miView3D_Top");
    w->toolbars_CommandClick("miView3D_Shade");
    const cad::ViewState3D before = w->cad3d->view();

    const auto pdf = folder.path() / "model.pdf";
    w->printer().printer().setOutputFormat(QPrinter::PdfFormat);
    w->printer().printer().setOutputFileName(QString::fromStdString(pdf.string()));
    w->toolbars_CommandClick("miPrint");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "Printed to the PDF file \"" + pdf.string() + "\".");
    boxes.clear();
    const std::string printed = testing_support::readFile(pdf);
    // One picture of the frame, drawn at a print's fineness.
    const std::regex picture("/Subtype /Image[^>]*/Width (\\d+)[^>]*/Height (\\d+)");
    std::smatch found;
    ASSERT_TRUE(std::regex_search(printed, found, picture));
    EXPECT_GE(std::max(std::stoi(found[1]), std::stoi(found[2])), 2000);

    testing_support::answering<frmPrintPreview>(
        [&](frmPrintPreview& preview) {
            const QImage page = preview.previewWindow()->grab().toImage();
            int red = 0;
            for (int y = 0; y < page.height(); ++y)
                for (int x = 0; x < page.width(); ++x) {
                    const QColor c = page.pixelColor(x, y);
                    red += c.red() > 150 && c.green() < 60 && c.blue() < 60;
                }
            EXPECT_GT(red, 100);   // the red square, on the page
            preview.close();
        },
        [&] { w->toolbars_CommandClick("miPrintPreview"); });
    EXPECT_EQ(w->cad3d->view().center(), before.center());   // printing leaves the view as it was
    EXPECT_EQ(w->cad3d->view().height(), before.height());
    EXPECT_TRUE(boxes.shown().empty());
}

}  // namespace

#include "PaneFixture.h"

#include "cadwindow/frmProperties.h"

namespace {

TEST(frmProperties, ShowsThePaneOnceItHasItsServices) {
    cad::Document doc;
    cad::Entity& line = doc.add(cad::LineData{{0, 0, 0}, {1, 0, 0}});
    cad::SelectionSet& ss = doc.selectionSet("Grip_SET");
    ss.add(line);
    FakePaneHost host(doc);
    frmProperties form;
    EXPECT_EQ(form.EntityProperties()->objectName(), "EntityProperties");
    form.RefreshProps(&ss);
    EXPECT_EQ(form.EntityProperties()->rowCountTotal(), 0);

    form.setPaneHost(host);
    form.RefreshProps(&ss);
    EXPECT_EQ(form.EntityProperties()->rowCountTotal(), 19);
    form.EntityProperties()->commitEdit(form.EntityProperties()->find("Label"), QString("edited"));
    EXPECT_EQ(line.common().label, "edited");
}

}  // namespace

#include "SinkFixture.h"

#include "cad/model/EntityData.h"
#include "cad/model/UndoGroup.h"

#include <QMouseEvent>

namespace {

/// A line and a circle selected, and a pane bound to the drawing.
class PropertiesWindow : public SinkFixture {
protected:
    void SetUp() override {
        SinkFixture::SetUp();
        line = &doc().add(cad::LineData{{0, 0, 0}, {1, 0, 0}});
        circle = &doc().add(cad::CircleData{{0, 0, 0}, 2});
        grips().add(*line);
        grips().add(*circle);
        host = std::make_unique<FakePaneHost>(doc());
        form.setPaneHost(*host);
    }
    cad::Entity* line = nullptr;
    cad::Entity* circle = nullptr;
    std::unique_ptr<FakePaneHost> host;
    frmProperties form;
};

}  // namespace

TEST_F(PropertiesWindow, NothingGivenShowsTheSelectionTheGridFillsTheFormAndAClickTakesTheFocus) {
    form.RefreshProps(&grips());
    const int rowsOfTheSet = form.EntityProperties()->rowCountTotal();
    ASSERT_GT(rowsOfTheSet, 0);
    form.RefreshProps(nullptr);   // nothing given: "Grip_SET"
    EXPECT_EQ(form.EntityProperties()->rowCountTotal(), rowsOfTheSet);
    grips().clear();
    form.RefreshProps(nullptr);
    EXPECT_EQ(form.EntityProperties()->rowCountTotal(), 0);

    form.resize(321, 456);
    form.show();
    EXPECT_EQ(form.EntityProperties()->geometry(), QRect(0, 0, 321, 456));
    form.resize(200, 300);
    EXPECT_EQ(form.EntityProperties()->geometry(), QRect(0, 0, 200, 300));

    ASSERT_NE(form.focusWidget(), &form);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), form.mapToGlobal(QPointF(5, 5)), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &press);
    EXPECT_EQ(form.focusWidget(), &form);   // the form's own focus, whatever the button
}

TEST_F(PropertiesWindow, AfterACommandThePaneShowsOnlyWhatIsStillSelected) {
    form.RefreshProps(nullptr);
    const int rowsOfBoth = form.EntityProperties()->rowCountTotal();
    form.followSelection();   // nothing changed: the rows stay as they are
    EXPECT_EQ(form.EntityProperties()->rowCountTotal(), rowsOfBoth);

    doc().deleteEntity(*circle);   // as DELETE or an UNDO takes it away
    form.followSelection();
    EXPECT_GT(form.EntityProperties()->rowCountTotal(), 0);
    EXPECT_NE(form.EntityProperties()->rowCountTotal(), rowsOfBoth);
    doc().clear();   // as NEW leaves the drawing
    form.followSelection();
    EXPECT_EQ(form.EntityProperties()->rowCountTotal(), 0);
}

TEST_F(PropertiesWindow, AfterAnUndoThePaneShowsTheValuesItBroughtBack) {
    grips().remove(*circle);
    form.RefreshProps(nullptr);
    const auto label = [&] { return form.EntityProperties()->find("Label")->value().toString(); };
    doc().clearUndo();
    {
        cad::UndoGroup edit(doc());
        line->changeCommon().label = "spar";
    }
    form.followSelection();
    EXPECT_EQ(label(), "spar");
    doc().undo();
    form.followSelection();
    EXPECT_EQ(label(), "");
}

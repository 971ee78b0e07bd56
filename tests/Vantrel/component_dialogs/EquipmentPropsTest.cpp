// The equipment dialog: a new item placed where the pick falls in each view at
// the drawing's scale, Cancel, the close box and a cancelled pick, an edited
// item keeping what was left alone, and a wrong unit keeping the focus.

#include "BodyDialogFixture.h"
#include "component_dialogs/EquipmentProps.h"
#include "core/text/NumberText.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace component_dialogs_test {
namespace {

class EquipmentDialog : public BodyDialogFixture {
protected:
    void TearDown() override {
        delete &EquipmentProps::instance();
        BodyDialogFixture::TearDown();
    }
    void add(std::function<void(EquipmentProps&)> script) {
        inDialog<EquipmentProps>(std::move(script), [] { EquipmentProps::addNew(); });
    }
    void edit(EquipmentClass& item, std::function<void(EquipmentProps&)> script) {
        inDialog<EquipmentProps>(std::move(script), [&] { EquipmentProps::editExisting(item); });
    }
    EquipmentClass& lastItem() { return dynamic_cast<EquipmentClass&>(*d->equipment.back()); }
};

TEST_F(EquipmentDialog, ANewItemStandsWhereThePickFallsInEachView) {
    struct Case {
        const char* view;
        cad::Point picked;   // drawing units, 3.2808 a metre
        Point3 want;         // m
    };
    const Case cases[] = {
        {"TOP", {32.808, 3.2808, 9.0}, {10, 1, 0}},
        {"SIDE", {32.808, 3.2808, 9.0}, {10, 0, 1}},
        {"FRONT", {3.2808, 6.5616, 9.0}, {0, -1, 2}},
    };
    d->drawing_scale = 3.2808;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        d->current_view = c.view;
        picking->picks.push_back(c.picked);
        const std::size_t items = d->equipment.size();
        const int updates = components.updates;
        add([](EquipmentProps& f) {
            EXPECT_EQ(f.windowTitle(), "Add New Equipment");
            EXPECT_EQ(f.WeightUnits->text().toStdString(), "lbm");
            EXPECT_EQ(f.CGOffsetUnits->text().toStdString(), "in");
            EXPECT_EQ(f.EqWidthUnits->text().toStdString(), "ft");
            f.EqName->setText("Radio");
            f.FixedEquipment->setChecked(true);
            type(f.Weight, "5 kg");
            leave(f.Weight);
            EXPECT_EQ(f.WeightUnits->text().toStdString(), "kg");
            type(f.CGOffset, "3");
            type(f.EqWidth, "1");
            type(f.EqHeight, "50 cm");
            leave(f.EqHeight);
            type(f.EqLength, "2");
            f.OK->click();
        });
        ASSERT_EQ(d->equipment.size(), items + 1);
        EquipmentClass& item = lastItem();
        EXPECT_EQ(item.Name, "Radio");
        EXPECT_TRUE(item.fixed);
        EXPECT_EQ(item.Weight, 5.0);
        EXPECT_NEAR(item.cg_offset, 3 * IN, 1e-15);
        EXPECT_NEAR(item.Width, 1 * FT, 1e-15);
        EXPECT_NEAR(item.Height, 0.5, 1e-15);
        EXPECT_NEAR(item.Length, 2 * FT, 1e-15);
        EXPECT_NEAR(item.ref.x, c.want.x, 1e-12);
        EXPECT_NEAR(item.ref.y, c.want.y, 1e-12);
        EXPECT_NEAR(item.ref.z, c.want.z, 1e-12);
        EXPECT_NE(item.outline("FRONT"), nullptr);
        EXPECT_EQ(picking->prompts.back(), EquipmentProps::pickPrompt);
        EXPECT_EQ(components.updates, updates + 1);   // once, at the step's end
        delete &EquipmentProps::instance();   // offscreen, a reopened dialog takes no focus
    }
}

TEST_F(EquipmentDialog, CancelAddsNothingAndACancelledPickOnlyRebuildsTheTree) {
    const std::size_t items = d->equipment.size();
    const std::function<void(EquipmentProps&)> cancels[] = {
        [](EquipmentProps& f) { f.Cancel->click(); },
        [](EquipmentProps& f) { QTest::keyClick(&f, Qt::Key_Escape); },
        [](EquipmentProps& f) { f.close(); },
    };
    for (const auto& cancel : cancels) {
        add([&](EquipmentProps& f) {
            f.EqName->setText("Ballast");
            cancel(f);
        });
    }
    EXPECT_TRUE(picking->prompts.empty());
    EXPECT_EQ(components.updates, 0);
    EXPECT_EQ(d->equipment.size(), items);

    add([](EquipmentProps& f) { f.OK->click(); });   // no point given: the pick is cancelled
    EXPECT_EQ(picking->prompts.size(), 1u);
    EXPECT_EQ(components.updates, 1);
    EXPECT_EQ(d->equipment.size(), items);
}

TEST_F(EquipmentDialog, EmptyEntriesGiveAnItemOfNothingAtThePoint) {
    d->current_view = "TOP";
    picking->picks.push_back(cad::Point{2.0 * d->drawing_scale, 0.0, 0.0});
    add([](EquipmentProps& f) { f.OK->click(); });
    EquipmentClass& item = lastItem();
    EXPECT_EQ(item.Name, "");
    EXPECT_FALSE(item.fixed);
    EXPECT_EQ(item.Weight, 0.0);
    EXPECT_EQ(item.cg_offset, 0.0);
    EXPECT_EQ(item.Width + item.Height + item.Length, 0.0);
    EXPECT_NEAR(item.ref.x, 2.0, 1e-12);
}

TEST_F(EquipmentDialog, EditingKeepsWhatWasLeftAloneAndTheReferencePoint) {
    EquipmentClass& cargo = lastItem();   // the default design's cargo
    ASSERT_EQ(cargo.Name, "Cargo");
    const double weight = cargo.Weight;
    const Point3 ref = cargo.ref;
    int opened = 0;   // rebuilds once the dialog shows: the design's read-back makes one
    edit(cargo, [&](EquipmentProps& f) {
        opened = components.updates;
        EXPECT_EQ(f.windowTitle(), "Equipment Properties");
        EXPECT_EQ(f.EqName->text(), "Cargo");
        EXPECT_FALSE(f.FixedEquipment->isChecked());
        EXPECT_EQ(f.Weight->text().toStdString(), Macros::formatNumber(50));
        f.EqName->setText("Bags");
        f.FixedEquipment->setChecked(true);
        type(f.EqWidth, "3");
        f.OK->click();
    });
    EXPECT_EQ(cargo.Name, "Bags");
    EXPECT_TRUE(cargo.fixed);
    EXPECT_EQ(cargo.Weight, weight);   // exactly, not 50 lbm from the text
    EXPECT_NEAR(cargo.Width, 3 * FT, 1e-15);
    EXPECT_EQ(cargo.ref.x, ref.x);
    EXPECT_EQ(cargo.ref.z, ref.z);
    ASSERT_NE(cargo.outline("TOP"), nullptr);
    EXPECT_EQ(components.updates, opened + 1);

    delete &EquipmentProps::instance();   // offscreen, a reopened dialog takes no focus
    edit(cargo, [&](EquipmentProps& f) {
        opened = components.updates;
        type(f.Weight, "1");
        f.Reset->click();
        EXPECT_EQ(f.Weight->text().toStdString(), Macros::formatNumber(50));
        type(f.Weight, "1");
        f.Cancel->click();
    });
    EXPECT_EQ(cargo.Weight, weight);
    EXPECT_EQ(components.updates, opened + 1);   // rebuilt after Cancel too
}

TEST_F(EquipmentDialog, AUnitOfAnotherKindKeepsTheFocusInItsBox) {
    EquipmentClass& cargo = lastItem();
    edit(cargo, [](EquipmentProps& f) {
        type(f.Weight, "3 ft");
        leave(f.Weight);
        EXPECT_EQ(QApplication::focusWidget(), f.Weight);
        EXPECT_EQ(f.WeightUnits->text().toStdString(), "lbm");
        type(f.Weight, "5 kg");
        QTest::keyClick(f.Weight, Qt::Key_Return);   // OK is the default button
    });
    EXPECT_EQ(cargo.Weight, 5.0);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text,
              "Weight: enter a number from 0.0 to 44,092.5 lbm; \"3 ft\": \"ft\" does not convert to lbm.");
    edit(cargo, [](EquipmentProps& f) {   // the user's unit again
        EXPECT_EQ(f.WeightUnits->text().toStdString(), "lbm");
        f.Cancel->click();
    });
}

}  // namespace
}  // namespace component_dialogs_test

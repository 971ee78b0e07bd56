#pragma once
// A properties pane on a grid, over a drawing, with a host that records the
// command line and answers the picker and the point pick.

#include "TempFolder.h"
#include "cadwindow/clsPropertiesWindow.h"
#include "cad/dxf/DxfFormat.h"
#include "cad/model/Document.h"
#include "cad/model/Entity.h"
#include "cad/model/SelectionSet.h"
#include "ui/PropertyGrid.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class FakePaneHost final : public PropertiesPaneHost {
public:
    explicit FakePaneHost(cad::Document& doc) : m_doc(doc) {}

    cad::SelectionSet* mainSelectionSet() override { return noSelectionSet ? nullptr : &m_doc.selectionSet("Grip_SET"); }
    void addHistory(const std::string& message, bool lAddEnter) override { history += message + (lAddEnter ? "\r\n" : ""); }
    void showPrompt() override { history += "\r\n: "; }
    void showCADPrompt(const std::string& prompt) override { history += "\r\n" + prompt; }
    int pickColor(int index) override {
        pickerPreset = index;
        return pickerAnswer;
    }
    std::optional<cad::Point> pickPoint(const cad::Point& base) override {
        pickBase = base;
        return pickAnswer;
    }
    void followSelection() override { ++followed; }

    std::string history;
    bool noSelectionSet = false;
    int pickerAnswer = -1;
    int pickerPreset = -2;
    std::optional<cad::Point> pickAnswer;
    cad::Point pickBase{-1, -1, -1};
    int followed = 0;

private:
    cad::Document& m_doc;
};

class PaneTest : public ::testing::Test {
protected:
    PaneTest() { pane.initialize(&grid); }

    cad::Entity& add(cad::EntityVariant data, const std::string& layer = "0") {
        if (layer != "0") doc.layers().add(layer);
        cad::Entity& e = doc.add(std::move(data));
        e.setLayer(layer);
        return e;
    }
    void select(std::initializer_list<cad::Entity*> entities) {
        cad::SelectionSet& ss = doc.selectionSet("Grip_SET");
        ss.clear();
        for (cad::Entity* e : entities) ss.add(*e);
        pane.RefreshProps(&ss);
    }
    /// Captions and shown texts, headers in brackets.
    std::vector<std::string> captions() const {
        std::vector<std::string> out;
        for (int i = 0; i < grid.rowCountTotal(); ++i) {
            const ui::PropertyRow* r = grid.row(i);
            out.push_back(r->isHeader() ? "[" + r->caption().toStdString() + "]" : r->caption().toStdString());
        }
        return out;
    }
    std::string shown(const char* caption) const {
        const ui::PropertyRow* r = grid.find(caption);
        return r ? ui::propertyValueText(r->value()).toStdString() : "<no row>";
    }
    /// Ends an edit of a row with a new value, as the grid does after Enter.
    void type(const char* caption, const QVariant& value) {
        ui::PropertyRow* r = grid.find(caption);
        ASSERT_NE(r, nullptr) << caption;
        grid.commitEdit(r, value);
    }
    /// The drawing as a save writes it, opened again.
    std::unique_ptr<cad::Document> savedAndReopened() {
        cad::dxf::install();
        const testing_support::TempFolder folder;
        const std::string file = (folder.path() / "pane.dxf").string();
        EXPECT_TRUE(doc.saveAs(file));
        auto reopened = std::make_unique<cad::Document>();
        reopened->open(file);
        return reopened;
    }

    cad::Document doc;
    FakePaneHost host{doc};
    ui::PropertyGrid grid;
    clsPropertiesWindow pane{host};
};

// The sample drawings of the preview pane, built afresh in the explorer's own document.
#include "explorer/FrmDrawingExplorer.h"

#include "cad/model/DimensionShape.h"
#include "cad/model/Document.h"
#include "cad/view/CadView.h"
#include "document/AppClass.h"

namespace {

constexpr double kSampleMargin = 1.1;   // dimension, point and block samples
constexpr double kResizeMargin = 1.4;   // the text sample, and any sample refitted on a resize

}  // namespace

void FrmDrawingExplorer::Preview() {
    const cad::Document::UndoPause scratch(*m_preview);   // a sample is never undone
    const QString key = selectedKey();
    const QChar kind = key.isEmpty() ? QChar() : key.front();
    if (kind == 'D') PreviewDimStyle();
    else if (kind == 'T') PreviewTextStyle();
    else if (kind == 'L') {
        if (theApp && theApp->CAD) theApp->CAD->redraw();
    } else if (kind == 'R' && key == "R:POINTS") PreviewPointStyle();
    else if (kind == 'B') PreviewBlock();
    else m_preview->clear();
}

void FrmDrawingExplorer::fitPreview(double k, bool regenerate) {
    if (regenerate) CadPreview->regenerate();
    CadPreview->zoomExtents();
    CadPreview->zoomScale(1.0 / k);
}

void FrmDrawingExplorer::CadPreview_SizeWindow() { fitPreview(kResizeMargin, true); }

void FrmDrawingExplorer::PreviewTextStyle() {
    m_preview->clear();
    const cad::TextStyle* shown = textStyle();
    if (!shown) return;
    m_preview->textStyles().addCopy("TEST", *shown);
    cad::TextData sample;
    sample.textString = "ABCDEFG";
    sample.height = 1.0;
    sample.styleName = "TEST";
    m_preview->add(sample).update();
    fitPreview(kResizeMargin, false);
}

void FrmDrawingExplorer::PreviewDimStyle() {
    m_preview->clear();
    const cad::DimStyle* shown = dimStyle();
    if (!shown) return;
    const std::string& arrow = shown->arrowBlock;
    if (!arrow.empty() && arrow != "CADDIM_DEFAULT" && arrow != "CADDIM_NONE")
        for (const cad::Block* b : doc().blocks())
            if (b->name() == arrow) {
                m_preview->copyBlock(*b);
                break;
            }
    const cad::DimStyle& style = m_preview->dimStyles().addCopy("TEST", *shown);
    // the text where the style puts it, so the sample's extents are those of what it shows
    const auto placed = [&](cad::DimensionData d) {
        d.textPoint = cad::dimensionShape(d, style).textPoint;
        return d;
    };
    m_preview->add(cad::LineData{{10, 10, 0}, {12, 12, 0}});
    cad::DimensionData linear;
    linear.dimType = 1;   // along the measured points
    linear.styleName = "TEST";
    linear.point1 = {10, 10, 0};
    linear.point2 = {12, 12, 0};
    linear.definitionPoint = {13, 12, 0};
    m_preview->add(placed(linear)).update();
    m_preview->add(cad::LineData{{10, 12, 0}, {12, 12, 0}});
    cad::DimensionData angular;
    angular.dimType = 5;   // by three points: the vertex, then a point on each leg
    angular.styleName = "TEST";
    angular.point1 = {12, 12, 0};
    angular.point2 = {10, 10, 0};
    angular.point3 = {10, 12, 0};
    angular.definitionPoint = {10, 11, 0};
    m_preview->add(placed(angular)).update();
    fitPreview(kSampleMargin, true);
}

void FrmDrawingExplorer::PreviewPointStyle() {
    m_preview->clear();
    const cad::DrawingSettings& main = doc().settings();
    cad::DrawingSettings& s = m_preview->changeSettings();
    s.pointSize = main.pointSize;
    s.pointMode = main.pointMode;
    m_preview->add(cad::PointData{{10, 10, 0}});
    fitPreview(kSampleMargin, true);
}

void FrmDrawingExplorer::PreviewBlock() {
    m_preview->clear();
    if (CurrentBlock.empty() || !doc().findBlock(CurrentBlock)) return;
    // every block, so that the blocks the shown one refers to are there too
    for (const cad::Block* b : doc().blocks()) m_preview->copyBlock(*b);
    // The sample shows the whole block, whatever the drawing's view has frozen or turned off.
    std::vector<std::string> layers;
    for (const cad::Layer& l : m_preview->layers().items()) layers.push_back(l.name);
    for (const std::string& name : layers) {
        cad::Layer& l = m_preview->layers().change(name);
        l.frozen = false;
        l.on = true;
    }
    m_preview->addInsert(CurrentBlock, {0, 0, 0}, 1.0, 1.0, 0.0);
    fitPreview(kSampleMargin, true);
}

#pragma once
// The first paint of a large drawing on several threads. Until the view's index holds a
// layout, a paint measures every entity it walks; split into runs in the layout's order,
// each thread measures and paints its own run onto a transparent picture, and the pictures
// laid over one another in that order give the picture one thread would have painted.

#include "cad/CadInterface.h"
#include "cad/model/Document.h"
#include "cad/view/DrawingRenderer.h"
#include "cad/view/ViewTransform.h"

#include <QImage>

#include <functional>

CAD_INTERFACE_BEGIN

namespace cad {

class GeometryCache;

/// The threads a first paint of that many entities takes: one, unless enough of the cores
/// this process may use are free of other programs' work for the runs to win back what
/// their pictures cost.
int paintThreads(std::size_t entities);

/// Paints layout's entities from the from-th on over the whole of picture, which holds its
/// background, in runs on up to threads threads; meanwhile() is done on the calling thread
/// before it takes runs of its own, and must leave the drawing as it is. False, with nothing
/// painted or done, where runs would not pay (a drawing of few entities, one thread) or could
/// not be had (no memory for the runs' pictures).
bool paintInRuns(QImage& picture, const Document& doc, const Block& layout, const ViewTransform& view, const RenderOptions& options,
                 GeometryCache& cache, int threads, const std::function<void()>& meanwhile = {}, int from = 0);

}  // namespace cad

CAD_INTERFACE_END

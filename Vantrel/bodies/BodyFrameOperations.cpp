// Frames added and deleted by station, set from given vertices, and reshaped.

#include "bodies/clsBody.h"

#include "core/drawing/CadLookup.h"
#include "core/numerics/PointListHelpers.h"
#include "document/AppClass.h"
#include "document/Mirroring.h"
#include "document/drawing.h"
#include "factors/SizingFactorsList.h"
#include "ui/MessageBox.h"

#include <cmath>

void clsBody::showFrameChange() const {
    if (force_symmetry) Mirroring::updateMirrorObjects(mydrawing->mydoc);
    else if (theApp && theApp->CAD) theApp->CAD->redraw();
}

void clsBody::AddFrame(double x) {
    for (const Frame& f : frames) {
        if (std::fabs(f.station - x) < 1e-8) {
            ui::msgBox("Sorry there is already a frame at that station");
            return;
        }
    }
    if (x > ref_point.x + Length || x < ref_point.x) {
        ui::msgBox("Sorry, you can't add a fuselage frame outside the bounds of the fuselage");
        return;
    }
    std::size_t k = frames.size();
    while (k > 0 && frames[k - 1].station > x) --k;
    Frame added;
    added.station = x;
    if (k > 0 && k < frames.size()) {
        // between two frames: the plain mean of the neighbours, whatever the distances
        const Frame& before = frames[k - 1];
        const Frame& after = frames[k];
        added.height_max_width = (before.height_max_width + after.height_max_width) * 0.5;
        added.top_shape = (before.top_shape + after.top_shape) * 0.5;
        added.bottom_shape = (before.bottom_shape + after.bottom_shape) * 0.5;
    } else {
        added.height_max_width = 0.5;
        added.top_shape = sf().body_shape();
        added.bottom_shape = sf().body_shape();
    }
    createFrame(added.points, added.outline, getExtent(x), added.height_max_width, added.top_shape,
                added.bottom_shape, defaultFramePoints());
    frames.insert(frames.begin() + static_cast<std::ptrdiff_t>(k), std::move(added));
    showFrameChange();
}

void clsBody::DeleteFrame(double x) {
    if (frames.size() == 1) {
        ui::msgBox("Sorry, you can't delete the last frame");
        return;
    }
    for (auto it = frames.begin(); it != frames.end(); ++it) {
        if (std::fabs(it->station - x) < 1e-8) {
            Macros::freeEntity(it->outline);
            frames.erase(it);
            break;
        }
    }
    showFrameChange();
}

void clsBody::setNFrames(std::int32_t nframes) {
    if (nframes <= 0) return;
    frames.clear();
    frames.resize(static_cast<std::size_t>(nframes));
    for (Frame& f : frames) {
        f.top_shape = sf().body_shape();
        f.bottom_shape = sf().body_shape();
        f.height_max_width = 0.5;
    }
}

void clsBody::setFrame(std::int32_t frame_idx, double xval, const std::optional<PointList>& frame_pts) {
    if (frame_idx < 0 || frame_idx >= static_cast<std::int32_t>(frames.size())) return;
    Frame& f = frames[static_cast<std::size_t>(frame_idx)];
    f.station = xval;
    f.points = frame_pts.value_or(PointList{});
    if (!frame_pts) return;
    f.outline = std::make_unique<vtlPolyline>();
    f.outline->createPolyline(doc(), Macros::copyAndScalePoints(f.points, scale()), frontLayer, false);
    if (force_symmetry) {
        f.outline->setMirror();
        f.outline->closed(false);
    } else {
        f.outline->closed(true);
    }
}

void clsBody::reshapeFrame(std::int32_t idx, double top_shape_in, double bottom_shape_in, double height_max_width_in,
                           std::int32_t NPoints) {
    if (idx < 0 || idx >= static_cast<std::int32_t>(frames.size())) return;
    if (!validFramePointCount(NPoints)) return;
    Frame& f = frames[static_cast<std::size_t>(idx)];
    f.top_shape = top_shape_in;
    f.bottom_shape = bottom_shape_in;
    f.height_max_width = height_max_width_in;
    // the new outline first: a frame that cannot be built keeps its old one
    PointList pts;
    std::unique_ptr<vtlPolyline> outline;
    createFrame(pts, outline, getExtent(f.station), f.height_max_width, f.top_shape, f.bottom_shape, NPoints);
    Macros::freeEntity(f.outline);
    f.points = std::move(pts);
    f.outline = std::move(outline);
}

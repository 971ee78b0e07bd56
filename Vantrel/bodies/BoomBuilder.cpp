#include "bodies/BoomBuilder.h"

#include "bodies/IBodyComponent.h"
#include "bodies/clsBody.h"
#include "document/Components.h"
#include "document/drawing.h"

BoomMaker& boomMaker() {
    static BoomMaker maker;
    return maker;
}

namespace BoomBuilder {

std::shared_ptr<INacelle> insertBoom(drawing& draw, const Point3& ref, double radius1, double radius2,
                                                 double length) {
    if (!boomMaker()) return nullptr;
    std::shared_ptr<INacelle> boom = boomMaker()(draw, ref);
    auto* owner = dynamic_cast<IBodyComponent*>(boom.get());
    if (!owner) return nullptr;
    clsBody& body = owner->getBody();
    // The boom starts and ends on its axis and reaches full radius a micrometre inside both ends:
    // well beyond the 1e-8 m within which the station walk merges vertices, so that its nose and
    // tail stations are taken alike however the drawing rounds them (at 1e-8 m the width read
    // back flipped between the forward and the aft diameter).
    const double e = 1e-6, x = ref.x, L = length;
    auto outline = [&](double centre, double side) {
        return PointList{{x, centre, 0.0},
                         {x + e, centre + side * radius1, 0.0},
                         {x + L - e, centre + side * radius2, 0.0},
                         {x + L, centre, 0.0}};
    };
    body.setTopView(outline(ref.y, 1.0), outline(ref.y, -1.0));
    body.setSideView(outline(ref.z, 1.0), outline(ref.z, -1.0));
    body.setNFrames(2);
    body.setFrame(0, x + e, std::nullopt);
    body.setFrame(1, x + L - e, std::nullopt);
    for (std::int32_t i = 0; i < 2; ++i) body.reshapeFrame(i, 0.414, 0.414, 0.5, clsBody::defaultFramePoints());
    draw.nacelles.push_back(boom);
    return boom;
}

}  // namespace BoomBuilder

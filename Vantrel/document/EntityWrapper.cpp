#include "document/EntityWrapper.h"

#include "document/XData.h"

#include "cad/model/DrawnAgain.h"
#include "cad/model/Geometry.h"

namespace wrapper_detail {

template <class Data>
void EntityWrapper<Data>::freeEntity() {
    if (cad::Entity* e = held()) {
        e->invalidate();
        e->document()->deleteEntity(*e);
    }
    hold(nullptr);
}

template <class Data>
std::string EntityWrapper<Data>::handle() const {
    const cad::Entity* e = held();
    return e ? e->handleText() : std::string();
}

template <class Data>
bool EntityWrapper<Data>::handleMatches(const std::string& handle) const {
    // The handle held is compared before the entity is looked up: almost none asked about is its own.
    return m_handleText == handle && held();
}

template <class Data>
void EntityWrapper<Data>::findEntity(cad::Document& doc, const std::string& handle) {
    cad::Entity* e = Functions::findEntityFromHandle(doc, handle);
    hold(e && e->template as<Data>() ? e : nullptr);
}

template <class Data>
void EntityWrapper<Data>::setMirror() {
    cad::Entity* e = held();
    if (!e) return;
    XData mark;
    mark.setParam("Mirror", true);
    mark.writeXData(*e);
}

template <class Data>
std::string EntityWrapper<Data>::layerName() const {
    const cad::Entity* e = held();
    return e ? e->layer() : std::string();
}

template <class Data>
void EntityWrapper<Data>::transform2d(double xs, double ys, double xoff, double yoff) {
    if (xs == 1.0 && ys == 1.0 && xoff == 0.0 && yoff == 0.0) return;   // moves nothing
    const cad::Entity* held = this->held();
    if (!held) return;
    cad::Matrix m;
    m.scale(xs, ys, 1.0).translate(xoff, yoff, 0.0);
    // A design fits what it drew to numbers it read back, often through a unit conversion: a
    // fit that moves the shape by its round-off only leaves it as drawn, as a redraw does.
    const cad::EntityVariant drawn = held->value().data;
    cad::EntityVariant moved = drawn;
    cad::transformData(moved, m);
    if (cad::sameButRoundOff(drawn, moved)) return;
    edit([&](cad::Entity& e) { e.transform(m); });
}

template <class Data>
void EntityWrapper<Data>::mirrorThrough(const char* setName, cad::Document& doc, Point3 pt1, Point3 pt2,
                                        bool delete_source) {
    cad::Entity* e = held();
    if (!e) return;
    cad::SelectionSet& set = doc.selectionSet(setName);
    set.clear();
    set.add(*e);
    doc.mirror(set.entities(), pt1, pt2, delete_source);
    doc.removeSelectionSet(setName);
}

template <class Data>
void EntityWrapper<Data>::finishCreate(const std::string& layerName) {
    cad::Entity* e = held();
    e->setLayer(layerName);
    e->update();
}

template class EntityWrapper<cad::PolylineData>;
template class EntityWrapper<cad::InsertData>;
template class EntityWrapper<cad::LineData>;

}  // namespace wrapper_detail

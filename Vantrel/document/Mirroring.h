#pragma once
// Mirror images: the airplane is drawn one side at a time, and each entity marked
// "Mirror" gets its image about the plane of symmetry (the top view's x axis, the
// front view's y axis) on its layer's "-MIRROR" twin. Images are never read back;
// every update deletes them all and makes them again from the marks.

namespace cad {
class Document;
class Entity;
}  // namespace cad

namespace Mirroring {

inline constexpr const char* mirrorLayerEnding = "-MIRROR";

/// Deletes every image of doc and makes one for each marked entity; nothing when doc is absent.
void updateMirrorObjects(cad::Document* doc);
/// Deletes every image of doc; nothing when doc is absent.
void deleteMirrorObjects(cad::Document* doc);
/// Makes ent's image, links it from ent's "MObject" entry and answers it; nothing
/// for an entity of a view without a plane of symmetry on an axis (the side view).
cad::Entity* mirrorObject(cad::Document& doc, cad::Entity& ent);

}  // namespace Mirroring

#pragma once
// Mirror images: the airplane is drawn one side at a time, and each entity marked
// "Mirror" gets its image about the plane of symmetry (the top view's x axis, the
// front view's y axis) on its layer's "-MIRROR" twin. Images are never read back;
// every update deletes them and makes them again from the marks. An image is known by
// its links, never by its layer: it names its own handle ("MirrorImage"), which no copy
// of it has, and its source ("MirrorOf"), which names it back ("MObject") or, marked
// afresh as drawn anew, no image; an image whose source is gone goes too. What a user
// puts on a mirror layer, a copy of an image among it, is no image and stays.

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
/// Makes ent's image, links the two and answers the image; nothing for an
/// entity of a view without a plane of symmetry on an axis (the side view).
cad::Entity* mirrorObject(cad::Document& doc, cad::Entity& ent);
/// Links back the images an earlier version drew, which only their sources name: each on
/// its source's mirror layer, of its source's kind and carrying nothing of the program's.
/// Run as a drawing opens, before anything can be pasted in with a link from elsewhere.
void adoptEarlierImages(cad::Document& doc);
/// Links back the image an earlier save holds of source, a marked entity that names none (another
/// program wrote it without our own data, and the design marked it afresh): the one on its mirror
/// layer, of its kind and carrying nothing of the program's, that lies where its image would.
/// Run as the design reads, so that the image is adopted, never drawn twice.
void adoptEarlierImageByShape(cad::Document& doc, cad::Entity& source);

}  // namespace Mirroring

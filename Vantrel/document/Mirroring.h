#pragma once
// Mirror images: the airplane is drawn one side at a time, and each entity marked
// "Mirror" gets its image about the plane of symmetry (the top view's x axis, the
// front view's y axis) on its layer's "-MIRROR" twin. Images are never read back;
// every update deletes them and makes them again from the marks. An image is known by
// its links, never by its layer's name: it names its own handle ("MirrorImage"), which no
// copy of it has, the layer it was put on ("MirrorLayer"), which it leaves only by a user's
// edit, and its source ("MirrorOf"), which names it back ("MObject") or, marked afresh as
// drawn anew, no image; an image whose source is gone goes too. What a user puts on a
// mirror layer, a copy of an image or an image moved off its layer among it, is no image and
// stays.

#include <string>
#include <vector>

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
/// Links back the images an earlier save holds, as a drawing opens and before anything can be
/// pasted in with a link from elsewhere: those an earlier version drew, which only their sources
/// name, each on its source's mirror layer, of its source's kind and carrying nothing of the
/// program's; and the image of each of the design's entities (designHandles) that lost its mark
/// (another program wrote it without our own data): the one on its mirror layer, of its kind,
/// that lies where its image would. That entity is marked again: its image is never drawn twice.
void adoptEarlierImages(cad::Document& doc, const std::vector<std::string>& designHandles);

}  // namespace Mirroring

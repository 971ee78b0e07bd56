#pragma once
// Raster pictures of image entities, read once per file and kept while the view lives.

#include "cad/CadInterface.h"

#include <QImage>
#include <QString>

#include <map>
#include <mutex>

CAD_INTERFACE_BEGIN

namespace cad {

class ImageCache {
public:
    /// The picture of a file name, resolved against folder when relative; nullptr when
    /// it cannot be read (the miss is remembered too). Threads painting at once may ask.
    const QImage* image(const std::string& fileName, const QString& folder);
    void clear() { m_images.clear(); }
    bool empty() {
        const std::lock_guard lock(m_mutex);
        return m_images.empty();
    }

private:
    std::map<QString, QImage> m_images;   // a picture stays in place as the map grows
    std::mutex m_mutex;
};

}  // namespace cad

CAD_INTERFACE_END

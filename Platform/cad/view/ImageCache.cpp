/*
 * Loads a picture on first request with the mutex held throughout, so threads asking for the same
 * path read the file once, later ones waiting.
 */
#include "cad/view/ImageCache.h"

#include <QDir>
#include <QFileInfo>

namespace cad {

const QImage* ImageCache::image(const std::string& fileName, const QString& folder) {
    QString path = QString::fromStdString(fileName);
    if (QFileInfo(path).isRelative() && !folder.isEmpty()) path = QDir(folder).filePath(path);
    const std::lock_guard lock(m_mutex);
    auto it = m_images.find(path);
    if (it == m_images.end()) it = m_images.emplace(path, QImage(path)).first;
    return it->second.isNull() ? nullptr : &it->second;
}

}  // namespace cad

/*
 * Saves a picture file under a new path, choosing the output format by the target's extension.
 */
#include "Common/SaveImage.h"

#include <cctype>
#include <filesystem>

#include <QImage>
#include <QSaveFile>
#include <QString>

namespace fs = std::filesystem;

std::string PictureExtension(const std::string& path) {
    std::string ext = fs::path(path).extension().string();
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

bool SavePictureTo(const std::string& picturePath, const std::string& target) {
    // A GIF is copied byte for byte, whatever the target's extension, because a QImage holds a
    // single frame and would lose the animation.
    if (PictureExtension(picturePath) == ".gif") {
        std::error_code ec;
        fs::copy_file(picturePath, target, fs::copy_options::overwrite_existing, ec);
        return !ec;
    }
    QImage image(QString::fromStdString(picturePath));
    if (image.isNull())
        return false;
    std::string ext = PictureExtension(target);
    // Any other extension, or none, is written as PNG.
    const char* format = ext == ".jpg" || ext == ".jpeg" ? "JPG" : ext == ".bmp" ? "BMP" : "PNG";
    // Written beside the target and renamed over it: a failed save keeps the file that was there.
    QSaveFile file(QString::fromStdString(target));
    // The && chain stops at the first failure, so commit does not run after a failed save.
    return file.open(QIODevice::WriteOnly) && image.save(&file, format) && file.commit();
}

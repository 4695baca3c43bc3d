#include "Common/SaveImage.h"

#include <cctype>
#include <filesystem>

#include <QImage>
#include <QSaveFile>
#include <QString>

#include "utilix_ui/FileDialog.h"
#include "utilix/TimeUtil.h"

namespace fs = std::filesystem;

namespace {

std::string LowerExtension(const std::string& path) {
    std::string ext = fs::path(path).extension().string();
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

}  // namespace

bool SavePictureTo(const std::string& picturePath, const std::string& target) {
    if (LowerExtension(picturePath) == ".gif") {
        std::error_code ec;
        fs::copy_file(picturePath, target, fs::copy_options::overwrite_existing, ec);
        return !ec;
    }
    QImage image(QString::fromStdString(picturePath));
    if (image.isNull())
        return false;
    std::string ext = LowerExtension(target);
    const char* format = ext == ".jpg" || ext == ".jpeg" ? "JPG" : ext == ".bmp" ? "BMP" : "PNG";
    // Written beside the target and renamed over it: a failed save keeps the file that was there.
    QSaveFile file(QString::fromStdString(target));
    return file.open(QIODevice::WriteOnly) && image.save(&file, format) && file.commit();
}

void SaveImageAs(const std::string& picturePath, HWND owner) {
    std::string name = "Veltis图片" + GetCurTimeForFilename();
    std::string ext = LowerExtension(picturePath);
    if (ext == ".gif") {
        std::string filter = ext + std::string(1, '\0') + "*" + ext + std::string(1, '\0');
        if (GetSaveFileNameUtil(name, filter, owner) && !name.empty())
            SavePictureTo(picturePath, name + ".gif");
        return;
    }
    std::string filter;
    for (const char* item :
         {"PNG 文件(*.png)", "*.png", "JPG 文件(*.jpg)", "*.jpg", "BMP 文件(*.bmp)", "*.bmp"}) {
        filter += item;
        filter += '\0';
    }
    std::string target = name + ext;
    if (GetSaveFileNameUtil(target, filter, owner) && !target.empty())
        SavePictureTo(picturePath, target);
}

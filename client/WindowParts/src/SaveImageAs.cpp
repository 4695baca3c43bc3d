#include "WindowParts/SaveImageAs.h"

#include "Common/SaveImage.h"
#include "utilix/TimeUtil.h"
#include "utilix_ui/FileDialog.h"

void SaveImageAs(const std::string& picturePath, HWND owner) {
    std::string name = "Veltis图片" + GetCurTimeForFilename();
    std::string ext = PictureExtension(picturePath);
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

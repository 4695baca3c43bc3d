#include "FaceLogic/FaceList.h"

#include <QFile>
#include <QString>
#include <QXmlStreamReader>

#include "Common/AppFolders.h"

CFaceList g_faceList;

void CFaceList::Reset() {
    itemWidth = itemHeight = zoomWidth = zoomHeight = row = col = 0;
    faces.clear();
}

bool CFaceList::LoadFaceList(const std::string& path, const std::string& folder) {
    Reset();
    std::string base = folder.empty() ? GetModuleDir(reinterpret_cast<const void*>(&g_faceList)) : folder;
    std::string rel = path;
    for (char& c : rel)
        if (c == '\\')
            c = '/';
    QFile file(QString::fromStdString(base + rel));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty())
        return false;

    QXmlStreamReader xml(bytes);
    std::vector<std::shared_ptr<CFaceInfo>> list;
    int depth = 0;
    int rootValues[6] = {};
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++depth;
            const QXmlStreamAttributes a = xml.attributes();
            if (depth == 1) {
                const char* names[6] = {"item_width",  "item_height", "zoom_width",
                                        "zoom_height", "row",         "col"};
                for (int i = 0; i < 6; ++i)
                    rootValues[i] = a.value(names[i]).toInt();
            } else if (depth == 2) {
                auto face = std::make_shared<CFaceInfo>();
                face->id = a.hasAttribute("id") ? a.value("id").toInt() : -1;
                face->index = int(list.size());
                face->name = a.value("value").toString().toStdString();
                const QString file = a.value("file").toString();
                face->file = base + "Face/" + file.toStdString();
                QString png = file;
                if (png.endsWith(".gif", Qt::CaseInsensitive))
                    png = png.left(png.size() - 4) + ".png";
                face->pngFile = base + "FacePng/" + png.toStdString();
                list.push_back(std::move(face));
            }
        } else if (xml.isEndElement()) {
            --depth;
        }
    }
    if (xml.hasError())
        return false;
    itemWidth = rootValues[0];
    itemHeight = rootValues[1];
    zoomWidth = rootValues[2];
    zoomHeight = rootValues[3];
    row = rootValues[4];
    col = rootValues[5];
    faces = std::move(list);
    return true;
}

std::shared_ptr<CFaceInfo> CFaceList::FindFaceInfoById(int id) const {
    for (const auto& f : faces)
        if (f->id == id)
            return f;
    return nullptr;
}

std::shared_ptr<CFaceInfo> CFaceList::FindFaceInfoByName(const std::string& name) const {
    for (const auto& f : faces)
        if (f->name == name)
            return f;
    return nullptr;
}

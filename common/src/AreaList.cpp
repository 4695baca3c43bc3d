#include "utilix/AreaList.h"

#include <QFile>
#include <QXmlStreamReader>

#include "win/Folders.h"

AreaList ReadAreaList(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    AreaList list;
    QXmlStreamReader xml(&file);  // the byte-order mark is the reader's
    auto name = [&xml] { return xml.attributes().value("name").toString().toStdString(); };
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto tag = xml.name();
        if (tag == QLatin1String("province")) {
            list.push_back({name(), {}});
        } else if (tag == QLatin1String("city") && !list.empty()) {
            list.back().cities.push_back({name(), {}});
        } else if (tag == QLatin1String("area") && !list.empty() && !list.back().cities.empty()) {
            list.back().cities.back().areas.push_back(name());
        }
    }
    if (xml.hasError())
        return {};
    return list;
}

const AreaList& ProgramAreaList() {
    static const AreaList list = ReadAreaList(GetProgramFolder() + "/Res/area_list.xml");
    return list;
}

/*
 * Reads a page's request for the user selector into its parameters and writes a selection back as
 * JSON; both directions use entries with a "type" and a "name".
 */
#include "MainWndLogic/BrowserRecords.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "qtutil/MapJson.h"

namespace {
constexpr char kSelectUser[] = "Dialog.getSelectUser";
}

bool ParseSelectUserRequest(const std::string& request, stSelectUserParam* p) {
    if (request.rfind(kSelectUser, 0) != 0)
        return false;
    // The name has 20 characters and one separator follows, so the JSON starts at index 21. A
    // request without arguments gives empty text, and the defaults below stay.
    std::string json = request.size() > 21 ? request.substr(21) : std::string();
    *p = stSelectUserParam();
    p->minPeople = 1;
    p->maxPeople = -1;
    p->optionBits = 526;
    p->meetingTitleSwitch = 0;
    p->selection = std::make_shared<stSelection>();
    QJsonObject o = qtutil::readJsonDocument(QByteArray::fromStdString(json)).object();
    if (o.value("selected").isArray()) {
        for (const QJsonValue& v : o.value("selected").toArray()) {
            QJsonObject e = v.toObject();
            // An entry with a missing or wrongly typed field is dropped alone; the rest of the
            // request still counts.
            if (e.value("type").isDouble() && e.value("name").isString())
                p->selection->emplace(e.value("type").toInt(), e.value("name").toString().toStdString());
        }
    }
    if (o.value("filter").isArray()) {
        for (const QJsonValue& v : o.value("filter").toArray()) {
            QJsonObject e = v.toObject();
            if (e.value("name").isString())
                p->filterNames.push_back(e.value("name").toString().toStdString());
        }
    }
    return true;
}

std::string SelectionToJson(const stSelection& selection) {
    QJsonArray a;
    for (const auto& [kind, name] : selection)
        a.append(QJsonObject{{"type", kind}, {"name", QString::fromStdString(name)}});
    return QJsonDocument(a).toJson(QJsonDocument::Compact).toStdString();
}

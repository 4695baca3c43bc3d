// The internal (Qt) form of a box record and its converters to and from the public form.
#pragma once

#include <QMap>
#include <QMetaType>
#include <QString>

#include "carvokit/CarvoSDK.h"

namespace carvo {

struct BOX_MEETING_INFO {
    QString boxId;
    short port = 0;
    QString address;
    QMap<QString, QString> params;
    QString dispName;
};

void ToPublic(const BOX_MEETING_INFO& in, CARVOSDK::BOX_MEETING_INFO& out);
void ToInternal(const CARVOSDK::BOX_MEETING_INFO& in, BOX_MEETING_INFO& out);
std::map<std::string, std::string> ToStdMap(const QMap<QString, QString>& in);

// The protocol settings in force (CARVOSDK::SetNetSettings).
CARVOSDK::NetSettings CurrentNetSettings();

}  // namespace carvo

Q_DECLARE_METATYPE(carvo::BOX_MEETING_INFO)

// Map conversions and JSON (QJsonDocument). 8-bit texts are UTF-8.
#pragma once

#include <map>
#include <string>

#include <QByteArray>
#include <QJsonDocument>
#include <QMap>
#include <QString>
#include <QVariant>

#include "qtutil/Namespace.h"

namespace QTUTIL_HIDDEN qtutil {

QMap<QString, QString> stdMapToQMap(const std::map<std::string, std::string>& in);
void qMapToStdMap(const QMap<QString, QString>& in, std::map<std::string, std::string>& out);
QString mapValue(const QMap<QString, QString>& map, const QString& key);
std::string stdMapValue(const std::map<std::string, std::string>& map, const std::string& key);
// The value, or an invalid QVariant.
QVariant variantMapValue(const QVariantMap& map, const QString& key);
// def when the key is missing or its value invalid, else the value as int.
int variantMapInt(const QVariantMap& map, const QString& key, int def);
// "key=value;" for each entry in key order.
QString mapToText(const QMap<QString, QString>& map);
QVariantMap toVariantMap(const QMap<QString, QString>& map);
QMap<QString, QString> toStringMap(const QVariantMap& map);

// QJsonDocument::fromJson, the last of the members an object names twice kept as there, but
// without the memory Qt 5 loses with the value an earlier one held: the earlier ones are left out
// of the text it reads. Every JSON text from outside is read through this.
QJsonDocument readJsonDocument(const QByteArray& json, QJsonParseError* error = nullptr);

// Compact JSON text; empty for a null or invalid variant.
QByteArray variantToJson(const QVariant& value);
// The parsed value; invalid when the text is no JSON.
QVariant parseJson(const QByteArray& json);
QByteArray stringMapToJson(const QMap<QString, QString>& map);
// Keys are the decimal texts of the numbers.
QByteArray intMapToJson(const QMap<int, QString>& map);
// The members of a JSON object as texts (numbers as their decimal text); empty for anything else.
QMap<QString, QString> parseJsonMap(const QByteArray& json);

}  // namespace qtutil

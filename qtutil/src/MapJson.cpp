#include "qtutil/MapJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

namespace QTUTIL_HIDDEN qtutil {

QMap<QString, QString> stdMapToQMap(const std::map<std::string, std::string>& in) {
    QMap<QString, QString> out;
    for (const auto& [k, v] : in)
        out.insert(QString::fromStdString(k), QString::fromStdString(v));
    return out;
}

void qMapToStdMap(const QMap<QString, QString>& in, std::map<std::string, std::string>& out) {
    out.clear();
    for (auto it = in.cbegin(); it != in.cend(); ++it)
        out[it.key().toStdString()] = it.value().toStdString();
}

QString mapValue(const QMap<QString, QString>& map, const QString& key) { return map.value(key); }

std::string stdMapValue(const std::map<std::string, std::string>& map, const std::string& key) {
    auto it = map.find(key);
    return it == map.end() ? std::string() : it->second;
}

QVariant variantMapValue(const QVariantMap& map, const QString& key) { return map.value(key); }

int variantMapInt(const QVariantMap& map, const QString& key, int def) {
    QVariant v = map.value(key);
    return v.isValid() ? v.toInt() : def;
}

QString mapToText(const QMap<QString, QString>& map) {
    QString text;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        text += it.key() + '=' + it.value() + ';';
    return text;
}

QVariantMap toVariantMap(const QMap<QString, QString>& map) {
    QVariantMap out;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        out.insert(it.key(), it.value());
    return out;
}

QMap<QString, QString> toStringMap(const QVariantMap& map) {
    QMap<QString, QString> out;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        out.insert(it.key(), it.value().toString());
    return out;
}

QByteArray variantToJson(const QVariant& value) {
    if (value.isNull() || !value.isValid())
        return QByteArray();
    QJsonValue v = QJsonValue::fromVariant(value);
    if (v.isObject())
        return QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact);
    if (v.isArray())
        return QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact);
    // A bare value: written inside an array, then unwrapped.
    QByteArray text = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
    return text.mid(1, text.size() - 2);
}

QVariant parseJson(const QByteArray& json) {
    QJsonParseError error{};
    QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error == QJsonParseError::NoError)
        return doc.toVariant();
    // QJsonDocument takes only objects and arrays at the top; a bare value is read inside an array.
    QJsonDocument wrapped = QJsonDocument::fromJson("[" + json + "]", &error);
    if (error.error != QJsonParseError::NoError || wrapped.array().size() != 1)
        return QVariant();
    return wrapped.array().at(0).toVariant();
}

QByteArray stringMapToJson(const QMap<QString, QString>& map) {
    QJsonObject o;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        o.insert(it.key(), it.value());
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

QByteArray intMapToJson(const QMap<int, QString>& map) {
    QJsonObject o;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        o.insert(QString::number(it.key()), it.value());
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

QMap<QString, QString> parseJsonMap(const QByteArray& json) {
    QMap<QString, QString> out;
    QJsonParseError error{};
    QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return out;
    const QJsonObject o = doc.object();
    for (auto it = o.begin(); it != o.end(); ++it)
        out.insert(it.key(), it.value().toVariant().toString());
    return out;
}

}  // namespace qtutil

#include "qtutil/MapJson.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <algorithm>
#include <utility>
#include <vector>

namespace QTUTIL_HIDDEN qtutil {

namespace {

// Walks JSON text far enough to find the members of each object and their names, and notes each
// member that a later one of the same name replaces. Values are skipped, not checked: Qt's parser
// judges the text, and the values of the members left out are judged on their own.
class RepeatedMembers {
public:
    struct Replaced {
        qsizetype start, end;            // the member with its comma, up to where the next starts
        qsizetype valueStart, valueEnd;  // its value
        bool operator<(const Replaced& other) const { return start < other.start; }
    };

    explicit RepeatedMembers(const QByteArray& text)
        : m_begin(text.constData()), m_end(m_begin + text.size()) {
        m_p = m_begin;
        Value(0);
    }
    std::vector<Replaced>& Members() { return m_replaced; }
    // Where the strings hold a NUL byte as it is, in text order.
    const std::vector<qsizetype>& Nuls() const { return m_nuls; }

private:
    // Deeper than Qt reads: the text is an error anyway.
    static constexpr int kMaxDepth = 1100;

    void Space() {
        while (m_p < m_end && (*m_p == ' ' || *m_p == '\t' || *m_p == '\n' || *m_p == '\r'))
            ++m_p;
    }
    bool String(QString* name) {
        const char* start = m_p++;
        bool escaped = false;
        while (m_p < m_end && *m_p != '"') {
            if (*m_p == '\0')
                m_nuls.push_back(m_p - m_begin);
            if (*m_p == '\\') {
                escaped = true;
                ++m_p;
            }
            ++m_p;
        }
        if (m_p >= m_end)
            return false;
        ++m_p;
        if (!name)
            return true;
        if (!escaped) {
            *name = QString::fromUtf8(start + 1, int(m_p - start - 2));
        } else {
            // Escapes are decoded as Qt decodes them, by Qt.
            const QByteArray alone = "[" + QByteArray(start, int(m_p - start)) + "]";
            QJsonParseError error{};
            const QJsonDocument decoded = QJsonDocument::fromJson(alone, &error);
            if (error.error != QJsonParseError::NoError)
                return false;
            *name = decoded.array().at(0).toString();
        }
        return true;
    }
    bool Value(int depth) {
        Space();
        if (m_p >= m_end || depth > kMaxDepth)
            return false;
        switch (*m_p) {
        case '{': return Object(depth + 1);
        case '[': return Array(depth + 1);
        case '"': return String(nullptr);
        default:
            while (m_p < m_end && *m_p != ',' && *m_p != '}' && *m_p != ']')
                ++m_p;
            return true;
        }
    }
    bool Array(int depth) {
        ++m_p;
        Space();
        if (m_p < m_end && *m_p == ']') {
            ++m_p;
            return true;
        }
        for (;;) {
            if (!Value(depth))
                return false;
            Space();
            if (m_p < m_end && *m_p == ',') {
                ++m_p;
                continue;
            }
            if (m_p < m_end && *m_p == ']') {
                ++m_p;
                return true;
            }
            return false;
        }
    }
    bool Object(int depth) {
        ++m_p;
        Space();
        if (m_p < m_end && *m_p == '}') {
            ++m_p;
            return true;
        }
        QHash<QString, Replaced> seen;
        for (;;) {
            Space();
            Replaced member{};
            member.start = m_p - m_begin;
            QString name;
            if (m_p >= m_end || *m_p != '"' || !String(&name))
                return false;
            Space();
            if (m_p >= m_end || *m_p != ':')
                return false;
            ++m_p;
            Space();
            member.valueStart = m_p - m_begin;
            if (!Value(depth))
                return false;
            member.valueEnd = m_p - m_begin;
            Space();
            const bool more = m_p < m_end && *m_p == ',';
            if (more)
                ++m_p;
            member.end = m_p - m_begin;
            auto earlier = seen.find(name);
            if (earlier != seen.end()) {
                m_replaced.push_back(*earlier);
                *earlier = member;
            } else {
                seen.insert(name, member);
            }
            if (more)
                continue;
            if (m_p < m_end && *m_p == '}') {
                ++m_p;
                return true;
            }
            return false;
        }
    }

    const char* m_begin;
    const char* m_end;
    const char* m_p;
    std::vector<Replaced> m_replaced;
    std::vector<qsizetype> m_nuls;
};

}  // namespace

QJsonDocument readJsonDocument(const QByteArray& json, QJsonParseError* error) {
    RepeatedMembers repeated(json);
    auto& replaced = repeated.Members();
    // Qt compares names holding a NUL byte as it is only up to that byte, not as it reads them:
    // written as an escape, the NUL reads the same and the name is compared whole.
    const std::vector<qsizetype>& nuls = repeated.Nuls();
    if (replaced.empty() && nuls.empty())
        return QJsonDocument::fromJson(json, error);
    std::sort(replaced.begin(), replaced.end());
    QByteArray kept;
    kept.reserve(json.size());
    qsizetype from = 0;
    size_t nul = 0;
    auto copyUpTo = [&](qsizetype to) {
        for (; nul < nuls.size() && nuls[nul] < to; ++nul) {
            if (nuls[nul] < from)
                continue;  // in a member left out
            kept.append(json.constData() + from, int(nuls[nul] - from));
            kept.append("\\u0000");
            from = nuls[nul] + 1;
        }
        kept.append(json.constData() + from, int(to - from));
        from = to;
    };
    for (const auto& member : replaced) {
        if (member.start < from)
            continue;  // inside a member already left out
        // A text with a broken value stays an error, wherever the value is.
        QJsonParseError valueError{};
        const QByteArray value = json.mid(int(member.valueStart), int(member.valueEnd - member.valueStart));
        readJsonDocument("[" + value + "]", &valueError);
        if (valueError.error != QJsonParseError::NoError) {
            if (error)
                *error = valueError;
            return QJsonDocument();
        }
        copyUpTo(member.start);
        from = member.end;
    }
    copyUpTo(json.size());
    return QJsonDocument::fromJson(kept, error);
}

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
    QJsonDocument doc = readJsonDocument(json, &error);
    if (error.error == QJsonParseError::NoError)
        return doc.toVariant();
    // QJsonDocument takes only objects and arrays at the top; a bare value is read inside an array.
    QJsonDocument wrapped = readJsonDocument("[" + json + "]", &error);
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
    QJsonDocument doc = readJsonDocument(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return out;
    const QJsonObject o = doc.object();
    for (auto it = o.begin(); it != o.end(); ++it)
        out.insert(it.key(), it.value().toVariant().toString());
    return out;
}

}  // namespace qtutil

/*
 * Answers the queries that web pages send to the client. MatchQuery recognises a query by its name
 * and cuts out the JSON behind it; AnswerQuery runs it against the host and fills in the answer.
 * The Read helpers write their target only when the page sent a value of the right type, so a
 * caller's defaults survive missing or odd fields.
 */
#include "MainWndLogic/JsBridge.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "utilix/MD5.h"
#include "qtutil/MapJson.h"

namespace {

struct QueryName {
    const char* name;
    BridgeQuery query;
    bool hasArguments;
};

// Names are matched as prefixes in this order, so a name that begins with another one would have
// to stand before it.
const QueryName kQueries[] = {
    {"veltis.getLonginType", BridgeQuery::GetLoginType, false},
    {"veltis.jumpBindMobile", BridgeQuery::JumpBindMobile, false},
    {"veltis.openWebWindow", BridgeQuery::OpenWebWindow, true},
    {"veltis.openAddWindow", BridgeQuery::OpenAddWindow, true},
    {"veltis.getMyTelephone", BridgeQuery::GetMyTelephone, false},
    {"veltis.getUserTelephone", BridgeQuery::GetUserTelephone, true},
};

QJsonObject Object(const std::string& json) {
    QJsonDocument d = qtutil::readJsonDocument(QByteArray::fromStdString(json));
    // Broken JSON, or JSON that is no object, reads as an empty object, so the callers need no
    // error path.
    return d.isObject() ? d.object() : QJsonObject();
}

// A number of the page as a 64-bit integer (cut toward zero); false for one beyond that range,
// which is then left unread like a value that is no number.
bool ReadInteger(const QJsonObject& o, const char* key, int64_t* out) {
    QJsonValue v = o.value(key);
    if (!v.isDouble())
        return false;
    const double d = v.toDouble();
    // The negated test also refuses NaN. The upper bound is exclusive because 2^63 itself does not
    // fit into int64_t.
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0))
        return false;
    *out = static_cast<int64_t>(d);
    return true;
}

void ReadInt(const QJsonObject& o, const char* key, int* out) {
    int64_t n = 0;
    if (ReadInteger(o, key, &n))
        *out = static_cast<int>(n);
}

void ReadColor(const QJsonObject& o, const char* key, uint32_t* out) {
    int64_t n = 0;
    // A colour such as 0xFF112233 arrives as 4279312947, which is beyond int, hence the way
    // through 64 bits.
    if (ReadInteger(o, key, &n))
        *out = static_cast<uint32_t>(n);
}

void ReadBool(const QJsonObject& o, const char* key, bool* out) {
    QJsonValue v = o.value(key);
    if (v.isBool())
        *out = v.toBool();
}

void ReadButton(const QJsonObject& bar, const char* key, bool* out) {
    QJsonValue v = bar.value(key);
    if (v.isObject())
        ReadBool(v.toObject(), "visible", out);
}

}  // namespace

BridgeQuery MatchQuery(const std::string& request, std::string* json) {
    for (const QueryName& q : kQueries) {
        std::string name = q.name;
        if (request.compare(0, name.size(), name) != 0)
            continue;
        // One separator after the name is dropped: "veltis.openAddWindow?{}" gives "{}". Queries
        // without arguments get empty text even if something follows.
        if (json)
            *json = q.hasArguments && request.size() > name.size() + 1 ? request.substr(name.size() + 1)
                                                                       : std::string();
        return q.query;
    }
    return BridgeQuery::None;
}

stWebWndOptions ParseWebWindowOptions(const std::string& json, std::string* url) {
    stWebWndOptions o;
    QJsonObject obj = Object(json);
    if (url)
        *url = obj.value("url").toString().toStdString();
    o.title = obj.value("name").toString().toStdString();
    // "top" names the horizontal position and "left" the vertical one, as the pages send them
    ReadInt(obj, "top", &o.left);
    ReadInt(obj, "left", &o.top);
    ReadInt(obj, "width", &o.width);
    ReadInt(obj, "height", &o.height);
    // Unlike the fields around it, this one becomes false when the page leaves it out, whatever
    // the default was.
    o.resizable = obj.value("resizable").toBool(false);
    ReadInt(obj, "bordersize", &o.borderSize);
    ReadColor(obj, "bordercolor", &o.borderColor);
    QJsonValue bar = obj.value("titlebar");
    // Without a titlebar object all the title bar and button defaults stay.
    if (bar.isObject()) {
        QJsonObject b = bar.toObject();
        ReadBool(b, "visible", &o.titleBarVisible);
        ReadInt(b, "height", &o.titleBarHeight);
        ReadColor(b, "backgroundcolor", &o.titleBarColor);
        ReadColor(b, "textcolor", &o.titleTextColor);
        ReadButton(b, "refreshbutton", &o.refreshButton);
        ReadButton(b, "minbutton", &o.minButton);
        ReadButton(b, "maxbutton", &o.maxButton);
        ReadButton(b, "restorebutton", &o.restoreButton);
        ReadButton(b, "closebutton", &o.closeButton);
    }
    return o;
}

stBridgeAnswer AnswerQuery(const std::string& request, IBridgeHost& host, HWND browserWindow) {
    std::string json;
    stBridgeAnswer a;
    BridgeQuery q = MatchQuery(request, &json);
    if (q == BridgeQuery::None)
        return a;
    a.handled = true;
    // Success is assumed; only the two cases that can fail, binding a mobile and finding a
    // member's number, take it back with code -1 and a text for the page.
    a.success = true;
    switch (q) {
    case BridgeQuery::GetLoginType: a.text = host.IsGuestAccount() ? "1" : "0"; break;
    case BridgeQuery::JumpBindMobile:
        if (!host.BindMobile(browserWindow)) {
            a.success = false;
            a.code = -1;
            a.text = "用户取消操作";
        }
        break;
    case BridgeQuery::OpenWebWindow: {
        std::string url;
        stWebWndOptions o = ParseWebWindowOptions(json, &url);
        host.OpenWebWindow(url, o);
        break;
    }
    case BridgeQuery::OpenAddWindow: {
        QJsonObject obj = Object(json);
        // Stays 0 when the page names no selectedid.
        int selected = 0;
        ReadInt(obj, "selectedid", &selected);
        host.OpenAddWindow(browserWindow, selected, obj.value("searchTavloUrl").toString().toStdString());
        break;
    }
    case BridgeQuery::GetMyTelephone: a.text = host.GetLoginUserName(); break;
    case BridgeQuery::GetUserTelephone: {
        std::string jid = Object(json).value("jid").toString().toStdString();
        // "3003@z" gives "3003"; without an '@' find returns npos and the whole text is the user.
        std::string user = jid.substr(0, jid.find('@'));
        std::string mobile;
        if (host.FindMemberMobile(user, &mobile)) {
            a.text = mobile;
        } else {
            a.success = false;
            a.code = -1;
            a.text = "未找到";
        }
        break;
    }
    case BridgeQuery::None: break;
    }
    return a;
}

std::vector<std::string> ParseAuthHosts(const std::string& commaText) {
    std::vector<std::string> hosts;
    size_t start = 0;
    // With <= an empty text still makes one pass, and the loop ends because start moves to size +
    // 1 after the last piece.
    while (start <= commaText.size()) {
        size_t end = commaText.find(',', start);
        if (end == std::string::npos)
            end = commaText.size();
        std::string h = commaText.substr(start, end - start);
        size_t a = h.find_first_not_of(" \t");
        size_t b = h.find_last_not_of(" \t");
        // Pieces that are empty or only blanks are skipped: "a, b ,,c" gives "a", "b" and "c".
        if (a != std::string::npos)
            hosts.push_back(h.substr(a, b - a + 1));
        start = end + 1;
    }
    return hosts;
}

std::string Md5Hex(const std::string& text) { return MD5(text).toString(); }

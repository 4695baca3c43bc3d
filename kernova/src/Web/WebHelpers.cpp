#include "Web/WebHelpers.h"

#include <cctype>
#include <cstdio>
#include <ctime>
#include <mutex>

#include <curl/curl.h>

#include <QJsonDocument>
#include <QJsonObject>

#include "Web/FileProcessHandler.h"
#include "kernova_data/KernovaLog.h"
#include "qtutil/MapJson.h"
#include "UniversalPlatform.h"

namespace {

void initCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t collect(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<QByteArray*>(user);
    const size_t bytes = size * count;
    if (static_cast<size_t>(body->size()) + bytes > kHttpMaxBody)
        return 0;  // ends the transfer with a write error
    body->append(data, static_cast<int>(bytes));
    return bytes;
}

size_t store(char* data, size_t size, size_t count, void* user) {
    auto* handler = static_cast<FileProcessHandler*>(user);
    return handler->write(data, size * count) ? size * count : 0;
}

// A GET with the common options; the caller sets where the body goes.
CURL* newGet(const QString& url) {
    initCurl();
    CURL* curl = curl_easy_init();
    if (!curl)
        return nullptr;
    const QByteArray address = url.toUtf8();
    curl_easy_setopt(curl, CURLOPT_URL, address.constData());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, 10000L);
    return curl;
}

}  // namespace

QString makeHttpUrl(const std::string& host) { return QString::fromStdString("http://" + host + "/"); }

QString makeValidCodeUrl(const std::string& host) {
    return makeHttpUrl(host) + QStringLiteral("SolvarGateWay/authToken/getValidCode.do");
}

std::string& getDefaultWebHost() {
    static std::string host = "192.168.1.10:8080";
    return host;
}

std::string encodeQueryValue(const std::string& value) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : value) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

bool httpGet(const QString& url, QByteArray& body) {
    body.clear();
    CURL* curl = newGet(url);
    if (!curl)
        return false;
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, kHttpTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    return code == CURLE_OK;
}

std::string& getSdkWebHost() {
    static std::string host = "conf.plenova.net";
    return host;
}

bool postJson(const QString& url, const QByteArray& body, QByteArray& reply) {
    reply.clear();
    CURL* curl = newGet(url);
    if (!curl)
        return false;
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.constData());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, kPostJsonTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    curl_slist_free_all(headers);
    return code == CURLE_OK;
}

bool downloadFile(const QString& url, const QString& path) {
    FileProcessHandler handler(path.toStdString(), kDownloadMaxBytes);
    if (!handler.isOpen())
        return false;
    CURL* curl = newGet(url);
    if (!curl)
        return false;
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kDownloadStallSeconds);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, store);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &handler);
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    return code == CURLE_OK && handler.commit();
}

QString getValidCode() {
    const std::string account = UniversalPlatform::instance().account();
    const QString url = makeValidCodeUrl(getDefaultWebHost()) + QStringLiteral("?jid=") +
                        QString::fromStdString(encodeQueryValue(account));
    QByteArray body;
    httpGet(url, body);
    const QString token = readValidToken(body);
    // The token itself never reaches the log.
    QString shown = QString::fromUtf8(body);
    if (!token.isEmpty())
        shown.replace(token, QStringLiteral("******"));
    KLOG(0, url.toStdString() << "\n" << shown.toStdString());
    return token;
}

QString readValidToken(const QByteArray& body) {
    const QJsonDocument document = qtutil::readJsonDocument(body);
    const QJsonObject object = document.isObject() ? document.object() : QJsonObject();
    return object.value(QStringLiteral("validToken")).toString();
}

QString hashHex(const QByteArray& data, int algorithm) {
    return QString::fromLatin1(
        QCryptographicHash::hash(data, static_cast<QCryptographicHash::Algorithm>(algorithm)).toHex());
}

bool isHttpUrl(const char* text) {
    if (!text)
        return false;
    auto startsWith = [text](const char* prefix) {
        for (size_t i = 0; prefix[i]; ++i)
            if (!text[i] || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
                return false;
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

int64_t parseTimeText(const char* text) {
    if (!text || !*text)
        return 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millis = 0;
    std::sscanf(text, "%04d-%02d-%02d %02d:%02d:%02d.%3d", &year, &month, &day, &hour, &minute, &second,
                &millis);
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&t));
}

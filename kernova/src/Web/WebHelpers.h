// The core's web helpers: the web API's base URL, blocking HTTP GET and download over libcurl
// (time-outs and size limits; no event loop, so nothing queued to the calling thread runs inside),
// the web token, digests, the web-address test and the service's time texts. Any thread.
#pragma once

#include <cstdint>
#include <string>

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>

constexpr long kHttpTimeoutMs = 30000;
constexpr size_t kHttpMaxBody = 8u << 20;
constexpr long kDownloadStallSeconds = 30;  // a download without a byte for this long fails
constexpr int64_t kDownloadMaxBytes = int64_t(1) << 30;

QString makeHttpUrl(const std::string& host);
QString makeValidCodeUrl(const std::string& host);
// "host:port" of the web API; set once at start-up, before the helpers run.
std::string& getDefaultWebHost();
// "host:port" of the meeting SDK maker's web server, which hands out meeting access tokens.
std::string& getSdkWebHost();
constexpr long kPostJsonTimeoutMs = 15000;
// POSTs a JSON body; true when no network error happened within kPostJsonTimeoutMs (a reply cut
// short by the time-out gives false). reply gets what arrived.
bool postJson(const QString& url, const QByteArray& body, QByteArray& reply);
// True when the request completed without a network error; body gets what arrived (at most
// kHttpMaxBody bytes: a longer body fails).
bool httpGet(const QString& url, QByteArray& body);
// Downloads to a temporary name beside path and renames it over path when the whole body arrived;
// a failed download leaves path as it was.
bool downloadFile(const QString& url, const QString& path);
// The web token for the logged-in account; empty on any failure.
QString getValidCode();
// The "validToken" text of the token service's JSON answer; empty for any other answer.
QString readValidToken(const QByteArray& body);
QString hashHex(const QByteArray& data, int algorithm = QCryptographicHash::Md5);
bool isHttpUrl(const char* text);
// Local "%04d-%02d-%02d %02d:%02d:%02d.%3d" as seconds since 1970; 0 for no text, -1 when it
// cannot be represented.
int64_t parseTimeText(const char* text);
// Percent-encodes a URL query value.
std::string encodeQueryValue(const std::string& value);

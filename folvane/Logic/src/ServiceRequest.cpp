#include "folvane/logic/ServiceRequest.h"

#include <algorithm>
#include <climits>

#include <rapidjson/document.h>

#include "LogFile/LogLine.h"
#include "folvane/logic/HttpClient.h"

namespace Logic {

const char kOpUpload[] = "upload";
const char kOpDownload[] = "download";
const char kOpDelete[] = "delete";
const char kOpMove[] = "move";
const char kOpTransmit[] = "transmit";
const char kOpShare[] = "share";
const char kOpList[] = "list";

std::string BuildServiceUrl(const std::string& base, const std::string& operation, const std::string& token,
                            const QueryList& query) {
    std::string url = base + "/" + operation + "?token=" + CHttpClient::Escape(token);
    for (const auto& [key, value] : query)
        url += "&" + key + "=" + CHttpClient::Escape(value);
    return url;
}

std::string RedactUrl(const std::string& url) {
    size_t at = url.find("?token=");
    if (at == std::string::npos)
        return url;
    at += 7;
    size_t end = url.find('&', at);
    return url.substr(0, at) + "***" + (end == std::string::npos ? std::string() : url.substr(end));
}

int LeadingNumber(const std::string& text) {
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
        if (value > 1000000000)
            break;
    }
    return static_cast<int>(std::min<long long>(value, INT_MAX));
}

bool ReadServiceReply(const std::string& reply, CHttpRequestResult& result, int fields) {
    rapidjson::Document doc;
    doc.Parse(reply.c_str(), reply.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        VT_LOG_ERROR("data error.\n" << reply);
        return false;
    }
    auto member = doc.FindMember("result");
    if (member == doc.MemberEnd() || member->value.IsNull()) {
        VT_LOG_ERROR("data error.\n" << reply);
        return false;
    }
    // A number where a text is expected is read as that number.
    if (member->value.IsString())
        result.code = LeadingNumber(member->value.GetString());
    else if (member->value.IsInt())
        result.code = member->value.GetInt();
    else
        result.code = 0;
    bool success = result.code == kCodeSuccess;
    auto description = doc.FindMember("description");
    if (description != doc.MemberEnd() && description->value.IsString() &&
        ((fields & kReadDescription) || (!success && (fields & kReadDescriptionOnFailure))))
        result.description = description->value.GetString();
    if (!success) {
        VT_LOG_ERROR("operation error.\n" << reply);
        return false;
    }
    auto url = doc.FindMember("url");
    if ((fields & kReadUrl) && url != doc.MemberEnd() && url->value.IsString())
        result.detail.SetRemotePath(url->value.GetString());
    return true;
}

}  // namespace Logic

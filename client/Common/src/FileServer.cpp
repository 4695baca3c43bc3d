#include "Common/FileServer.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>

#include <rapidjson/document.h>

#include "Common/FileTransProgress.h"
#include "Common/HttpUtil.h"
#include "Common/IClientCore.h"
#include "LogFile/LogLine.h"
#include "utilix/MD5.h"
#include "utilix/StringUtil.h"

namespace {

// Between the user part and the session text in the file-server token.
const char kTokenSeparator[] = "##";

const char* Category(int kind) { return kind == UPLOAD_KIND_AVATAR ? "pri" : "pub"; }
const char* Type(int kind) {
    switch (kind) {
    case UPLOAD_KIND_AVATAR: return "avatar";
    case UPLOAD_KIND_WORKLINE: return "workline";
    default: return "im";
    }
}

std::string FileMd5(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::string();
    MD5 md5;
    md5.update(in);
    return md5.toString();
}

std::string BareJid(const std::string& jid) { return jid.substr(0, jid.find('/')); }

}  // namespace

std::string MakeFileServerToken(const std::string& userPart, const std::string& session) {
    return MD5(userPart + kTokenSeparator + session).toString();
}

std::string AnnouncedFileName(const std::string& path) {
    std::string name = path.substr(path.find_last_of('/') + 1);
    return FilterStrSpecialSymbol(name);
}

std::string RedactToken(const std::string& url) {
    std::string out = url;
    for (const char* key : {"token=", "code=", "sign="}) {
        size_t pos = 0;
        while ((pos = out.find(key, pos)) != std::string::npos) {
            bool itemStart = pos == 0 || out[pos - 1] == '?' || out[pos - 1] == '&';
            pos += strlen(key);
            if (!itemStart)
                continue;
            size_t end = out.find('&', pos);
            out.replace(pos, end == std::string::npos ? std::string::npos : end - pos, "***");
        }
    }
    return out;
}

std::string BuildFileServerUrl(const std::string& host, uint16_t port, const std::string& what, int kind,
                               const std::string& profileId, const std::string& fileName,
                               const std::string& hashCode, const std::string& token,
                               const std::vector<int64_t>& orgIds) {
    std::string url = "http://" + host + ":" + std::to_string(port) + "/" + what;
    url += "?category=" + HttpUrlEscape(Category(kind));
    url += "&type=" + HttpUrlEscape(Type(kind));
    url += "&profileId=" + HttpUrlEscape(profileId);
    url += "&fileName=" + HttpUrlEscape(fileName);
    url += "&hashCode=" + HttpUrlEscape(hashCode);
    url += "&token=" + HttpUrlEscape(token);
    if (!orgIds.empty())
        url += "&orgId=" + std::to_string(orgIds.front());
    return url;
}

stPreUploadInfo ParsePreUploadAnswer(const std::string& answer) {
    stPreUploadInfo info;
    rapidjson::Document doc;
    doc.Parse(answer.c_str(), answer.size());
    if (doc.HasParseError() || !doc.IsObject())
        return info;
    auto status = doc.FindMember("status");
    if (status == doc.MemberEnd() || !status->value.IsInt() || status->value.GetInt() != 200)
        return info;
    auto fast = doc.FindMember("fastUpload");
    if (fast != doc.MemberEnd() && fast->value.IsBool())
        info.fastUpload = fast->value.GetBool();
    auto cursor = doc.FindMember("cursor");
    if (cursor != doc.MemberEnd() && cursor->value.IsInt64() && cursor->value.GetInt64() >= 0)
        info.cursor = cursor->value.GetInt64();
    return info;
}

stPreUploadInfo QueryPreUpload(const std::string& url) {
    std::string answer;
    int result = HttpGet(url, answer);
    VT_LOG_INFO("ostr = " << RedactToken(url) << ", nRet = " << result << ", strResponse = " << answer);
    if (result != 0)
        return stPreUploadInfo();
    return ParsePreUploadAnswer(answer);
}

bool ReadUploadAnswerUrl(const std::string& answer, std::string& url) {
    rapidjson::Document doc;
    doc.Parse(answer.c_str(), answer.size());
    if (doc.HasParseError() || !doc.IsObject())
        return false;
    auto u = doc.FindMember("url");
    if (u == doc.MemberEnd() || !u->value.IsString())
        return false;
    url = u->value.GetString();
    return true;
}

int FileUpload(IFileServerAccount* server, const std::string& uploadUrl, const std::string& localPath,
               const std::string& peerJid, bool progress, std::string& fileUrl, int kind, bool needIcon) {
    std::string host;
    uint16_t port = 0;
    if (!server || !server->GetFileServer(&host, &port)) {
        VT_LOG_ERROR("no file server known");
        return FILE_SERVER_UNKNOWN;
    }
    std::string profileId = JidUserPart(server->GetClientJid());
    std::string token = MakeFileServerToken(profileId, server->GetSessionString());
    std::string fileName = AnnouncedFileName(localPath);
    std::string hash = FileMd5(localPath);
    std::vector<int64_t> orgIds = server->CollectDeptIds();

    std::string url = uploadUrl;
    if (url.empty()) {
        url = BuildFileServerUrl(host, port, "upload", kind, profileId, fileName, hash, token, orgIds);
        if (needIcon)
            url += "&needIcon=true";
    }
    stPreUploadInfo pre = QueryPreUpload(
        BuildFileServerUrl(host, port, "preupload", kind, profileId, fileName, hash, token, orgIds));

    std::string answer;
    int result = 0;
    if (pre.fastUpload) {
        result = HttpPostEmptyForm(url, answer);
    } else {
        url += "&cursor=" + std::to_string(pre.cursor);
        std::unique_ptr<stFileTransProgress> record;
        if (progress) {
            record = std::make_unique<stFileTransProgress>();
            record->hwnd = server->UploadProgressWindow();
            record->key = BareJid(peerJid);
            record->path = localPath;
            record->resumeOffset = static_cast<int32_t>(pre.cursor);
        }
        result = HttpUploadFile(url, localPath, answer, record.get(), pre.cursor);
    }
    if (result == 0) {
        std::string url;
        if (ReadUploadAnswerUrl(answer, url)) {
            fileUrl = url;
            VT_LOG_DEBUG("url = " << fileUrl);
        }
    }
    return result;
}

std::string BuildDefaultAvatarListUrl(const std::string& host, uint16_t port, const std::string& token,
                                      const std::string& type, const std::string& updateTime) {
    return "http://" + host + ":" + std::to_string(port) + "/list?token=" + HttpUrlEscape(token) +
           "&category=sys&type=" + HttpUrlEscape(type) + "&updateTime=" + HttpUrlEscape(updateTime);
}

std::string BuildDefaultAvatarDownloadUrl(const std::string& host, uint16_t port, const std::string& token,
                                          const std::string& type, const std::string& fileName,
                                          const std::string& fileId) {
    return "http://" + host + ":" + std::to_string(port) + "/download?token=" + HttpUrlEscape(token) +
           "&category=sys&type=" + HttpUrlEscape(type) + "&fileName=" + HttpUrlEscape(fileName) +
           "&fileId=" + HttpUrlEscape(fileId);
}

stDefaultAvatarList ParseDefaultAvatarList(const std::string& answer) {
    stDefaultAvatarList list;
    rapidjson::Document doc;
    doc.Parse(answer.c_str(), answer.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        VT_LOG_ERROR("DefaultAvator : data error.\n");
        return list;
    }
    auto result = doc.FindMember("result");
    if (result == doc.MemberEnd() || !result->value.IsString() || result->value.GetStringLength() == 0) {
        VT_LOG_ERROR("DefaultAvator : operation error.\n");
        return list;
    }
    if (std::strtol(result->value.GetString(), nullptr, 10) != 200)
        return list;
    list.ok = true;
    auto time = doc.FindMember("updateTime");
    if (time != doc.MemberEnd() && time->value.IsString())
        list.updateTime = time->value.GetString();
    auto readList = [&](const char* name, std::vector<stDefaultAvatarFile>& out) {
        auto it = doc.FindMember(name);
        if (it == doc.MemberEnd() || !it->value.IsArray())
            return;
        for (const auto& e : it->value.GetArray()) {
            if (!e.IsObject())
                continue;
            stDefaultAvatarFile f;
            auto id = e.FindMember("fileId");
            auto fn = e.FindMember("fileName");
            if (id != e.MemberEnd() && id->value.IsString())
                f.fileId = id->value.GetString();
            if (fn != e.MemberEnd() && fn->value.IsString())
                f.fileName = fn->value.GetString();
            out.push_back(f);
        }
    };
    readList("addList", list.addList);
    readList("delList", list.delList);
    return list;
}

// Requests to the service's file server: pre-upload query, upload (fast, resumed or whole), the
// default-avatar list and download addresses. Query values are percent-encoded; tokens never reach
// a log line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class IFileServerAccount;

enum : int {
    UPLOAD_KIND_AVATAR = 0,    // "pri" "avatar"
    UPLOAD_KIND_WORKLINE = 1,  // "pub" "workline"
    UPLOAD_KIND_IM = 2,        // "pub" "im"
};
// The result of FileUpload while no file server is known.
enum : int { FILE_SERVER_UNKNOWN = 6 };

struct stPreUploadInfo {
    bool fastUpload = false;  // the server already holds this content
    int64_t cursor = 0;       // bytes the server holds of an earlier upload
};

// 32 lower-case hex digits: MD5 of the JID user part, a separator and the session text.
std::string MakeFileServerToken(const std::string& userPart, const std::string& session);
// The announced file name: the name without folders, blanks, '%', '&' and '\'' removed.
std::string AnnouncedFileName(const std::string& path);
// Replaces the value of every "token=" item by "***".
std::string RedactToken(const std::string& url);

// "http://host:port/<what>?category=..&type=..&profileId=..&fileName=..&hashCode=..&token=..
// [&orgId=..]".
std::string BuildFileServerUrl(const std::string& host, uint16_t port, const std::string& what, int kind,
                               const std::string& profileId, const std::string& fileName,
                               const std::string& hashCode, const std::string& token,
                               const std::vector<int64_t>& orgIds);
// Sends the pre-upload query; a failure means "send the whole file".
stPreUploadInfo QueryPreUpload(const std::string& url);
// Reads the pre-upload answer.
stPreUploadInfo ParsePreUploadAnswer(const std::string& answer);

// The address ("url") of the upload's JSON answer; false when it names none.
bool ReadUploadAnswerUrl(const std::string& answer, std::string& url);
// Uploads a file. uploadUrl "" builds the address. With progress, reports go to the main window
// as MSG_TRANS_PROGRESS (cancel: HttpCancelTransfer(localPath)). Returns 0 or a failure code;
// on success with a JSON answer its "url" goes to fileUrl.
int FileUpload(IFileServerAccount* server, const std::string& uploadUrl, const std::string& localPath,
               const std::string& peerJid, bool progress, std::string& fileUrl, int kind, bool needIcon);

// Default avatars: list and download addresses, and the list answer.
std::string BuildDefaultAvatarListUrl(const std::string& host, uint16_t port, const std::string& token,
                                      const std::string& type, const std::string& updateTime);
std::string BuildDefaultAvatarDownloadUrl(const std::string& host, uint16_t port, const std::string& token,
                                          const std::string& type, const std::string& fileName,
                                          const std::string& fileId);
struct stDefaultAvatarFile {
    std::string fileId;
    std::string fileName;
};
struct stDefaultAvatarList {
    bool ok = false;  // "result" was 200
    std::string updateTime;
    std::vector<stDefaultAvatarFile> addList, delList;
};
stDefaultAvatarList ParseDefaultAvatarList(const std::string& answer);

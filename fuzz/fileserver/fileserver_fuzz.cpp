// The file server's and the web service's JSON answers as the client reads them: the pre-upload
// answer (whether the server holds the content and how much of an earlier upload), the upload's
// answer with the file's address, the default-avatar list with its added and deleted files, and
// the token answer the web pages' sign-in query is built from. An input that starts like an HTTP
// answer is also served as it stands by a peer on 127.0.0.1 to the client's transfers: a download
// that resumes a part file keeps the answer's bytes only where its range starts at the part's end,
// and a GET reads the body.
#include <cstdint>
#include <cstdio>
#include <string>

#include "Common/AuthToken.h"
#include "Common/FileServer.h"
#include "Common/HttpUtil.h"
#include "FuzzHttp.h"
#include "FuzzSupport.h"

namespace {

void OverHttp(const std::string& answer) {
    fuzz::RawHttpPeer& peer = fuzz::RawHttpPeer::Instance();
    peer.SetAnswer(answer);
    const std::string part = "0123456789";
    const std::string target = fuzz::WriteFile("download.part", part);
    const std::string done = target.substr(0, target.size() - 5);
    std::remove(done.c_str());
    const int result = HttpDownloadFile(peer.Url(), done, nullptr);
    if (result == 0 && fuzz::RawHttpPeer::Status(answer) == 206)
        fuzz::Check(fuzz::RawHttpPeer::RangeNames(answer, static_cast<int64_t>(part.size())),
                    "a part answer whose range does not start at the part's end was kept");
    std::string body;
    HttpGet(peer.Url(), body);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string answer(reinterpret_cast<const char*>(data), size);
    const stPreUploadInfo pre = ParsePreUploadAnswer(answer);
    fuzz::Check(pre.cursor >= 0, "a pre-upload answer gives a negative cursor");
    std::string url = "unchanged";
    if (!ReadUploadAnswerUrl(answer, url))
        fuzz::Check(url == "unchanged", "an upload answer without an address changed it");
    const stDefaultAvatarList list = ParseDefaultAvatarList(answer);
    fuzz::Check(list.ok || (list.addList.empty() && list.delList.empty() && list.updateTime.empty()),
                "a refused avatar list still lists files");
    const std::string token = ReadAuthTokenAnswer(answer);
    fuzz::Check(token.size() <= answer.size(), "a token longer than its answer");
    fuzz::Check(MakeAuthSign("pw", token).size() == 32, "a token's sign is not an MD5 in hex");
    if (answer.rfind("HTTP/", 0) == 0)
        OverHttp(answer);
    return 0;
}

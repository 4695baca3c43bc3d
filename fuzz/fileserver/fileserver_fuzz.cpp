// The file server's and the web service's JSON answers as the client reads them: the pre-upload
// answer (whether the server holds the content and how much of an earlier upload), the upload's
// answer with the file's address, the default-avatar list with its added and deleted files, and
// the token answer the web pages' sign-in query is built from.
#include <cstdint>
#include <string>

#include "Common/AuthToken.h"
#include "Common/FileServer.h"
#include "FuzzSupport.h"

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
    return 0;
}

// The file server's JSON answers as the client reads them: the pre-upload answer (whether the
// server holds the content and how much of an earlier upload) and the default-avatar list with its
// added and deleted files.
#include <cstdint>
#include <string>

#include "Common/FileServer.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string answer(reinterpret_cast<const char*>(data), size);
    const stPreUploadInfo pre = ParsePreUploadAnswer(answer);
    fuzz::Check(pre.cursor >= 0, "a pre-upload answer gives a negative cursor");
    const stDefaultAvatarList list = ParseDefaultAvatarList(answer);
    fuzz::Check(list.ok || (list.addList.empty() && list.delList.empty() && list.updateTime.empty()),
                "a refused avatar list still lists files");
    return 0;
}

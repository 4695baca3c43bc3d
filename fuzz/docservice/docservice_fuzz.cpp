// The document service's JSON replies as the file engines read them: the result with its
// description and address, and a listing's added and deleted rows with the new watermark. A listed
// file's name becomes a plain file name in the folder it is fetched to, and a fetched file that
// could run is never opened by itself.
#include <string>

#include "FuzzSupport.h"
#include "folvane/logic/FileNames.h"
#include "folvane/logic/ListFileEngine.h"
#include "folvane/logic/ServiceRequest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string reply(reinterpret_cast<const char*>(data), size);
    for (int fields = 0;
         fields <= (Logic::kReadDescription | Logic::kReadDescriptionOnFailure | Logic::kReadUrl); ++fields) {
        CHttpRequestResult result;
        result.code = Logic::kCodeNoAnswer;
        if (Logic::ReadServiceReply(reply, result, fields))
            fuzz::Check(result.code == Logic::kCodeSuccess, "a reply read as a success without result 200");
    }
    fuzz::Check(Logic::LeadingNumber(reply) >= 0, "a negative leading number");

    const auto changes = Logic::CListFileEngine::ReadListReply(reply, CategoryCloudDoc, "org1");
    fuzz::Check(!changes.hasWatermark || changes.changes, "a watermark not counted as a change");
    fuzz::Check(changes.added.empty() || changes.changes, "rows added without a change");
    for (const auto& record : changes.added) {
        record->GetFileId();
        const std::string& name = record->GetName();
        const std::string safe = Logic::SafeFileName(name);
        fuzz::CheckPlainFileName(safe, "a listed file is fetched under a name that is not a plain file name");
        // Another name when that one is taken or too long for the file system; empty when no free
        // name is left.
        const std::string free = Logic::FreeFilePath(fuzz::PrivateFolder(), name);
        const std::string folder = fuzz::PrivateFolder() + "/";
        fuzz::Check(free.empty() || free.rfind(folder, 0) == 0,
                    "a free path of a listed file outside its folder");
        if (!free.empty())
            fuzz::CheckPlainFileName(free.substr(folder.size()),
                                     "a listed file's free name is not a plain file name");
        // Not fetched here: only a name's extension can refuse it.
        fuzz::Check(Logic::IsAutoOpenAllowed(fuzz::PrivateFolder() + "/" + safe) ||
                        safe.find('.') != std::string::npos,
                    "a file without an extension is refused");
    }
    Logic::CListFileEngine::ParseTime(changes.watermark.c_str());
    return 0;
}

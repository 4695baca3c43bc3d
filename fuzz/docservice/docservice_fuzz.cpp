// The document service's JSON replies as the file engines read them: the result with its
// description and address, and a listing's added and deleted rows with the new watermark.
#include <string>

#include "FuzzSupport.h"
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
    for (const auto& record : changes.added)
        record->GetFileId();
    Logic::CListFileEngine::ParseTime(changes.watermark.c_str());
    return 0;
}

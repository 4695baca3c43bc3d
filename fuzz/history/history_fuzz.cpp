// The service's answers read by the message manager: the history answer (its items become stored
// message records and notices), the publish push (conversation JIDs with their flags), and the
// redaction every received text passes before it reaches the run log. The history answer also comes
// as the client's stream reader hands it on, read from its kept text.
#include <fuzzer/FuzzedDataProvider.h>
#include <gloox/parser.h>
#include <gloox/tag.h>

#include <memory>

#include "FuzzReceived.h"
#include "FuzzSupport.h"
#include "Common/LogRedaction.h"
#include "Logic/MessageMgr.h"
#include "Data/DataMgr.h"
#include "Logic/QueryHistory.h"

namespace {

struct FirstElement : gloox::TagHandler {
    void handleTag(gloox::Tag* tag) override {
        if (!root && tag)
            root.reset(tag->clone());
    }
    std::unique_ptr<gloox::Tag> root;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    // never longer than the text with each of its elements and values cut to "***"
    const std::string redacted = RedactLogText(text);
    fuzz::Check(redacted.size() <= text.size() + 3 * (text.size() / 2 + 1), "the redaction grew the text");

    FirstElement first;
    gloox::Parser parser(&first);
    parser.feed(text);
    if (!first.root)
        return 0;
    // the store is never opened: every write fails, the lists are still read
    // never destroyed: its tables take locks, and at exit the lock-order records of the thread are gone
    static CDataMgr& store = *new CDataMgr;
    CQueryHistory history(first.root.get(), nullptr, &store);
    fuzz::Check(history.GetMessages() && history.GetNotices(), "an answer without its lists");
    for (const auto& m : *history.GetMessages())
        fuzz::Check(m != nullptr, "a null message in a history answer");
    CMessageMgr::CSessionReg publish(first.root.get());
    for (const auto& [jid, flag] : publish.items())
        fuzz::Check(flag == 0 || flag == 1, "a publish flag other than 0 and 1");
    std::unique_ptr<gloox::Tag> written(publish.tag());
    fuzz::Check(written && written->children().size() == publish.items().size(),
                "a publish item lost in writing");

    // As the client receives an answer: the history's child read from its kept text.
    fuzz::ForEachReceivedElement(data, size, [](const gloox::Tag* tag) {
        for (const gloox::Tag* child : tag->children()) {
            CQueryHistory answer(child, nullptr, &store);
            fuzz::Check(answer.GetMessages() && answer.GetNotices(), "an answer without its lists");
        }
    });
    return 0;
}

// Box framing (the projection box's TCP stream and UDP answers): messages collected from a stream
// cut anywhere come out the same, and their JSON bodies read as the SDK reads them.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <vector>

#include "FuzzSupport.h"
#include "core/BoxProtocol.h"
#include "qtutil/MapJson.h"

using namespace carvo;

namespace {

struct Collected {
    std::vector<BoxMessage> messages;
    int badHeaders = 0;
};

Collected Collect(const std::string& stream, const std::vector<size_t>& cuts) {
    Collected c;
    FrameReader reader;
    reader.onMessage = [&](const BoxMessage& m) { c.messages.push_back(m); };
    reader.onBadHeader = [&](const QByteArray& bad) {
        fuzz::Check(bad.size() == kHeadSize, "a dropped header is not a header long");
        ++c.badHeaders;
    };
    size_t from = 0;
    for (size_t cut : cuts) {
        reader.Feed(stream.data() + from, static_cast<int>(cut - from));
        from = cut;
    }
    reader.Feed(stream.data() + from, static_cast<int>(stream.size() - from));
    return c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    std::vector<size_t> cuts(in.ConsumeIntegralInRange(0, 4));
    for (size_t& cut : cuts)
        cut = in.ConsumeIntegral<uint16_t>();
    std::string stream = in.ConsumeRemainingBytesAsString();
    // A real box's header in front now and then, so the bodies are reached.
    if (!stream.empty() && stream[0] == 'V') {
        const QByteArray body = QByteArray::fromStdString(stream.substr(1));
        stream = BuildMessage(ACT_SEARCH, 1, true, body).toStdString() + stream.substr(1);
    }
    for (size_t& cut : cuts)
        cut %= stream.size() + 1;
    std::sort(cuts.begin(), cuts.end());

    const Collected whole = Collect(stream, {});
    const Collected pieces = Collect(stream, cuts);
    fuzz::Check(whole.messages.size() == pieces.messages.size() && whole.badHeaders == pieces.badHeaders,
                "where the stream is cut changes what is read");
    for (size_t i = 0; i < whole.messages.size(); ++i) {
        fuzz::Check(whole.messages[i].body == pieces.messages[i].body &&
                        whole.messages[i].act == pieces.messages[i].act,
                    "where the stream is cut changes a message");
        fuzz::Check(static_cast<uint32_t>(whole.messages[i].body.size()) <= kMaxBodyLen,
                    "a body above the limit");
        qtutil::parseJsonMap(whole.messages[i].body);
    }
    return 0;
}

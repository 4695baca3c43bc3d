// Received voice clips (AMR-NB files from a peer): the file is decoded frame by frame into a sink
// that only counts, and its length agrees with the frames played.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "MainWndLogic/AmrPlayback.h"

namespace {

class CountingPcmSink : public IPcmSink {
public:
    int Open(int, int, int) override { return 0; }
    int Write(const uint8_t*, int length) override {
        fuzz::Check(length == 320, "a decoded frame is not 20 ms of 8000 Hz 16-bit samples");
        ++blocks;
        return length;
    }
    void Close() override {}
    int64_t blocks = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path =
        fuzz::WriteFile("clip.amr", std::string(reinterpret_cast<const char*>(data), size));
    CountingPcmSink sink;
    const int played = PlayAmrFile(path, sink);
    const int64_t ms = GetAmrDurationMs(path);
    fuzz::Check(played == 0 || ms == 0, "a clip that does not open has a length");
    fuzz::Check(ms == sink.blocks * 20, "the clip's length differs from the frames played");
    fuzz::Check(GetFileLength(path) == size, "the file's length is not its size");
    return 0;
}

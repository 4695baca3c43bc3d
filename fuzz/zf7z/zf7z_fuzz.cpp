// ZF7Z containers (LZMA data from the update server): decoded in memory and streamed from file to
// file, both ways agree on the result and the bytes.
#include <fuzzer/FuzzedDataProvider.h>

#include <fstream>
#include <iterator>

#include "FuzzSupport.h"
#include "updater/DecodeNetFile.h"

using namespace launchet;

// The provider takes the number from the end of the input (at most three bytes for this range) and
// the container from its start, so a real container with three bytes appended works as a seed.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const uint64_t maxSize = in.ConsumeIntegralInRange<uint64_t>(0, 1 << 20);
    const std::string container = in.ConsumeRemainingBytesAsString();

    std::string decoded;
    const int64_t inMemory = DecodeZF7ZBuffer(container, decoded, maxSize);
    // A negative result is a failure and must leave no bytes; otherwise it is the byte count, so 5
    // needs five decoded bytes.
    fuzz::Check(inMemory < 0 ? decoded.empty() : decoded.size() == static_cast<uint64_t>(inMemory),
                "the decoded size is not the size of the decoded bytes");
    fuzz::Check(inMemory < 0 || static_cast<uint64_t>(inMemory) <= maxSize, "decoded beyond the size limit");

    const std::string source = fuzz::WriteFile("data.tmp", container);
    const std::string target = fuzz::PrivateFolder() + "/data.out";
    const int64_t streamed = DecodeZF7ZFile(source, target, maxSize);
    // Only success is compared, not which negative value each way returns.
    fuzz::Check((streamed >= 0) == (inMemory >= 0), "file and memory decoding disagree on success");
    if (streamed >= 0) {
        std::ifstream file(target, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        fuzz::Check(streamed == inMemory && bytes == decoded, "file and memory decoding give other bytes");
        // Removed so that the next input's failed decoding does not find this target below.
        std::remove(target.c_str());
    } else {
        std::ifstream file(target);
        fuzz::Check(!file, "a failed decoding leaves its target");
    }
    return 0;
}

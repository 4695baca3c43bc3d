// Turns a downloaded ".tmp" file into its final file (a copy, or the LZMA data of a "ZF7Z"
// container), on a thread of its own, and checks the result against its finger record.
#pragma once

#include <cstdint>
#include <string>

#include "download/MsgThread.h"
#include "updater/FingerItem.h"

namespace launchet {

// "ZF7Z" container: magic, 4 reserved bytes, 32-bit decoded size (little-endian), 5 LZMA
// property bytes, then the LZMA stream without end marker.
inline constexpr size_t kZF7ZHeaderSize = 17;

// Decoded size, or -1 source cannot be opened, -3 source cannot be read, -4 not a valid
// container, declared size above maxSize, or the data do not decompress, -7 target cannot be
// created, -8 target cannot be written. Streams: neither file is held in memory. A failure
// after the target was created deletes it.
int64_t DecodeZF7ZFile(const std::string& source, const std::string& target, uint64_t maxSize);
// In memory: decoded size, -1 no container, -2 the decoder fails.
int64_t DecodeZF7ZBuffer(const std::string& input, std::string& output, uint64_t maxSize);

class DecodeCallBack {
public:
    virtual ~DecodeCallBack() = default;
    // Called on the decoder's thread.
    virtual void OnDecodeResult(int fileid, bool result) = 0;
};

class CDecodeNetFileThead : public CMsgThread {
public:
    struct DecodeInfo {
        int fileid = -1;
        std::string srcFile;
        std::string dstFile;
        const SFileTransItem* item = nullptr;  // not owned; valid until the callback
    };

    ~CDecodeNetFileThead() override;
    // Queues the job; the thread must have been started for it to run. Any thread.
    void Decode(const DecodeInfo& info, DecodeCallBack* callback);
    // The job itself, on the calling thread: true when the final file is there and matches the
    // record's size and check value.
    static bool DecodeOne(const DecodeInfo& info);

    // Ceiling of a decoded size when the record gives none.
    static constexpr uint64_t kMaxDecodedSize = 0xFFFFFFFFull;

protected:
    void OnMsg(CMsg* msg) override;
};

}  // namespace launchet

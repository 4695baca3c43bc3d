#include "updater/DecodeNetFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

extern "C" {
#include <lzma/LzmaDec.h>
}

#include "base/Files.h"
#include "base/TraceManager.h"

namespace launchet {

namespace {

void* LzAlloc(void*, size_t size) { return size == 0 ? nullptr : malloc(size); }
void LzFree(void*, void* address) { free(address); }
ISzAlloc g_lzAlloc = {LzAlloc, LzFree};

// No stream of a known length needs a dictionary larger than its output.
constexpr uint32_t kMinDictionary = 1u << 12;
constexpr uint32_t kMaxDictionary = 1u << 28;

using ReadFn = std::function<int64_t(uint8_t* buf, size_t cap)>;  // bytes, 0 at the end, <0 error
using WriteFn = std::function<bool(const uint8_t* buf, size_t n)>;

enum DecodeError { kNoContainer = -1, kReadError = -3, kBadData = -4, kWriteError = -8 };

// Reads the header through read, then decodes the stream into write.
int64_t DecodeStream(const ReadFn& read, const WriteFn& write, uint64_t maxSize) {
    uint8_t header[kZF7ZHeaderSize];
    size_t have = 0;
    while (have < sizeof header) {
        int64_t n = read(header + have, sizeof header - have);
        if (n < 0)
            return kReadError;
        if (n == 0)
            return kNoContainer;
        have += static_cast<size_t>(n);
    }
    if (memcmp(header, "ZF7Z", 4) != 0)
        return kNoContainer;
    uint64_t declared = uint64_t(header[8]) | uint64_t(header[9]) << 8 | uint64_t(header[10]) << 16 |
                        uint64_t(header[11]) << 24;
    if (declared > maxSize)
        return kBadData;
    uint8_t props[LZMA_PROPS_SIZE];
    memcpy(props, header + 12, LZMA_PROPS_SIZE);
    uint32_t dict =
        uint32_t(props[1]) | uint32_t(props[2]) << 8 | uint32_t(props[3]) << 16 | uint32_t(props[4]) << 24;
    uint32_t need = static_cast<uint32_t>(std::max<uint64_t>(declared, kMinDictionary));
    if (dict > need)
        dict = need;
    if (dict > kMaxDictionary)
        return kBadData;
    props[1] = uint8_t(dict);
    props[2] = uint8_t(dict >> 8);
    props[3] = uint8_t(dict >> 16);
    props[4] = uint8_t(dict >> 24);

    CLzmaDec state;
    LzmaDec_Construct(&state);
    if (LzmaDec_Allocate(&state, props, LZMA_PROPS_SIZE, &g_lzAlloc) != SZ_OK)
        return kBadData;
    LzmaDec_Init(&state);
    std::vector<uint8_t> in(1 << 16), out(1 << 16);
    size_t inPos = 0, inLen = 0;
    uint64_t total = 0;
    bool inputEnded = false;
    int64_t result = 0;
    while (total < declared) {
        if (inPos == inLen && !inputEnded) {
            int64_t n = read(in.data(), in.size());
            if (n < 0) {
                result = kReadError;
                break;
            }
            inPos = 0;
            inLen = static_cast<size_t>(n);
            inputEnded = n == 0;
        }
        SizeT outLen = static_cast<SizeT>(std::min<uint64_t>(out.size(), declared - total));
        SizeT srcLen = inLen - inPos;
        ELzmaStatus status;
        SRes res = LzmaDec_DecodeToBuf(&state, out.data(), &outLen, in.data() + inPos, &srcLen,
                                       LZMA_FINISH_ANY, &status);
        inPos += srcLen;
        if (res != SZ_OK) {
            result = kBadData;
            break;
        }
        if (outLen > 0 && !write(out.data(), outLen)) {
            result = kWriteError;
            break;
        }
        total += outLen;
        if (status == LZMA_STATUS_FINISHED_WITH_MARK)
            break;
        if (outLen == 0 && srcLen == 0 && inputEnded)
            break;  // stream stops short
    }
    LzmaDec_Free(&state, &g_lzAlloc);
    return result < 0 ? result : static_cast<int64_t>(total);
}

}  // namespace

int64_t DecodeZF7ZFile(const std::string& source, const std::string& target, uint64_t maxSize) {
    int in = open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return -1;
    int out = -1;
    bool created = false;
    ReadFn read = [in](uint8_t* buf, size_t cap) -> int64_t {
        for (;;) {
            ssize_t n = ::read(in, buf, cap);
            if (n >= 0 || errno != EINTR)
                return n;
        }
    };
    int64_t createError = 0;
    WriteFn write = [&](const uint8_t* buf, size_t n) {
        if (out < 0) {
            if (createError != 0)
                return false;
            out = open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
            if (out < 0) {
                createError = -7;
                return false;
            }
            created = true;
        }
        while (n > 0) {
            ssize_t w = ::write(out, buf, n);
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0)
                return false;
            buf += w;
            n -= static_cast<size_t>(w);
        }
        return true;
    };
    int64_t r = DecodeStream(read, write, maxSize);
    close(in);
    if (createError != 0)
        r = createError;
    else if (r == kNoContainer)
        r = -4;
    if (r >= 0 && out < 0) {
        // An empty output still produces the (empty) target.
        out = open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (out < 0)
            return -7;
        created = true;
    }
    if (out >= 0 && close(out) != 0 && r >= 0)
        r = -8;
    if (r < 0 && created)
        unlink(target.c_str());
    return r;
}

int64_t DecodeZF7ZBuffer(const std::string& input, std::string& output, uint64_t maxSize) {
    output.clear();
    size_t pos = 0;
    ReadFn read = [&](uint8_t* buf, size_t cap) -> int64_t {
        size_t n = std::min(cap, input.size() - pos);
        memcpy(buf, input.data() + pos, n);
        pos += n;
        return static_cast<int64_t>(n);
    };
    WriteFn write = [&](const uint8_t* buf, size_t n) {
        output.append(reinterpret_cast<const char*>(buf), n);
        return true;
    };
    int64_t r = DecodeStream(read, write, maxSize);
    if (r < 0)
        output.clear();
    return r == kNoContainer ? -1 : r < 0 ? -2 : r;
}

namespace {
using DecodeMsg = CVar2Msg<CDecodeNetFileThead::DecodeInfo, DecodeCallBack*>;
}

CDecodeNetFileThead::~CDecodeNetFileThead() { StopAndJoin(); }

void CDecodeNetFileThead::Decode(const DecodeInfo& info, DecodeCallBack* callback) {
    PostMsg(new DecodeMsg(0, info, callback));
}

void CDecodeNetFileThead::OnMsg(CMsg* msg) {
    auto* job = dynamic_cast<DecodeMsg*>(msg);
    if (msg->type != 0 || job == nullptr) {
        DownError("CDecodeNetFileThead unknow msg:%d", msg->type);
        return;
    }
    bool result = DecodeOne(job->first);
    if (job->second)
        job->second->OnDecodeResult(job->first.fileid, result);
}

bool CDecodeNetFileThead::DecodeOne(const DecodeInfo& info) {
    const SFileTransItem& item = *info.item;
    DownDebug("creating local file:%s->%s", info.srcFile.c_str(), info.dstFile.c_str());
    bool created = false;
    long long error = 0;
    if (item.zipType == ZIP_NONE) {
        created = CopyFileRetry(info.srcFile, info.dstFile, false);
        error = created ? 0 : GetLastError();
    } else if (item.zipType == ZIP_ZF7Z) {
        uint64_t limit = item.itemSize >= 0 ? static_cast<uint64_t>(item.itemSize) : kMaxDecodedSize;
        int64_t r = DecodeZF7ZFile(info.srcFile, info.dstFile, limit);
        created = r >= 1;
        error = r;
        if (r == 0)
            DeleteFileRetry(info.dstFile, false);
    } else {
        error = 87;  // ERROR_INVALID_PARAMETER
    }
    if (!created) {
        DownWarn("CreateLocalFile failed(err:%lld)! zipType:%d, fileid:%d, file:%s", error, item.zipType,
                 info.fileid, info.dstFile.c_str());
        return false;
    }
    DeleteFileRetry(info.srcFile, false);
    if (item.fileTime != 0 && !SetFileTimes(info.dstFile, item.fileTime))
        DownWarn("Set LocalFile MTime failed! fileid:%d, file:%s", info.fileid, info.dstFile.c_str());
    std::string value;
    int r = 0;
    int64_t size = static_cast<int64_t>(GetFileSize64(info.dstFile));
    if (!item.CalcCheckValue(info.dstFile, value)) {
        DownWarn("Calculate CheckValue failed! fileid:%d, file:%s", info.fileid, info.dstFile.c_str());
        r = item.checkType == CHECK_NONE ? 0 : -2;
    } else {
        r = item.CompareCheck(size, value);
    }
    if (r != 0) {
        // A file that does not match its record must never be installed.
        DownWarn(
            "download check failed(%d)! size:%lld, calculateValue=%s,(cfgSize:%lld, cfgCheckValue:%s). "
            "fileid:%d, file:%s",
            r, static_cast<long long>(size), value.c_str(), static_cast<long long>(item.itemSize),
            item.checkValue.c_str(), info.fileid, info.dstFile.c_str());
        DeleteFileRetry(info.dstFile, false);
        return false;
    }
    DownDebug("download check success! fileid:%d, size:%lld, checkValue=%s,  file:%s", info.fileid,
              static_cast<long long>(size), value.c_str(), info.dstFile.c_str());
    return true;
}

}  // namespace launchet

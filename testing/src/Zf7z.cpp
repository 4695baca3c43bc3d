/*
 * Builds a compressed block in memory: four tag characters, reserved and declaredSize as
 * little-endian 32-bit values at offsets 4 and 8, the five LZMA property bytes at 12 and the LZMA
 * stream from 17.
 */
#include "testing/Zf7z.h"

#include <cstdlib>

extern "C" {
#include <lzma/LzmaEnc.h>
}

namespace vt::test {

namespace {

void* EncAlloc(void*, size_t size) { return size ? malloc(size) : nullptr; }
void EncFree(void*, void* p) { free(p); }

}  // namespace

// declaredSize is written as given and not compared with plain.size(). An encoder error gives an
// empty string.
std::string MakeZF7Z(const std::string& plain, uint32_t declaredSize, uint32_t reserved) {
    ISzAlloc alloc = {EncAlloc, EncFree};
    CLzmaEncProps props;
    LzmaEncProps_Init(&props);
    props.level = 5;
    props.dictSize = 1 << 24;
    props.lc = 3;
    props.lp = 0;
    props.pb = 2;
    props.fb = 32;
    props.numThreads = 1;
    // Room for input that grows when encoded: 300 bytes get 300 + 100 + 256 = 656.
    size_t cap = plain.size() + plain.size() / 3 + 256;
    std::string out(17 + cap, '\0');
    SizeT destLen = cap;
    SizeT propsLen = 5;
    auto* dest = reinterpret_cast<Byte*>(&out[17]);
    auto* propsOut = reinterpret_cast<Byte*>(&out[12]);
    int rc = LzmaEncode(dest, &destLen, reinterpret_cast<const Byte*>(plain.data()), plain.size(), &props,
                        propsOut, &propsLen, 0, nullptr, &alloc, &alloc);
    if (rc != SZ_OK)
        return {};
    out.resize(17 + destLen);
    out.replace(0, 4, "ZF7Z");
    for (int i = 0; i < 4; ++i) {
        out[4 + i] = static_cast<char>(reserved >> (8 * i));
        out[8 + i] = static_cast<char>(declaredSize >> (8 * i));
    }
    return out;
}

}  // namespace vt::test

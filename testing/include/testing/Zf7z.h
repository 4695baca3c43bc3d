// Builds "ZF7Z" containers (the updater's packed files: "ZF7Z", a reserved word, the declared size,
// the LZMA properties and the LZMA data) with the LZMA SDK's encoder (level 5, 16 MiB dictionary,
// lc 3, lp 0, pb 2, 32 fast bytes, no end marker), for the updater's tests and the demo's update.
#pragma once

#include <cstdint>
#include <string>

namespace vt::test {

// Empty when the encoder fails.
std::string MakeZF7Z(const std::string& plain, uint32_t declaredSize, uint32_t reserved = 0);
inline std::string MakeZF7Z(const std::string& plain) {
    return MakeZF7Z(plain, static_cast<uint32_t>(plain.size()));
}

}  // namespace vt::test

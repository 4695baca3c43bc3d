// The arrival chime the build writes into the program folder: a playable PCM WAV that is heard.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// WAV numbers are little-endian, so the loop starts at the last byte: 44 AC 00 00 becomes 0xAC44,
// or 44100. There is no bounds check of its own; at + bytes must stay within b.
uint32_t Read(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | b[at + size_t(i)];
    return v;
}

TEST(MessageChimeTest, ProgramFolderHoldsAShortAudiblePcmWav) {
    const char* bin = std::getenv("VT_BIN_DIR");
    ASSERT_NE(bin, nullptr);
    std::ifstream in(std::string(bin) + "/Sound/msg.wav", std::ios::binary);
    ASSERT_TRUE(in.good());
    const std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Has to stop the test on failure, because the header reads below use fixed offsets up to byte
    // 43.
    ASSERT_GE(b.size(), 44u);
    EXPECT_EQ(std::memcmp(b.data(), "RIFF", 4), 0);
    // The RIFF size leaves out the 8 bytes of the tag and the size field itself.
    EXPECT_EQ(Read(b, 4, 4), b.size() - 8);
    EXPECT_EQ(std::memcmp(b.data() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(Read(b, 20, 2), 1u);  // PCM
    const uint32_t channels = Read(b, 22, 2), rate = Read(b, 24, 4), bits = Read(b, 34, 2);
    EXPECT_EQ(bits, 16u);
    EXPECT_EQ(Read(b, 28, 4), rate * channels * 2);
    // Finding "data" at 36 means a 16-byte format block with no other chunk after it.
    ASSERT_EQ(std::memcmp(b.data() + 36, "data", 4), 0);
    const uint32_t data = Read(b, 40, 4);
    ASSERT_EQ(data, b.size() - 44);
    const double seconds = double(data) / (rate * channels * 2);
    EXPECT_GT(seconds, 0.1);
    EXPECT_LT(seconds, 2.0);
    int peak = 0;
    for (size_t at = 44; at + 1 < b.size(); at += 2)
        peak = std::max(peak, std::abs(int(int16_t(Read(b, at, 2)))));
    // Samples are widened to int before abs, so -32768 counts as 32768 and fails the upper limit.
    EXPECT_GT(peak, 3000);
    EXPECT_LT(peak, 32768);
    // it fades out rather than ending in a click
    EXPECT_LT(std::abs(int(int16_t(Read(b, b.size() - 2, 2)))), peak / 4);
}

}  // namespace

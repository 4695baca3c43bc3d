#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include <opencore-amrnb/interf_enc.h>

#include "MainWndLogic/AmrPlayback.h"
#include "testing/TempEnv.h"

namespace {

// An AMR-NB clip of n frames of a 440 Hz tone, encoded here (12.2 kbit/s).
std::string EncodeClip(int frames) {
    std::string out = "#!AMR\n";
    void* enc = Encoder_Interface_init(0);
    short pcm[160];
    unsigned char buf[64];
    for (int f = 0; f < frames; ++f) {
        for (int i = 0; i < 160; ++i)
            pcm[i] = static_cast<short>(8000 * std::sin(2 * M_PI * 440 * (f * 160 + i) / 8000.0));
        int n = Encoder_Interface_Encode(enc, MR122, pcm, buf, 0);
        out.append(reinterpret_cast<char*>(buf), static_cast<size_t>(n));
    }
    Encoder_Interface_exit(enc);
    return out;
}

class RecordingSink : public IPcmSink {
public:
    std::vector<std::string> calls;
    size_t bytes = 0;
    int16_t peak = 0;
    int openResult = 0;
    int Open(int rate, int bits, int channels) override {
        calls.push_back("open " + std::to_string(rate) + " " + std::to_string(bits) + " " +
                        std::to_string(channels));
        return openResult;
    }
    int Write(const uint8_t* b, int length) override {
        bytes += static_cast<size_t>(length);
        for (int i = 0; i + 1 < length; i += 2)
            peak = std::max<int16_t>(peak, static_cast<int16_t>(b[i] | (b[i + 1] << 8)));
        return length;
    }
    void Close() override { calls.push_back("close"); }
};

TEST(AmrPlayback, FixturePlaysAndShowsItsLength) {
    vt::test::TempEnv env;
    auto path = env.path("clip.amr");
    vt::test::WriteFile(path, EncodeClip(50));
    EXPECT_EQ(GetAmrDurationMs(path), 1000);
    EXPECT_EQ(VoiceBubbleSeconds(GetAmrDurationMs(path)), 1);
    RecordingSink sink;
    EXPECT_EQ(PlayAmrFile(path, sink), 0);
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"open 8000 16 1", "close"}));
    EXPECT_EQ(sink.bytes, 50u * 320u);
    EXPECT_GT(sink.peak, 2000);  // the tone came through the decoder

    // without a device the file is still read to its end
    RecordingSink none;
    none.openResult = -1;
    EXPECT_EQ(PlayAmrFile(path, none), 0);
    EXPECT_EQ(none.bytes, 50u * 320u);
}

TEST(AmrPlayback, LengthsAndBubbleSeconds) {
    vt::test::TempEnv env;
    const struct {
        int frames;
        int64_t ms;
        int seconds;
    } cases[] = {{10, 200, 1}, {50, 1000, 1}, {74, 1480, 1}, {75, 1500, 2}, {0, 0, 1}};
    for (const auto& c : cases) {
        auto path = env.path("c" + std::to_string(c.frames) + ".amr");
        vt::test::WriteFile(path, EncodeClip(c.frames));
        EXPECT_EQ(GetAmrDurationMs(path), c.ms) << c.frames;
        EXPECT_EQ(VoiceBubbleSeconds(GetAmrDurationMs(path)), c.seconds);
    }
}

TEST(AmrPlayback, HeadersAndFrameKinds) {
    vt::test::TempEnv env;
    // AMR-WB's magic is refused
    vt::test::WriteFile(env.path("wb.amr"), "#!AMR-WB\n" + std::string(40, '\0'));
    RecordingSink sink;
    testing::internal::CaptureStderr();
    EXPECT_EQ(PlayAmrFile(env.path("wb.amr"), sink), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Bad header\n");
    EXPECT_TRUE(sink.calls.empty());
    EXPECT_EQ(GetAmrDurationMs(env.path("wb.amr")), 0);
    EXPECT_EQ(GetAmrDurationMs(env.path("missing.amr")), 0);
    EXPECT_EQ(GetFileLength(env.path("missing.amr")), 0u);
    EXPECT_EQ(GetFileLength(env.path("wb.amr")), 49u);

    // no-data frames (types 12 to 15) carry no speech bytes and are frames of their own; a frame cut
    // short at the end is not counted
    std::string clip = "#!AMR\n";
    clip += static_cast<char>(15 << 3);
    clip += static_cast<char>(12 << 3);
    clip += static_cast<char>(7 << 3);  // 12.2 kbit/s: 31 speech bytes, only 3 follow
    clip += "abc";
    vt::test::WriteFile(env.path("nodata.amr"), clip);
    EXPECT_EQ(GetAmrDurationMs(env.path("nodata.amr")), 40);
    RecordingSink s2;
    EXPECT_EQ(PlayAmrFile(env.path("nodata.amr"), s2), 0);
    EXPECT_EQ(s2.bytes, 2u * 320u);
    const int expected[16] = {12, 13, 15, 17, 19, 20, 26, 31, 5, 6, 5, 5, 0, 0, 0, 0};
    for (int t = 0; t < 16; ++t)
        EXPECT_EQ(AmrFrameBytes(t), expected[t]);
}

TEST(AmrPlayback, DeviceSinkWithoutADeviceReportsOnce) {
    vt::test::TempEnv env;
    auto path = env.path("clip.amr");
    vt::test::WriteFile(path, EncodeClip(5));
    std::vector<std::string> errors;
    EXPECT_EQ(VoicePlayThread(path, [&](const std::string& e) { errors.push_back(e); }), 0);
    // a machine with a device plays it; one without reports exactly one error
    EXPECT_LE(errors.size(), 1u);
}

}  // namespace

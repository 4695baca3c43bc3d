/*
 * Walks an AMR narrowband file frame by frame, either decoding it into a PCM sink or only counting
 * frames for the duration. Both paths start with OpenAmr, which leaves the stream just behind the
 * magic, and then call ReadFrame until it returns false.
 */
#include "MainWndLogic/AmrPlayback.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include <opencore-amrnb/interf_dec.h>

namespace {

constexpr char kMagic[] = "#!AMR\n";
constexpr int kSamplesPerFrame = 160;

// Opens path and checks the magic; null (and the reason on stderr) otherwise.
FILE* OpenAmr(const std::string& path) {
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) {
        perror(path.c_str());
        return nullptr;
    }
    char head[6];
    if (fread(head, 1, 6, f) != 6 || memcmp(head, kMagic, 6) != 0) {
        fputs("Bad header\n", stderr);
        fclose(f);
        return nullptr;
    }
    return f;
}

// Reads one frame (header byte and speech bytes) into buf; false at the end or on a cut frame.
bool ReadFrame(FILE* f, unsigned char* buf) {
    int c = fgetc(f);
    if (c == EOF)
        return false;
    buf[0] = static_cast<unsigned char>(c);
    // Bits 3 to 6 of the header byte are the frame type: 0x3C gives 7, so 31 speech bytes follow
    // and the frame takes 32, the size of the callers' buffers.
    size_t n = static_cast<size_t>(AmrFrameBytes((c >> 3) & 15));
    return fread(buf + 1, 1, n, f) == n;
}

}  // namespace

int AmrFrameBytes(int frameType) {
    static const int sizes[16] = {12, 13, 15, 17, 19, 20, 26, 31, 5, 6, 5, 5, 0, 0, 0, 0};
    return sizes[frameType & 15];
}

int PlayAmrFile(const std::string& path, IPcmSink& sink) {
    FILE* f = OpenAmr(path);
    if (!f)
        return 1;
    sink.Open(8000, 16, 1);
    void* decoder = Decoder_Interface_init();
    unsigned char frame[32];
    short samples[kSamplesPerFrame];
    uint8_t bytes[kSamplesPerFrame * 2];
    while (ReadFrame(f, frame)) {
        Decoder_Interface_Decode(decoder, frame, samples, 0);
        for (int i = 0; i < kSamplesPerFrame; ++i) {
            // Low byte first, whatever the host's byte order: 0x1234 goes out as 0x34, 0x12.
            bytes[2 * i] = static_cast<uint8_t>(samples[i] & 0xFF);
            bytes[2 * i + 1] = static_cast<uint8_t>((samples[i] >> 8) & 0xFF);
        }
        sink.Write(bytes, sizeof bytes);
    }
    fclose(f);
    Decoder_Interface_exit(decoder);
    sink.Close();
    return 0;
}

int64_t GetAmrDurationMs(const std::string& path) {
    FILE* f = OpenAmr(path);
    if (!f)
        return 0;
    int64_t frames = 0;
    unsigned char frame[32];
    while (ReadFrame(f, frame))
        ++frames;
    fclose(f);
    // A frame is 160 samples at 8000 Hz, which is 20 ms, so 50 frames make 1000.
    return frames * 20;
}

uint32_t GetFileLength(const std::string& path) {
    std::ifstream f(path, std::ios::binary | std::ios::ate);
    if (!f)
        return 0;
    return static_cast<uint32_t>(static_cast<uint64_t>(f.tellg()) & 0xFFFFFFFFu);
}

int VoiceBubbleSeconds(int64_t durationMs) {
    // Rounds to the nearest second but shows at least one: 1499 gives 1, 1500 gives 2, 0 gives 1.
    int64_t s = (durationMs + 500) / 1000;
    return static_cast<int>(s < 1 ? 1 : s);
}

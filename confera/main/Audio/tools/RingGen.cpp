// Writes the speaker test's ring tone: two bursts of a two-tone ring (440 Hz with 480 Hz) each
// second for three seconds, 16-bit mono PCM WAV at 22050 Hz.
// Usage: ring_gen <output file>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

void PutLittleEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(uint8_t(value >> (8 * i)));
}

// Loudness of the ring at t seconds: bursts of 0.4 s at 0.0 and 0.6 s of every second, with soft
// edges so no click is heard.
double RingEnvelope(double t) {
    const double inSecond = std::fmod(t, 1.0);
    for (double start : {0.0, 0.5}) {
        const double local = inSecond - start;
        if (local >= 0 && local < 0.4)
            return std::fmin(1.0, std::fmin(local, 0.4 - local) / 0.01);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: ring_gen <output.wav>\n");
        return 2;
    }
    constexpr uint32_t kRate = 22050;
    constexpr double kPi = 3.14159265358979323846;
    const uint32_t count = kRate * 3;
    std::vector<int16_t> samples(count);
    for (uint32_t i = 0; i < count; ++i) {
        const double t = double(i) / kRate;
        const double v = 0.3 * RingEnvelope(t) * (std::sin(2 * kPi * 440 * t) + std::sin(2 * kPi * 480 * t));
        samples[i] = int16_t(std::lround(std::fmax(-1.0, std::fmin(1.0, v)) * 32000));
    }
    const uint32_t dataBytes = count * 2;
    std::vector<uint8_t> out;
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    PutLittleEndian(out, 36 + dataBytes, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLittleEndian(out, 16, 4);
    PutLittleEndian(out, 1, 2);  // PCM
    PutLittleEndian(out, 1, 2);  // mono
    PutLittleEndian(out, kRate, 4);
    PutLittleEndian(out, kRate * 2, 4);
    PutLittleEndian(out, 2, 2);
    PutLittleEndian(out, 16, 2);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    PutLittleEndian(out, dataBytes, 4);
    for (int16_t s : samples)
        PutLittleEndian(out, uint16_t(s), 2);
    FILE* f = std::fopen(argv[1], "wb");
    if (!f || std::fwrite(out.data(), 1, out.size(), f) != out.size() || std::fclose(f) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}

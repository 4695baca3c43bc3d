// Writes the message-arrival chime: a short two-note bell as 16-bit mono PCM WAV.
// Usage: chime_gen <output file>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// Appends the low `bytes` bytes of value, least significant first as RIFF wants, whatever the
// host's byte order: 22050 (0x5622) in 4 bytes gives 22 56 00 00. `bytes` must not exceed 4.
void Put(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(uint8_t(value >> (8 * i)));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: chime_gen <output.wav>\n");
        return 2;
    }
    constexpr uint32_t kRate = 22050;
    constexpr double kPi = 3.14159265358979323846;
    const struct { double start, frequency; } notes[] = {{0.0, 880.0}, {0.12, 1318.5}};
    // Multiplies before dividing, since 45 / 100 alone is 0 in integers: 992250 / 100 gives 9922
    // samples, about 0.45 s.
    const uint32_t count = kRate * 45 / 100;
    std::vector<int16_t> samples(count);
    for (uint32_t i = 0; i < count; ++i) {
        const double t = double(i) / kRate;
        double v = 0;
        for (const auto& n : notes) {
            if (t < n.start)
                continue;
            const double local = t - n.start;
            // A 5 ms rise from zero keeps the note's start from clicking.
            const double attack = std::fmin(local / 0.005, 1.0);
            v += 0.35 * attack * std::exp(-local * 9.0) * std::sin(2 * kPi * n.frequency * local);
        }
        // Two notes at 0.35 peak below 0.7, so the clamp only matters if notes or gains grow;
        // 32000 stays within int16_t.
        samples[i] = int16_t(std::lround(std::fmax(-1.0, std::fmin(1.0, v)) * 32000));
    }
    const uint32_t dataBytes = count * 2;
    std::vector<uint8_t> out;
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The size counts what follows this field: 4 for WAVE, 24 for the fmt chunk, 8 for the data
    // header, then the samples.
    Put(out, 36 + dataBytes, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put(out, 16, 4);
    Put(out, 1, 2);  // PCM
    Put(out, 1, 2);  // mono
    Put(out, kRate, 4);
    Put(out, kRate * 2, 4);
    Put(out, 2, 2);
    Put(out, 16, 2);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    Put(out, dataBytes, 4);
    for (int16_t s : samples)
        Put(out, uint16_t(s), 2);
    FILE* f = std::fopen(argv[1], "wb");
    // fclose is checked too, because buffered bytes may fail to reach the disk only then.
    if (!f || std::fwrite(out.data(), 1, out.size(), f) != out.size() || std::fclose(f) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}

// Builds the pinyin data file from Unicode's Unihan readings (Unihan_Readings.txt.bz2):
//   pinyin_gen <Unihan_Readings.txt.bz2> <output>
// One line per character of the basic plane with a Mandarin reading: four upper-case hex digits,
// a blank, and its readings in ASCII with a tone digit (1-4, 5 for none; "v" for ü), most common
// first: kMandarin, kHanyuPinlu, kXHC1983, kHanyuPinyin, kTGHZ2013, without repeats.
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <bzlib.h>

namespace {

const char* const kFields[] = {"kMandarin", "kHanyuPinlu", "kXHC1983", "kHanyuPinyin", "kTGHZ2013"};
constexpr size_t kFieldCount = sizeof kFields / sizeof kFields[0];

bool ReadBz2(const char* path, std::string& out) {
    FILE* f = std::fopen(path, "rb");
    if (!f)
        return false;
    int err = BZ_OK;
    BZFILE* bz = BZ2_bzReadOpen(&err, f, 0, 0, nullptr, 0);
    if (err != BZ_OK) {
        std::fclose(f);
        return false;
    }
    char buf[1 << 16];
    while (err == BZ_OK) {
        int n = BZ2_bzRead(&err, bz, buf, sizeof buf);
        if (err == BZ_OK || err == BZ_STREAM_END)
            out.append(buf, size_t(n));
    }
    BZ2_bzReadClose(&err, bz);
    std::fclose(f);
    return !out.empty();
}

// Next code point of UTF-8 text at i; 0xFFFD for a broken sequence.
uint32_t NextCodePoint(const std::string& s, size_t& i) {
    auto b = static_cast<unsigned char>(s[i++]);
    if (b < 0x80)
        return b;
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
    if (extra < 0)
        return 0xFFFD;
    uint32_t cp = b & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size())
            return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

// One syllable with tone marks to ASCII with a tone digit; "" when it holds anything unknown.
std::string ToAscii(const std::string& syllable) {
    struct Mark {
        uint32_t cp;
        char letter;
        int tone;
    };
    static const Mark kMarks[] = {
        {0x0101, 'a', 1}, {0x00E1, 'a', 2}, {0x01CE, 'a', 3}, {0x00E0, 'a', 4}, {0x0113, 'e', 1},
        {0x00E9, 'e', 2}, {0x011B, 'e', 3}, {0x00E8, 'e', 4}, {0x012B, 'i', 1}, {0x00ED, 'i', 2},
        {0x01D0, 'i', 3}, {0x00EC, 'i', 4}, {0x014D, 'o', 1}, {0x00F3, 'o', 2}, {0x01D2, 'o', 3},
        {0x00F2, 'o', 4}, {0x016B, 'u', 1}, {0x00FA, 'u', 2}, {0x01D4, 'u', 3}, {0x00F9, 'u', 4},
        {0x01D6, 'v', 1}, {0x01D8, 'v', 2}, {0x01DA, 'v', 3}, {0x01DC, 'v', 4}, {0x00FC, 'v', 0},
        {0x00EA, 'e', 0}, {0x1EBF, 'e', 2}, {0x1EC1, 'e', 4}, {0x1E3F, 'm', 2}, {0x0144, 'n', 2},
        {0x0148, 'n', 3}, {0x01F9, 'n', 4},
    };
    std::string out;
    int tone = 0;
    for (size_t i = 0; i < syllable.size();) {
        uint32_t cp = NextCodePoint(syllable, i);
        if (cp >= 'a' && cp <= 'z') {
            out += char(cp);
            continue;
        }
        // Combining marks after a base letter.
        if (cp == 0x0304 || cp == 0x0301 || cp == 0x030C || cp == 0x0300) {
            tone = cp == 0x0304 ? 1 : cp == 0x0301 ? 2 : cp == 0x030C ? 3 : 4;
            continue;
        }
        if (cp == 0x0302)
            continue;
        bool known = false;
        for (const Mark& m : kMarks) {
            if (m.cp == cp) {
                out += m.letter;
                if (m.tone)
                    tone = m.tone;
                known = true;
                break;
            }
        }
        if (!known)
            return "";
    }
    if (out.empty())
        return "";
    return out + char('0' + (tone ? tone : 5));
}

// The readings of one field value: blank-separated items, each "[location:]reading[,reading]"
// with an optional "(count)" after a reading.
std::vector<std::string> Readings(const std::string& value) {
    std::vector<std::string> out;
    std::istringstream items(value);
    for (std::string item; items >> item;) {
        size_t colon = item.rfind(':');
        if (colon != std::string::npos)
            item = item.substr(colon + 1);
        std::istringstream parts(item);
        for (std::string r; std::getline(parts, r, ',');) {
            size_t paren = r.find('(');
            if (paren != std::string::npos)
                r.resize(paren);
            std::string a = ToAscii(r);
            if (!a.empty())
                out.push_back(a);
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <Unihan_Readings.txt.bz2> <output>\n", argv[0]);
        return 2;
    }
    std::string text;
    if (!ReadBz2(argv[1], text)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    std::map<uint32_t, std::array<std::string, kFieldCount>> table;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("U+", 0) != 0)
            continue;
        size_t t1 = line.find('\t');
        size_t t2 = t1 == std::string::npos ? t1 : line.find('\t', t1 + 1);
        if (t2 == std::string::npos)
            continue;
        uint32_t cp = uint32_t(std::stoul(line.substr(2, t1 - 2), nullptr, 16));
        if (cp > 0xFFFF)
            continue;
        std::string field = line.substr(t1 + 1, t2 - t1 - 1);
        for (size_t k = 0; k < kFieldCount; ++k) {
            if (field == kFields[k])
                table[cp][k] = line.substr(t2 + 1);
        }
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    size_t written = 0;
    for (const auto& [cp, fields] : table) {
        if (fields[0].empty())
            continue;  // only characters with a Mandarin reading
        std::vector<std::string> all;
        for (const std::string& value : fields) {
            for (const std::string& r : Readings(value)) {
                bool seen = false;
                for (const std::string& s : all)
                    seen = seen || s == r;
                if (!seen)
                    all.push_back(r);
            }
        }
        if (all.empty())
            continue;
        char key[8];
        std::snprintf(key, sizeof key, "%04X", unsigned(cp));
        out << key << ' ';
        for (size_t i = 0; i < all.size(); ++i)
            out << (i ? "," : "") << all[i];
        out << '\n';
        ++written;
    }
    out.close();
    if (!out || written == 0) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}

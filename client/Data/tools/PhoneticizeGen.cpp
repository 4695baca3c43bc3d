// Builds phoneticize.db from the Unihan readings (Unihan_Readings.txt.bz2, field kMandarin): one row
// per reading of each character, tone marks removed ("ü" spelled "v"); the first reading of a
// character has frequency 1, further readings 0. Usage: phoneticize_gen <readings.bz2> <out.db>
#include <bzlib.h>

#include <algorithm>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Data/TableDefinitions.h"
#include "sql/Sql.h"
#include "win/Text.h"

namespace {

// Appends the decompressed text to out and succeeds only if the end of the stream was reached;
// after a failure out may hold a partial text.
bool ReadBz2(const char* path, std::string& out) {
    FILE* f = std::fopen(path, "rb");
    if (!f)
        return false;
    int err = BZ_OK;
    BZFILE* bz = BZ2_bzReadOpen(&err, f, 0, 0, nullptr, 0);
    char buf[1 << 16];
    while (err == BZ_OK) {
        int n = BZ2_bzRead(&err, bz, buf, sizeof buf);
        // The final chunk arrives together with BZ_STREAM_END, so accepting only BZ_OK would lose
        // the end of the text.
        if (n > 0 && (err == BZ_OK || err == BZ_STREAM_END))
            out.append(buf, static_cast<size_t>(n));
    }
    // Taken before the close, which overwrites err.
    bool ok = err == BZ_STREAM_END;
    BZ2_bzReadClose(&err, bz);
    std::fclose(f);
    return ok;
}

std::string Utf8(char32_t cp) {
    std::string s;
    AppendUtf8(s, cp);
    return s;
}

std::vector<char32_t> Decode(const std::string& s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        // The lead byte gives the sequence length and its low bits start the code point; each
        // following byte adds six bits. For "ǎ" (C7 8E), n is 2, 0xC7 & 0x1F is 7, and 7 << 6 |
        // 0x0E gives 0x1CE.
        int n = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
        char32_t cp = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
        for (int k = 1; k < n && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return out;
}

// A reading without its tone: Latin letters only, "ü" as "v".
std::string Plain(const std::string& reading) {
    // Covers letters that carry their tone mark in a single code point. A mark stored as a
    // separate code point is not listed and falls through, leaving its base letter: "lǜ" becomes
    // "lv" either way.
    static const std::map<char32_t, char> kBase = {
        {U'ā', 'a'}, {U'á', 'a'}, {U'ǎ', 'a'}, {U'à', 'a'}, {U'ē', 'e'}, {U'é', 'e'}, {U'ě', 'e'},
        {U'è', 'e'}, {U'ê', 'e'}, {U'ế', 'e'}, {U'ề', 'e'}, {U'ī', 'i'}, {U'í', 'i'}, {U'ǐ', 'i'},
        {U'ì', 'i'}, {U'ō', 'o'}, {U'ó', 'o'}, {U'ǒ', 'o'}, {U'ò', 'o'}, {U'ū', 'u'}, {U'ú', 'u'},
        {U'ǔ', 'u'}, {U'ù', 'u'}, {U'ü', 'v'}, {U'ǖ', 'v'}, {U'ǘ', 'v'}, {U'ǚ', 'v'}, {U'ǜ', 'v'},
        {U'ń', 'n'}, {U'ň', 'n'}, {U'ǹ', 'n'}, {U'ḿ', 'm'}, {U'm', 'm'}, {U'n', 'n'},
    };
    std::string out;
    for (char32_t cp : Decode(reading)) {
        // Setting bit 0x20 lowercases an ASCII letter: 'A' 0x41 becomes 'a' 0x61.
        if ((cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z'))
            out += static_cast<char>(cp | 0x20);
        else if (auto it = kBase.find(cp); it != kBase.end())
            out += it->second;
        // combining marks and anything else are dropped
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <Unihan_Readings.txt.bz2> <phoneticize.db>\n", argv[0]);
        return 2;
    }
    std::string text;
    if (!ReadBz2(argv[1], text)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    std::map<char32_t, std::vector<std::string>> readings;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t eol = text.find('\n', pos);
        if (eol == std::string::npos)
            eol = text.size();
        std::string line = text.substr(pos, eol - pos);
        pos = eol + 1;
        // Skips blank lines and comments; data lines read "U+XXXX", tab, field name, tab, value.
        if (line.rfind("U+", 0) != 0)
            continue;
        // Without a first tab, t1 + 1 wraps to 0 and the second search fails as well, so the npos
        // checks must come before the compare.
        size_t t1 = line.find('\t'), t2 = line.find('\t', t1 + 1);
        if (t1 == std::string::npos || t2 == std::string::npos ||
            line.compare(t1 + 1, t2 - t1 - 1, "kMandarin") != 0)
            continue;
        char32_t cp = static_cast<char32_t>(std::stoul(line.substr(2, t1 - 2), nullptr, 16));
        auto& list = readings[cp];
        std::string rest = line.substr(t2 + 1);
        for (size_t s = 0; s < rest.size();) {
            size_t e = rest.find(' ', s);
            if (e == std::string::npos)
                e = rest.size();
            std::string p = Plain(rest.substr(s, e - s));
            // Duplicates are judged after the tone is gone, so "hǎo hào" yields a single "hao".
            // The list keeps source order, because position 0 decides the frequency below. Empty
            // results are dropped, which the last-letter substr further down relies on.
            if (!p.empty() && std::find(list.begin(), list.end(), p) == list.end())
                list.push_back(p);
            s = e + 1;
        }
    }

    std::filesystem::path out = argv[2];
    // The database is built beside the target and renamed at the end, so a run that fails earlier
    // leaves an existing output file as it was. A leftover from a previous run is removed first,
    // so that creation starts from nothing.
    std::filesystem::path tmp = out;
    tmp += ".tmp";
    std::error_code ec;
    std::filesystem::remove(tmp, ec);
    {
        // This inner block ends the lifetime of the transaction, the table and the database, in
        // that order, before the file is renamed.
        sql::Database db;
        if (!db.open(tmp.string())) {
            std::fprintf(stderr, "cannot create %s: %s\n", tmp.c_str(), db.errMsg().c_str());
            return 1;
        }
        sql::Table table(db.getHandle(), "phoneticize", definition_phoneticize);
        // One transaction spans all rows; every error return below leaves the block without
        // reaching the commit.
        sql::Transaction tx(db);
        if (!table.create() || !tx.active()) {
            std::fprintf(stderr, "cannot create the table: %s\n", table.errMsg().c_str());
            return 1;
        }
        char hex[16];
        for (const auto& [cp, list] : readings) {
            for (size_t i = 0; i < list.size(); ++i) {
                sql::Record r(table.fields());
                std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(cp));
                // Field 0, the key, is not set here. For U+597D with the reading "hao", fields 2
                // to 6 become "hao", "h", "o", "597D" and 1.
                r.setString(1, Utf8(cp));
                r.setString(2, list[i]);
                r.setString(3, list[i].substr(0, 1));
                r.setString(4, list[i].substr(list[i].size() - 1));
                r.setString(5, hex);
                r.setInteger(6, i == 0 ? 1 : 0);
                if (!table.addRecord(&r)) {
                    std::fprintf(stderr, "cannot write a row: %s\n", table.errMsg().c_str());
                    return 1;
                }
            }
        }
        if (!tx.commit()) {
            std::fprintf(stderr, "cannot commit: %s\n", db.errMsg().c_str());
            return 1;
        }
    }
    // Replaces an existing output file; only now does the new database appear under its final
    // name.
    std::filesystem::rename(tmp, out, ec);
    if (ec) {
        std::fprintf(stderr, "cannot move %s into place: %s\n", tmp.c_str(), ec.message().c_str());
        return 1;
    }
    return 0;
}

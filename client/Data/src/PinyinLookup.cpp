#include "Data/PinyinLookup.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Data/TableDefinitions.h"
#include "sql/Condition.h"

namespace {

struct Char {
    char32_t code;
    std::string text;
};

// Splits UTF-8 into characters; a byte that starts no valid sequence is a character of its own
// (keyed apart from every real code point).
std::vector<Char> SplitUtf8(const std::string& s) {
    std::vector<Char> out;
    for (size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        size_t n = b < 0x80             ? 1
                   : (b & 0xE0) == 0xC0 ? 2
                   : (b & 0xF0) == 0xE0 ? 3
                   : (b & 0xF8) == 0xF0 ? 4
                                        : 0;
        char32_t cp = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = n > 0 && i + n <= s.size();
        for (size_t k = 1; ok && k < n; ++k) {
            auto c = static_cast<unsigned char>(s[i + k]);
            ok = (c & 0xC0) == 0x80;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (!ok) {
            out.push_back({0x110000u + b, s.substr(i, 1)});
            ++i;
            continue;
        }
        out.push_back({cp, s.substr(i, n)});
        i += n;
    }
    return out;
}

}  // namespace

CPinyinLookup::CPinyinLookup(std::string dbPath) : m_dbPath(std::move(dbPath)) {}

CPinyinLookup::~CPinyinLookup() {
    m_table.reset();  // before the connection it works on
}

void CPinyinLookup::InitPhoneticizeMap() {
    std::call_once(m_once, [this] {
        std::lock_guard mapLock(m_mapLock);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(m_dbPath, ec))
            return;
        std::lock_guard tableLock(m_tableLock);
        if (!m_db.open(m_dbPath))
            return;
        // a few pages of the file held at a time: the rows are read once, in order, and the
        // characters looked up later are few
        m_db.execute("PRAGMA cache_size=16");
        m_table = std::make_unique<sql::Table>(m_db.getHandle(), "phoneticize", definition_phoneticize);
        // each row's first character with its spelling, one of a few hundred syllables
        std::vector<std::pair<char32_t, uint32_t>> rows;
        std::unordered_map<std::string, uint32_t> spellings;
        const bool read = m_table->queryEach(
            "select chs,phoneticize from phoneticize where frequency>0", {},
            [&](const sql::Table::RowView& r) {
                std::string chs = r.asString(0);
                if (chs.rfind("\xEF\xBB\xBF", 0) == 0)  // a byte-order mark before the first character
                    chs.erase(0, 3);
                const auto chars = SplitUtf8(chs);
                if (chars.empty())
                    return;
                auto [spelling, added] = spellings.try_emplace(r.asString(1), uint32_t(spellings.size()));
                if (added) {
                    m_spellings += spelling->first;
                    m_spellingEnds.push_back(uint32_t(m_spellings.size()));
                }
                rows.emplace_back(chars.front().code, spelling->second);
            });
        if (!read) {
            m_spellings.clear();
            m_spellingEnds.clear();
            return;
        }
        // the first row of each character counts (the file holds them in the order of their
        // characters, one spelled row each)
        if (!std::is_sorted(rows.begin(), rows.end(),
                            [](const auto& a, const auto& b) { return a.first < b.first; }))
            std::stable_sort(rows.begin(), rows.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
        rows.erase(std::unique(rows.begin(), rows.end(),
                               [](const auto& a, const auto& b) { return a.first == b.first; }),
                   rows.end());
        m_spelling.reserve(rows.size());
        for (const auto& [code, spelling] : rows) {
            if (m_runs.empty() || code != m_runs.back().first + (m_spelling.size() - m_runs.back().index))
                m_runs.push_back({code, uint32_t(m_spelling.size())});
            m_spelling.push_back(spelling);
        }
        m_runs.shrink_to_fit();
        m_spellings.shrink_to_fit();
        m_spellingEnds.shrink_to_fit();
    });
}

bool CPinyinLookup::AppendSpelled(char32_t code, std::string& result) const {
    // the last run starting at or before the character
    auto run = std::upper_bound(m_runs.begin(), m_runs.end(), code,
                                [](char32_t c, const Run& r) { return c < r.first; });
    if (run == m_runs.begin())
        return false;
    --run;
    const uint32_t end = run + 1 == m_runs.end() ? uint32_t(m_spelling.size()) : (run + 1)->index;
    if (code - run->first >= end - run->index)
        return false;
    const uint32_t id = m_spelling[run->index + (code - run->first)];
    const uint32_t start = id == 0 ? 0 : m_spellingEnds[id - 1];
    result.append(m_spellings, start, m_spellingEnds[id] - start);
    return true;
}

void CPinyinLookup::getChsPhoneticize(const std::string& text, std::string& result) {
    InitPhoneticizeMap();
    for (const Char& ch : SplitUtf8(text)) {
        std::lock_guard mapLock(m_mapLock);
        if (AppendSpelled(ch.code, result))
            continue;
        if (auto it = m_lookedUp.find(ch.code); it != m_lookedUp.end()) {
            result += it->second;
            continue;
        }
        if (ch.text == "," || ch.text == " ")
            continue;
        if (ch.code <= 0x7A) {
            result += ch.text;
            continue;
        }
        std::lock_guard tableLock(m_tableLock);
        if (!m_table)
            return;
        ++m_lookups;
        std::string spelling = ch.text;
        if (m_table->open(sql::Condition::equals("chs", ch.text)) && m_table->getTopRecord())
            spelling = m_table->getTopRecord()->getValue(2)->asString();
        result += spelling;
        m_lookedUp.emplace(ch.code, spelling);
    }
}

int CPinyinLookup::LookupCount() const {
    std::lock_guard mapLock(m_mapLock);
    return m_lookups;
}

#include "Data/PinyinLookup.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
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
        m_table = std::make_unique<sql::Table>(m_db.getHandle(), "phoneticize", definition_phoneticize);
        // each spelled row: its first character and where its spelling stands in the text
        struct Row {
            char32_t code;
            uint32_t start, length;
        };
        std::vector<Row> rows;
        std::string text;
        const bool read = m_table->queryEach(
            "select chs,phoneticize from phoneticize where frequency>0", {},
            [&](const sql::Table::RowView& r) {
                std::string chs = r.asString(0);
                if (chs.rfind("\xEF\xBB\xBF", 0) == 0)  // a byte-order mark before the first character
                    chs.erase(0, 3);
                const auto chars = SplitUtf8(chs);
                if (chars.empty())
                    return;
                const std::string spelling = r.asString(1);
                rows.push_back({chars.front().code, uint32_t(text.size()), uint32_t(spelling.size())});
                text += spelling;
            });
        if (!read)
            return;
        // the first row of each character counts
        std::stable_sort(rows.begin(), rows.end(),
                         [](const Row& a, const Row& b) { return a.code < b.code; });
        rows.erase(std::unique(rows.begin(), rows.end(),
                               [](const Row& a, const Row& b) { return a.code == b.code; }),
                   rows.end());
        size_t total = 0;
        for (const Row& row : rows)
            total += row.length;
        m_spellings.reserve(total);
        for (const Row& row : rows)
            m_spellings.append(text, row.start, row.length);
        m_chars.reserve(rows.size());
        m_spelled.reserve(rows.size());
        size_t at = 0;
        for (const Row& row : rows) {
            m_chars.push_back(row.code);
            m_spelled.emplace_back(m_spellings.data() + at, row.length);
            at += row.length;
        }
    });
}

const std::string_view* CPinyinLookup::Spelled(char32_t code) const {
    auto it = std::lower_bound(m_chars.begin(), m_chars.end(), code);
    return it != m_chars.end() && *it == code ? &m_spelled[size_t(it - m_chars.begin())] : nullptr;
}

void CPinyinLookup::getChsPhoneticize(const std::string& text, std::string& result) {
    InitPhoneticizeMap();
    for (const Char& ch : SplitUtf8(text)) {
        std::lock_guard mapLock(m_mapLock);
        if (const std::string_view* spelled = Spelled(ch.code)) {
            result += *spelled;
            continue;
        }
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

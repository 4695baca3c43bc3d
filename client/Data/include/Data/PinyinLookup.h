// Spelling (pinyin) of Chinese text over the shipped phoneticize.db. The file is opened at the first
// lookup and the first spelling of each spelled character read into one sorted array (the rows are
// not kept); characters it lacks are looked up one by one and remembered, also when the table does
// not know them. Callable from any thread.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "sql/Database.h"
#include "sql/Table.h"

class CPinyinLookup {
public:
    explicit CPinyinLookup(std::string dbPath);
    ~CPinyinLookup();
    CPinyinLookup(const CPinyinLookup&) = delete;
    CPinyinLookup& operator=(const CPinyinLookup&) = delete;

    // Reads the spelled characters; only the first call does anything, whatever its outcome.
    void InitPhoneticizeMap();
    // Appends the spelling of text (UTF-8) to result: Chinese characters by their first spelling,
    // ASCII up to "z" unchanged, commas and spaces dropped, unknown characters unchanged. Without
    // the file the spelling ends at the first character that would need it.
    void getChsPhoneticize(const std::string& text, std::string& result);

    // Single-character queries run so far.
    int LookupCount() const;

private:
    std::string m_dbPath;
    std::once_flag m_once;
    mutable std::recursive_mutex m_mapLock;  // taken before m_tableLock
    std::recursive_mutex m_tableLock;
    // Whether the character is of the spelled rows, its spelling appended to result if so.
    bool AppendSpelled(char32_t code, std::string& result) const;

    sql::Database m_db;
    std::unique_ptr<sql::Table> m_table;
    // The characters of the spelled rows, in runs of consecutive characters: the character
    // first + k has the spelling m_spelling[index + k] (the first row's of that character).
    struct Run {
        char32_t first;
        uint32_t index;
    };
    std::vector<Run> m_runs;
    std::vector<uint32_t> m_spelling;
    // The different spellings end to end, spelling i ending at m_spellingEnds[i].
    std::string m_spellings;
    std::vector<uint32_t> m_spellingEnds;
    std::unordered_map<char32_t, std::string> m_lookedUp;  // characters looked up one by one
    int m_lookups = 0;
};

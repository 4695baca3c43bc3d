// Spelling (pinyin) of Chinese text over the shipped phoneticize.db. The file is opened and its
// spelled characters loaded into a map at the first lookup; characters the map lacks are looked up
// one by one and remembered, also when the table does not know them. Callable from any thread.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "sql/Database.h"
#include "sql/Table.h"

class CPinyinLookup {
public:
    explicit CPinyinLookup(std::string dbPath);
    ~CPinyinLookup();
    CPinyinLookup(const CPinyinLookup&) = delete;
    CPinyinLookup& operator=(const CPinyinLookup&) = delete;

    // Loads the map; only the first call does anything, whatever its outcome.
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
    sql::Database m_db;
    std::unique_ptr<sql::Table> m_table;
    std::unordered_map<char32_t, std::string> m_map;  // the first spelling of each character
    int m_lookups = 0;
};

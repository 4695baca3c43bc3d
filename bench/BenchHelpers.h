// Helpers the client benchmarks share: a temporary data folder and reading one XML element into a
// gloox tag.
#pragma once

#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include <gloox/parser.h>
#include <gloox/tag.h>

namespace benchhelpers {

// A fresh folder under /tmp that the store uses as APPDATA; removed with everything in it.
struct BenchFolder {
    std::string path;
    explicit BenchFolder(const std::string& prefix) {
        std::string tmpl = "/tmp/" + prefix + "-XXXXXX";
        if (mkdtemp(tmpl.data()))
            path = tmpl;
        setenv("APPDATA", path.c_str(), 1);
    }
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

class FirstTag : public gloox::TagHandler {
public:
    void handleTag(gloox::Tag* tag) override { m_tag.reset(tag->clone()); }
    std::unique_ptr<gloox::Tag> m_tag;
};

inline std::unique_ptr<gloox::Tag> Parse(const std::string& xml) {
    FirstTag first;
    gloox::Parser parser(&first);
    std::string text = xml;
    parser.feed(text);
    return std::move(first.m_tag);
}

inline void Exec(sqlite3* db, const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

}  // namespace benchhelpers

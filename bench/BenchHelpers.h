// Helpers the benchmarks share: a temporary data folder, reading one XML element into a gloox tag,
// the parse-only reference of the stanza benchmarks and a main that runs them in a Qt application.
#pragma once

#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <gloox/parser.h>
#include <gloox/tag.h>

#include <QCoreApplication>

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

// Hands the first element of the text to use while the parser still holds it, as the client's
// stream hands a stanza to its handlers: no copy of the tree.
template <typename Use>
void WithParsed(const std::string& xml, Use&& use) {
    struct Handler : gloox::TagHandler {
        explicit Handler(Use& u) : use(u) {}
        void handleTag(gloox::Tag* tag) override {
            if (!done && tag) {
                done = true;
                use(static_cast<const gloox::Tag*>(tag));
            }
        }
        Use& use;
        bool done = false;
    } handler(use);
    gloox::Parser parser(&handler);
    std::string text = xml;
    parser.feed(text);
}

// An answer `<iq>` holding the element, as the service sends it.
inline std::string AnswerIq(const std::string& element) {
    return "<iq type='result' id='b1'>" + element + "</iq>";
}

// One round of a sync benchmark: the sync's and the plain reference's seconds, and whether the
// answers were read from their text.
struct SyncRound {
    double sync = 0, plain = 0;
    bool kept = false;
};

// Runs one round untimed first (the first in a process pays for loading and first use of code and
// memory, most of which the reference, run after the sync, would find done), then one a
// benchmark iteration, timed by the sync, with its ratio to the reference ("ratio"). check, after
// each round, returns an error that stops the run, or null.
template <class Round, class Check>
void RunSyncRounds(benchmark::State& state, Round&& round, Check&& check) {
    round();
    double syncSeconds = 0, plainSeconds = 0;
    for (auto _ : state) {
        const SyncRound r = round();
        syncSeconds += r.sync;
        plainSeconds += r.plain;
        state.SetIterationTime(r.sync);
        const char* error = r.kept ? check() : "an answer was not read from its text, as the client reads it";
        if (error) {
            state.SkipWithError(error);
            break;
        }
    }
    state.counters["ratio"] = plainSeconds > 0 ? syncSeconds / plainSeconds : 0;
}

// The number of top-level elements gloox's parser completes in the text.
inline int ParseCount(const std::string& xml) {
    struct Count : gloox::TagHandler {
        void handleTag(gloox::Tag* tag) override { n += tag ? 1 : 0; }
        int n = 0;
    } count;
    gloox::Parser parser(&count);
    std::string text = xml;
    parser.feed(text);
    return count.n;
}

// Parsing the text alone, item by item: the reference of the stanza benchmarks.
inline void ParseOnly(benchmark::State& state, const std::string& xml) {
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseCount(xml));
    state.SetItemsProcessed(state.iterations());
}

// Runs the registered benchmarks inside a Qt application object.
inline int RunInCoreApplication(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

inline void Exec(sqlite3* db, const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

}  // namespace benchhelpers

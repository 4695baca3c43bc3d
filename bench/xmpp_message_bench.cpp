// Delivered chat stanzas parsed and read into message records on one thread, against parsing
// alone with gloox's parser; and the cleaning of received text that comes before the parser.
#include <benchmark/benchmark.h>

#include <gloox/parser.h>
#include <gloox/tag.h>

#include "BenchHelpers.h"
#include "Codec/MessageReading.h"
#include "Codec/XmlText.h"

namespace {

const std::string kStanza =
    "<message type='chat' id='0F1E2D3C4B5A69788796A5B4C3D2E1F0' from='u1001@z/pc_win' to='u1002@z/pc_win'>"
    "<body type='1' hasAt='false'><![CDATA[<msg><s k='0'>hello there, this is a chat line</s></msg>]]></body>"
    "<thread>gloox0F1E2D3C4B5A69788796A5B4C3D2E1F0</thread>"
    "<x xmlns='jabber:x:data' type='result'><field var='date'><value>2026-12-14 10:00:00</value></field>"
    "<field var='sequence'><value>123456</value></field><field "
    "var='status'><value>2</value></field></x></message>";

void BM_ParseOnly(benchmark::State& state) { benchhelpers::ParseOnly(state, kStanza); }
BENCHMARK(BM_ParseOnly);

void BM_ServerMessage(benchmark::State& state) {
    for (auto _ : state) {
        CServerMessage msg = ReadServerMessage(kStanza, "u1002@z");
        auto session = SessionOfMessage(msg, "u1002@z");
        benchmark::DoNotOptimize(session);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ServerMessage);

// The cleaning every received piece passes before the parser, against parsing it.
void BM_CleanReceived(benchmark::State& state) {
    CXmlStreamCleaner cleaner;
    for (auto _ : state) {
        std::string clean = cleaner.Feed(kStanza);
        benchmark::DoNotOptimize(clean);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kStanza.size()));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CleanReceived);

}  // namespace

BENCHMARK_MAIN();

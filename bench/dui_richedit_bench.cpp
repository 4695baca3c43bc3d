// The natural height of a rich edit holding 1,000 short chat messages (RTF with a highlighted word,
// as the client renders them) at a given width, and filling it; against a reference run in the
// same process: a plain QTextDocument holding the same text, laid out at the same width.
#include <string>

#include <QTextDocument>
#include <benchmark/benchmark.h>

#include "QtBenchMain.h"
#include "dui/RichEditUI.h"

using namespace DuiLib;

namespace {

constexpr int kMessages = 1000;

std::string Message(int i) {
    return "Message " + std::to_string(i) + ": the meeting moves to room " + std::to_string(i % 37) +
           ", please bring the printed agenda and your notes.";
}

std::string Rtf(int i) {
    return "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 "
           "\\'ce\\'a2\\'c8\\'ed\\'d1\\'c5\\'ba"
           "\\'da;}}{\\colortbl "
           ";\\red255\\green255\\blue0;}\\viewkind4\\uc1\\pard\\sl204\\slmult1\\f0\\fs21 " +
           Message(i).replace(0, 7, "\\highlight1 Message\\highlight0 ") + "\\par}";
}

void Fill(CRichEditUI& edit) {
    edit.SetText("");
    for (int i = 0; i < kMessages; ++i)
        edit.SetTextEx(Rtf(i), ST_SELECTION);
}

void BM_RichEditFill(benchmark::State& state) {
    CRichEditUI edit;
    for (auto _ : state) {
        Fill(edit);
        benchmark::DoNotOptimize(edit.GetTextLength());
    }
    state.SetItemsProcessed(state.iterations() * kMessages);
}

void BM_RichEditNaturalHeight(benchmark::State& state) {
    CRichEditUI edit;
    Fill(edit);
    int width = int(state.range(0));
    int height = 0;
    for (auto _ : state) {
        height = edit.GetNaturalHeight(width);
        benchmark::ClobberMemory();
    }
    state.counters["height"] = height;
    state.SetItemsProcessed(state.iterations() * kMessages);
}

void BM_ReferencePlainDocumentHeight(benchmark::State& state) {
    QString text;
    for (int i = 0; i < kMessages; ++i)
        text += QString::fromStdString(Message(i)) + "\n";
    int width = int(state.range(0));
    qreal height = 0;
    for (auto _ : state) {
        // A fresh copy each time, as the rich edit lays out a copy at the asked width.
        QTextDocument copy;
        copy.setPlainText(text);
        copy.setTextWidth(width);
        height = copy.size().height();
        benchmark::ClobberMemory();
    }
    state.counters["height"] = height;
    state.SetItemsProcessed(state.iterations() * kMessages);
}

BENCHMARK(BM_RichEditFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RichEditNaturalHeight)->Arg(300)->Arg(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferencePlainDocumentHeight)->Arg(300)->Arg(600)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }

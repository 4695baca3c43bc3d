// The meeting chat page (confera/IMUI) over the engine stand-in, journal off: messages of another
// member arriving into a shown page, then history pages loaded at the top (all of them, and one at
// a time), and the HTML export of the rows. Against a reference in the same process: the same row HTML (a row
// of the page, taken as its fragment HTML) appended to a plain QTextDocument.
#include <chrono>
#include <functional>

#include <QApplication>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <benchmark/benchmark.h>

#include "MeetingBenchMain.h"

#include "confera_chat_windows/IMUI.h"
#include "confera_chat_windows/WidgetLoadMore.h"
#include "plenova/Plenova.h"

namespace {

constexpr short kChatBenchLocal = 1;
constexpr short kChatBenchOther = 5;
constexpr int kChatBenchHistoryPages = 20;
constexpr int kChatBenchExportRows = 10000;

Plenova::OutIMMsgInfo chatBenchMessage(int i) {
    Plenova::OutIMMsgInfo msg;
    msg.fromTermId = kChatBenchOther;
    msg.fromNickname = "Ann";
    msg.flags = 1;
    msg.msgInfo.content = "Message number " + std::to_string(i) + ", with a few more words in it";
    msg.msgInfo.sendTime = 1700000000 + i;
    return msg;
}

void chatBenchEngine() {
    getPlenova()->init(Plenova::SDKInitDat(), nullptr);
    CMemberMgr* members = getMemberInstance();
    Plenova::Contact self;
    self.id = kChatBenchLocal;
    members->setMyself(self, kChatBenchLocal);
    MemberLocalData local;
    local.member.termID = kChatBenchLocal;
    local.member.name = "Local One";
    members->addMember(local, CMemberMgr::kHost);
    MemberLocalData other;
    other.member.termID = kChatBenchOther;
    other.member.name = "Ann";
    members->addMember(other, 0);
}

// The history the pages come from (older serial numbers than the arrivals).
void chatBenchHistory(int rows = kChatBenchHistoryPages * confera_chat::kChatHistoryPage) {
    CIMMgr* im = getIMMgrInstance();
    im->resetChat();
    for (int i = 0; i < rows; ++i)
        im->addHistory(chatBenchMessage(i));
}

bool chatBenchPumpUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 100000 && !done(); ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

void chatBenchLoadPages(IMUI& page, int pages) {
    for (int i = 0; i < pages; ++i) {
        page.slot_loadMoreMsg();
        chatBenchPumpUntil([&] { return page.loadMoreBar()->state() != confera_chat::kChatLoading; });
    }
}

// The fragment HTML of the page's first row, as the export takes it.
QString chatBenchRowHtml() {
    chatBenchHistory();
    IMUI page;
    getIMMgrInstance()->playMessage(chatBenchMessage(1));
    QTextFrame* row = page.rowFrames().value(0);
    if (!row)
        return QString();
    QTextCursor selection = row->firstCursorPosition();
    selection.setPosition(row->lastPosition(), QTextCursor::KeepAnchor);
    return QTextDocumentFragment(selection).toHtml();
}

// n arrivals into the shown page, then 20 history pages at its top.
void BM_ChatPageReceiveThenHistoryPages(benchmark::State& state) {
    const int arrivals = int(state.range(0));
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        chatBenchHistory();
        auto* page = new IMUI;
        page->resize(360, 600);
        page->show();
        QApplication::processEvents();
        state.ResumeTiming();
        for (int i = 0; i < arrivals; ++i)
            getIMMgrInstance()->playMessage(chatBenchMessage(100000 + i));
        chatBenchLoadPages(*page, kChatBenchHistoryPages);
        QApplication::processEvents();
        state.PauseTiming();
        rows = page->rowFrames().size();
        delete page;
        state.ResumeTiming();
    }
    if (rows != arrivals + kChatBenchHistoryPages * confera_chat::kChatHistoryPage)
        state.SkipWithError("the page did not show every message");
    state.SetItemsProcessed(state.iterations() * rows);
}

// One history page of 50 loaded at the top of a shown page that holds n messages already (the
// time of each of 20 pages, one after the other).
void BM_ChatPageOneHistoryPage(benchmark::State& state) {
    const int arrivals = int(state.range(0));
    chatBenchHistory();
    IMUI page;
    page.resize(360, 600);
    page.show();
    QApplication::processEvents();
    for (int i = 0; i < arrivals; ++i)
        getIMMgrInstance()->playMessage(chatBenchMessage(100000 + i));
    QApplication::processEvents();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        chatBenchLoadPages(page, 1);
        QApplication::processEvents();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetItemsProcessed(state.iterations() * confera_chat::kChatHistoryPage);
}

// The export of 10,000 passed rows into a file with its picture folder.
void BM_ChatPageExportRows(benchmark::State& state) {
    // the rows come as history pages, which the page takes in one edit each
    chatBenchHistory(kChatBenchExportRows);
    IMUI page;
    chatBenchLoadPages(page, kChatBenchExportRows / confera_chat::kChatHistoryPage);
    QTemporaryDir folder;
    const QString path = folder.filePath("Meeting_Chat Log.html");
    for (auto _ : state) {
        if (!page.exportTo(path))
            state.SkipWithError("the export wrote nothing");
    }
    if (page.rowFrames().size() != kChatBenchExportRows)
        state.SkipWithError("the page did not show every message");
    state.SetItemsProcessed(state.iterations() * kChatBenchExportRows);
}

// The same row HTML: n rows appended at the end of a plain document, then the history's rows
// inserted at its top.
void BM_ReferencePlainDocumentAppend(benchmark::State& state) {
    const int arrivals = int(state.range(0));
    const int history = int(state.range(1));
    const QString row = chatBenchRowHtml();
    if (row.isEmpty()) {
        state.SkipWithError("no row to take the HTML from");
        return;
    }
    for (auto _ : state) {
        QTextDocument document;
        QTextCursor end(&document);
        for (int i = 0; i < arrivals; ++i) {
            end.movePosition(QTextCursor::End);
            end.insertHtml(row);
        }
        QTextCursor top(&document);
        for (int i = 0; i < history; ++i) {
            top.movePosition(QTextCursor::Start);
            top.insertHtml(row);
        }
        benchmark::DoNotOptimize(document.blockCount());
    }
    state.SetItemsProcessed(state.iterations() * (arrivals + history));
}

constexpr int kChatBenchHistoryRows = kChatBenchHistoryPages * confera_chat::kChatHistoryPage;

BENCHMARK(BM_ChatPageReceiveThenHistoryPages)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChatPageOneHistoryPage)
    ->Arg(1000)
    ->Iterations(kChatBenchHistoryPages)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChatPageExportRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferencePlainDocumentAppend)
    ->Args({1000, kChatBenchHistoryRows})
    ->Args({10000, kChatBenchHistoryRows})
    ->Args({kChatBenchExportRows, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunMeetingBenchmarks(argc, argv, [] { chatBenchEngine(); });
}

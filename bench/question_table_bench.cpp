// The question list's table filled with 5,000 questions (asker, time, answerer and state items, the
// question cell and the operation cell of each row, sorted once) and painted once. Against a
// reference in the same process: a QTableWidget of 5,000 rows of six plain items, painted once.
#include <QApplication>
#include <QEvent>
#include <QTableWidget>
#include <benchmark/benchmark.h>

#include "MeetingBenchMain.h"

#include "confera_answer_windows/ansTableWidget.h"
#include "plenova/Plenova.h"

namespace {

// Fills a visible, empty table with the same generated records in both cases and stops the clock
// once its viewport has been sent a paint event. The records are made once, ahead of the loop.
// Each iteration creates and shows its table with the timer paused, attaches a paint counter,
// fills and waits with the timer running, then deletes the table with the timer paused again.
constexpr int kQuestionBenchRows = 5000;

// Counts paint events sent to the widget it is installed on. Returning false lets the event go on,
// so the widget still draws itself.
class QuestionBenchPaints : public QObject {
public:
    explicit QuestionBenchPaints(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// The filter sees the event just before the widget paints, but the paint finishes inside the same
// processEvents call, so it is complete when the loop ends. The widget must be visible, as only a
// paint event ends the wait.
void questionBenchWaitPaint(const QuestionBenchPaints& counter) {
    while (counter.paints == 0)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

Plenova::QuesInfoMap questionBenchRecords() {
    Plenova::QuesInfoMap records;
    for (int id = 1; id <= kQuestionBenchRows; ++id) {
        Plenova::QuesInfo info;
        info.id = id;
        // Scatters the times so that rows do not arrive in time order: id 1 gives an offset of
        // 7919, id 13 gives 102947 % 100000 = 2947. Askers repeat every 997 ids, so ids 1 and 998
        // are both "Asker 31".
        info.time = 1700000000 + (id * 7919) % 100000;
        info.asker = "Asker " + std::to_string((id * 31) % 997);
        info.question = "Question number " + std::to_string(id) + "\nwith a second line";
        info.deal.state = id % 5;
        // States 2, 3 and 4 carry an answer, which makes 3,000 of the 5,000 questions answered.
        info.deal.answer = info.deal.state >= 2 ? "An answer" : "";
        records.emplace(id, info);
    }
    return records;
}

void BM_QuestionTableOf5000(benchmark::State& state) {
    const Plenova::QuesInfoMap records = questionBenchRecords();
    for (auto _ : state) {
        state.PauseTiming();
        auto* table = new ansTableWidget(nullptr);
        table->initHeader();
        table->resize(980, 440);
        table->show();
        QApplication::processEvents();
        // Attached after the events of show() have been run, so the count starts at zero for the
        // fill.
        QuestionBenchPaints counter(table->viewport());
        state.ResumeTiming();

        table->addQuestionRows(records);
        questionBenchWaitPaint(counter);

        state.PauseTiming();
        delete table;
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_ReferencePlainTableOf5000(benchmark::State& state) {
    const Plenova::QuesInfoMap records = questionBenchRecords();
    for (auto _ : state) {
        state.PauseTiming();
        auto* table = new QTableWidget(0, 6);
        table->setSortingEnabled(true);
        table->resize(980, 440);
        table->show();
        QApplication::processEvents();
        QuestionBenchPaints counter(table->viewport());
        state.ResumeTiming();

        // With sorting on, setting an item in the sort column can move its row at once, and the
        // next setItem for the same row number would hit another row. Sorting is switched back on
        // after the fill, which sorts once.
        table->setSortingEnabled(false);
        table->setRowCount(kQuestionBenchRows);
        int row = 0;
        for (const auto& [id, info] : records) {
            table->setItem(row, 0, new QTableWidgetItem(QString::fromStdString(info.asker)));
            table->setItem(row, 1, new QTableWidgetItem(QString::number(info.time)));
            table->setItem(row, 2, new QTableWidgetItem(QString()));
            table->setItem(row, 3, new QTableWidgetItem(QString::number(info.deal.state)));
            table->setItem(row, 4, new QTableWidgetItem(QString::fromStdString(info.question)));
            table->setItem(row, 5, new QTableWidgetItem(QString()));
            ++row;
        }
        table->setSortingEnabled(true);
        questionBenchWaitPaint(counter);

        state.PauseTiming();
        delete table;
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_QuestionTableOf5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferencePlainTableOf5000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunMeetingBenchmarks(argc, argv); }

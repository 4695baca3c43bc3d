// The meeting main dialog's first paint after a login success: the engine's success reaches the
// login dialog and the main dialog (subject, title, status report), the main dialog shows and paints
// once. Against a reference in the same process: an empty QDialog shown and painted once.
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <benchmark/benchmark.h>

#include "MeetingBenchMain.h"

#include "confera_windows/LoginDlg.h"
#include "confera_windows/meetingMainDlg.h"
#include "plenova/CLoginMgr.h"
#include "plenova/CMemberMgr.h"
#include "plenova/Plenova.h"

namespace {

// Counts the paints a widget gets.
class MeetingBenchPaintCounter : public QObject {
public:
    explicit MeetingBenchPaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

void waitFirstPaint(const MeetingBenchPaintCounter& counter) {
    while (counter.paints == 0)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

void BM_MainDialogFirstPaintAfterLogin(benchmark::State& state) {
    CMemberMgr* members = getMemberInstance();
    members->clearMembers();
    Plenova::Contact self;
    self.id = 5;
    members->setMyself(self, 5);
    MemberLocalData data;
    data.member.termID = 5;
    data.member.name = "Local One";
    members->addMember(data, CMemberMgr::kHost);
    members->setMeetInfo({{"subject", "Weekly review"}, {"scheduletime", "2024-01-31 09:00:00"}});
    for (auto _ : state) {
        state.PauseTiming();
        LoginDlg::resetLoginCountForTest();
        auto* main = new meetingMainDlg();
        LoginDlg::instance();
        MeetingBenchPaintCounter counter(main);
        QApplication::processEvents();
        state.ResumeTiming();

        emit getLoginMgrInstance()->s_loginSuccess();
        waitFirstPaint(counter);

        state.PauseTiming();
        delete LoginDlg::existing();
        delete main;
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_ReferenceEmptyDialogFirstPaint(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto* dialog = new QDialog();
        dialog->resize(1080, 560);
        // Made before the timing as the main dialog makes its own window when built.
        dialog->winId();
        MeetingBenchPaintCounter counter(dialog);
        QApplication::processEvents();
        state.ResumeTiming();

        dialog->show();
        waitFirstPaint(counter);

        state.PauseTiming();
        delete dialog;
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_MainDialogFirstPaintAfterLogin)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceEmptyDialogFirstPaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunMeetingBenchmarks(argc, argv); }

// The moments window's feed: from opening the window to the first laid-out page of 10 cached
// moments with 9 local pictures each, then 290 older moments added page by page and the list
// scrolled from top to bottom over its 300 items; with its ratio ("ratio") to 300 plain label
// items built, laid out and scrolled alike in the same iteration.
#include <chrono>
#include <string>

#include <QImage>
#include <benchmark/benchmark.h>

#include "BenchHelpers.h"
#include "Common/MsgPayloads.h"
#include "Moments/MomentsWindows.h"
#include "Moments/MomentsWnd.h"
#include "QtBenchMain.h"
#include "dui/TestDriver.h"
#include "dui/UIlib.h"
#include "testing/FakeServices.h"

using namespace DuiLib;

namespace {

// The item count has to be a multiple of the page size: with 305 the last page would bring the
// list to 310 and the wait for an exact count would not be met.
constexpr int kPage = 10;
constexpr int kItems = 300;
constexpr char kLabelItem[] =
    "<VerticalLayout height=\"160\" inset=\"16,12,16,0\"><Label name=\"name\" height=\"22\"/>"
    "<Label name=\"text\" textcolor=\"#FF333333\"/></VerticalLayout>";

// Moments whose contents carry nine pictures each.
class PictureMoments : public FakeMomentsService {
public:
    // The text is passed through unparsed and nine pictures are attached to it, whatever it says.
    // Their addresses must match, character for character, the keys under which the benchmark
    // registers the local files.
    stMomentContent ReadContent(const std::string& text) override {
        stMomentContent content;
        content.text = text;
        for (int i = 0; i < 9; ++i)
            content.files[1].push_back(
                {"p.png", 2048, "http://127.0.0.1:1/p" + std::to_string(i) + "?picSize=320x180"});
        return content;
    }
};

// Ids fall as the index rises, so later pages hold older moments and no id repeats: the page from
// 0 has 900000 to 899991, the page from 290 has 899710 to 899701.
std::vector<stMoment> Page(int first) {
    std::vector<stMoment> page;
    for (int i = first; i < first + kPage; ++i) {
        stMoment m;
        m.momentId = std::to_string(900000 - i);
        m.publisherJid = "6001@z";
        m.content = "第 " + std::to_string(i) + " 条动态，带九张图片";
        m.createTime = 1767600000;
        page.push_back(m);
    }
    return page;
}

// The first layout is needed before the scroll range is known, and the range is read again at
// every step in case a layout changes it. For the plain list, 300 * 160 less the view of 720 gives
// 47,280, so it stops at 119 positions from 0 to 47,200.
void ScrollThrough(CContainerUI* list, CPaintManagerUI& pm) {
    pm.UpdateLayout();
    for (int y = 0; y <= list->GetScrollRange().cy; y += 400) {
        list->SetScrollPos(SIZE{0, y}, false);
        pm.UpdateLayout();
    }
}

double Seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

void BM_MomentsFeed(benchmark::State& state) {
    benchhelpers::BenchFolder folder("momentsbench");
    FakeServices fakes;
    PictureMoments moments;
    // The pictures are written once, before the loop, so making them is not timed.
    for (int i = 0; i < 9; ++i) {
        const std::string path = folder.path + "/p" + std::to_string(i) + ".png";
        QImage image(320, 180, QImage::Format_RGB32);
        // The remainder keeps the red part within a colour's range and still different for all
        // nine: picture 7 gets 280 % 255 = 25.
        image.fill(QColor(40 * i % 255, 120, 200));
        image.save(QString::fromStdString(path));
        fakes.files.paths["http://127.0.0.1:1/p" + std::to_string(i) + "?picSize=320x180"] = path;
    }
    fakes.account.ownJid = "5001@z/pc";
    fakes.account.online = true;
    ClientServices services = fakes.Bundle();
    // Replaces the bundle's moments service with the one that supplies pictures; it is a local
    // object and outlives every window made in the loop.
    services.moments = &moments;
    double own = 0, reference = 0;
    for (auto _ : state) {
        // As the braces close before the next clock reading, tearing down is timed on both sides.
        auto t0 = std::chrono::steady_clock::now();
        {
            CMomentsWindows windows(&services);
            HWND hwnd = windows.Show(std::string());
            CMomentsWnd* wnd = windows.Window(std::string());
            PostPayloadMessage<MSG_MOMENTS_PAGE>(hwnd, std::make_unique<std::vector<stMoment>>(Page(0)), 3);
            // The first page must be in before the older ones are posted, so that the opening is
            // laid out with 10 moments alone.
            CTestDriver::WaitFor([&] { return wnd->MomentItemCount() == kPage; });
            wnd->GetPaintManager()->UpdateLayout();
            // The 29 remaining pages are queued without waiting in between and are handled in the
            // order posted; one wait then covers them all.
            for (int first = kPage; first < kItems; first += kPage)
                PostPayloadMessage<MSG_MOMENTS_PAGE>(hwnd,
                                                     std::make_unique<std::vector<stMoment>>(Page(first)), 1);
            CTestDriver::WaitFor([&] { return wnd->MomentItemCount() == kItems; });
            ScrollThrough(wnd->MomentsList(), *wnd->GetPaintManager());
            DestroyWindow(hwnd);
        }
        auto t1 = std::chrono::steady_clock::now();
        {
            CPaintManagerUI pm;
            pm.SetClientSize(560, 720);
            auto* root = new CVerticalLayoutUI;
            auto* list = new CVerticalLayoutUI;
            root->Add(list);
            pm.AttachDialog(root);
            list->EnableScrollBar(true, false);
            for (int i = 0; i < kItems; ++i) {
                CDialogBuilder builder;
                // Creating with the list as parent also adds the item to it. The lookup below
                // relies on the label being named "text" in the markup.
                CControlUI* item = builder.Create(kLabelItem, nullptr, nullptr, &pm, list);
                static_cast<CContainerUI*>(item->GetInterface("Container"))
                    ->FindSubControl("text")
                    ->SetText("第 " + std::to_string(i) + " 条动态，带九张图片");
            }
            // The same routine as for the feed, so both lists are moved by equal steps with a
            // layout after each.
            ScrollThrough(list, pm);
        }
        auto t2 = std::chrono::steady_clock::now();
        own += Seconds(t0, t1);
        reference += Seconds(t1, t2);
    }
    // Total against total over the three iterations. The time the benchmark itself prints includes
    // the plain list, so the feed's cost has to be judged by this counter.
    state.counters["ratio"] = reference > 0 ? own / reference : 0;
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_MomentsFeed)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return RunQtBenchmarks(argc, argv, [] { CPaintManagerUI::SetResourcePath(VT_CLIENT_SOURCE_DIR); });
}

// The moment details window: from opening it to the first laid-out window with a moment of 1,000
// comments and 200 likers; with its ratio ("ratio") to as many plain labels (1,000 comment rows and
// 200 avatar labels) built and laid out alike in the same iteration.
#include <chrono>
#include <string>

#include <benchmark/benchmark.h>

#include "Common/MsgPayloads.h"
#include "Moments/MomentsDetailsWnd.h"
#include "Moments/MomentsWindows.h"
#include "QtBenchMain.h"
#include "dui/TestDriver.h"
#include "dui/UIlib.h"
#include "testing/FakeServices.h"

using namespace DuiLib;

namespace {

// Both the window and the plain labels are built from these two numbers, which keeps the ratio a
// comparison of equal amounts.
constexpr int kComments = 1000;
constexpr int kLikers = 200;
// The text label has no height and takes what the name leaves, 50 of the 70. Its name is looked up
// when the rows are filled, so the two must match.
constexpr char kLabelRow[] =
    "<VerticalLayout height=\"70\"><Label name=\"name\" height=\"20\"/><Label "
    "name=\"text\"/></VerticalLayout>";

// The comments come from 50 people in rotation, comment 123 from 7023@z, while the 200 likers are
// all different. The two counts are set by hand and must equal the lengths of the lists.
stMoment BigMoment() {
    auto comments = std::make_shared<MomentCommentList>();
    for (int i = 0; i < kComments; ++i) {
        stMomentComment c;
        c.commentId = "c" + std::to_string(i);
        c.momentId = "m1";
        c.commentJid = std::to_string(7000 + i % 50) + "@z";
        c.content = "第 " + std::to_string(i) + " 条评论";
        c.createTime = 1767600000;
        comments->push_back(c);
    }
    auto likes = std::make_shared<stMomentLike>();
    for (int i = 0; i < kLikers; ++i)
        likes->likes.push_back({1, std::to_string(8000 + i) + "@z", i});
    stMoment m(comments, likes);
    m.momentId = "m1";
    m.publisherJid = "6001@z";
    m.content = "一条有很多评论的动态";
    m.likeCount = kLikers;
    m.commentCount = kComments;
    return m;
}

double Seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

void BM_MomentDetails(benchmark::State& state) {
    FakeServices fakes;
    FakeMomentsService moments;
    fakes.account.ownJid = "5001@z/pc";
    fakes.account.online = true;
    ClientServices services = fakes.Bundle();
    services.moments = &moments;
    const stMoment moment = BigMoment();
    double own = 0, reference = 0;
    for (auto _ : state) {
        // The inner braces end before the next clock reading, so destroying the window and its
        // owner is part of the measured time; the plain labels are torn down within their span
        // likewise.
        auto t0 = std::chrono::steady_clock::now();
        {
            CMomentsWindows windows(&services);
            HWND hwnd = windows.ShowDetails("m1", 0);
            CMomentsDetailsWnd* wnd = windows.Details("m1");
            // Each iteration posts a new stMoment made from the constant one, since the message
            // takes ownership of its payload.
            PostPayloadMessage<MSG_MOMENT_DETAIL>(hwnd, std::make_unique<stMoment>(moment));
            // The detail is posted, not sent, so the comments appear later; laying out before all
            // 1,000 are there would measure a partly filled window.
            CTestDriver::WaitFor([&] { return wnd->CommentItems() == kComments; }, std::chrono::seconds(120));
            wnd->GetPaintManager()->UpdateLayout();
            DestroyWindow(hwnd);
        }
        auto t1 = std::chrono::steady_clock::now();
        {
            CPaintManagerUI pm;
            pm.SetClientSize(410, 660);
            auto* root = new CVerticalLayoutUI;
            auto* list = new CVerticalLayoutUI;
            // Once attached, the tree belongs to the paint manager, which frees it at the closing
            // brace; nothing is deleted by hand.
            root->Add(list);
            pm.AttachDialog(root);
            list->EnableScrollBar(true, false);
            // The labels are stacked: 200 * 30 for the avatars and 1,000 * 70 for the rows make
            // 76,000 of height in a view of 660.
            for (int i = 0; i < kLikers; ++i) {
                auto* avatar = new CLabelUI;
                avatar->SetFixedWidth(30);
                avatar->SetFixedHeight(30);
                avatar->SetToolTip(std::to_string(i));
                list->Add(avatar);
            }
            for (int i = 0; i < kComments; ++i) {
                CDialogBuilder builder;
                // The builder is given the list as parent and adds the row to it, so no Add
                // follows. The markup is parsed anew for each row.
                CControlUI* item = builder.Create(kLabelRow, nullptr, nullptr, &pm, list);
                static_cast<CContainerUI*>(item->GetInterface("Container"))
                    ->FindSubControl("text")
                    ->SetText("第 " + std::to_string(i) + " 条评论");
            }
            pm.UpdateLayout();
        }
        auto t2 = std::chrono::steady_clock::now();
        own += Seconds(t0, t1);
        reference += Seconds(t1, t2);
    }
    // The ratio is taken from the sums over the iterations, not averaged per iteration. The
    // benchmark's own time covers both halves, so only this counter tells them apart.
    state.counters["ratio"] = reference > 0 ? own / reference : 0;
    state.SetItemsProcessed(state.iterations() * (kComments + kLikers));
}
BENCHMARK(BM_MomentDetails)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return RunQtBenchmarks(argc, argv, [] { CPaintManagerUI::SetResourcePath(VT_CLIENT_SOURCE_DIR); });
}

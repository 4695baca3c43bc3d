// The personal information card of a member with 30 organisation entries, from the window's opening
// to its first paint with the profile shown (the answer posted as the core posts it), against a
// plain window of 30 two-line rows built and painted in the same process (reported as the counter
// "vs_plain_rows"). Skins from the source tree; Qt's offscreen platform.
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include "Common/MsgPayloads.h"
#include "Common/NotifyUI.h"
#include "Profile/PersonalInfoServices.h"
#include "Profile/ProfileWindows.h"
#include "QtBenchMain.h"
#include "Services/ClientServices.h"
#include "Services/ClientWindows.h"
#include "testing/FakeWindows.h"
#include "dui/TestDriver.h"
#include "dui/UIlib.h"
#include "testing/FakeServices.h"
#include "utilix/AreaList.h"

using namespace DuiLib;
using Clock = std::chrono::steady_clock;

namespace {

// Opens a real card window against fake client services, posts it a finished profile and waits
// until the name appears, then grabs the picture. The window asks BenchProfileServices for
// organisations and areas, so no server takes part. Time is kept twice: the library's own timer,
// and a sum in seconds that is divided by the plain-row reference at the end. Each iteration must
// close its card before the next one opens the same member.
constexpr int kEntries = 30;

// What the card asks of the client, answered from the entries' organisations.
class BenchProfileServices : public IPersonalInfoServices {
public:
    // The requests do nothing, so no answer comes from here: the profile reaches the card only
    // through the message that the benchmark posts itself.
    void RequestProfile(HWND, const std::string&, const std::string&) override {}
    void RequestSecretaryProfile(HWND) override {}
    void SaveOwnProfile(const stModifyInfo&) override {}
    void RefreshOwnSummary() override {}
    bool IsContactId(const std::string&) override { return true; }
    void IsInSameOrgAsync(const std::string&, HWND) override {}
    void InviteContact(const std::string&) override {}
    bool IsPendingInvite(const std::string&) override { return false; }
    void ForgetPendingInvite(const std::string&) override {}
    void ImproveProfile(const stPersImproveInfo&) override {}
    void QueryDefaultAvatars(HWND, int) override {}
    void ApplyAvatar(int, const std::string&, const std::string&) override {}
    void UploadAvatar(int, const std::string&, const std::string&) override {}
    std::string AvatarFolder() override { return "/tmp"; }
    // Makes up a new organisation for whatever id is asked, so the lookup never gives null. The id
    // must be numeric, since stoll throws otherwise; "7" gives orgid 7 and typeId 1.
    std::shared_ptr<stOrganization> FindOrg(const std::string& orgId) override {
        auto o = std::make_shared<stOrganization>();
        o->orgid = std::stoll(orgId);
        o->name = "组织" + orgId;
        o->pyname = "zuzhi" + orgId;
        o->typeId = static_cast<int>(o->orgid % 3);
        return o;
    }
    std::vector<std::shared_ptr<stMemberOrg>> OwnMemberships() override { return {}; }
    const AreaList& Areas() override {
        // The function-local static is read on the first call and kept for the process, so at most
        // one iteration pays for the file and the returned reference stays valid.
        static const AreaList list =
            ReadAreaList(std::string(VT_BENCH_SOURCE_DIR) + "/common/Res/area_list.xml");
        return list;
    }
};

// Builds a fresh profile on each call, because the message takes over the unique_ptr. Ids start at
// 1, so entry 30 has orgid 30, memberid 1030 and a number ending in 130. The call lies inside the
// timed span, so this building counts towards the card's time.
std::unique_ptr<stDetailMembers> ProfileWith30Entries() {
    auto profile = std::make_unique<stDetailMembers>();
    auto member = std::make_shared<stMemberDetailInfo>();
    member->profileid = 2002;
    member->jid = "2002@z";
    member->name = "李四";
    member->gender = 1;
    member->birthday = "1990-05-12 00:00:00";
    member->school = "第一中学";
    member->hometown = "浙江省@/杭州市@/西湖区";
    member->address = "上海市@/浦东新区@/世纪大道100号";
    profile->member = member;
    for (int i = 1; i <= kEntries; ++i) {
        auto m = std::make_shared<stMemberOrg>();
        m->orgid = i;
        m->memberid = 1000 + i;
        m->profileid = member->profileid;
        m->identityname = i % 2 ? "教师" : "员工";
        m->telnumber = "13800000" + std::to_string(100 + i);
        m->name = "李四";
        m->email = "li" + std::to_string(i) + "@veltis.com";
        profile->memberOrgs.push_back(m);
    }
    return profile;
}

// Returns the seconds for one build, layout and paint. The clock starts before the paint manager
// is made, so its construction and the picture's allocation are included. The 30 rows of 40 pixels
// add up to 1200, more than the 570 of the picture.
double PlainRowsOf30() {
    const auto start = Clock::now();
    CPaintManagerUI pm;
    pm.SetClientSize(500, 570);
    auto* rows = new CVerticalLayoutUI;
    pm.AttachDialog(rows);
    for (int i = 0; i < kEntries; ++i) {
        auto* row = new CVerticalLayoutUI;
        row->SetFixedHeight(40);
        for (const char* text : {"组织", "教师 13800000100"}) {
            auto* label = new CLabelUI;
            label->SetText(text);
            row->Add(label);
        }
        rows->Add(row);
    }
    // Layout has to come before the paint, which draws the controls at the positions set here.
    pm.UpdateLayout();
    QImage picture(500, 570, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&picture);
    pm.Paint(&painter, RECT{0, 0, 500, 570});
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_CardOf30EntriesToFirstPaint(benchmark::State& state) {
    CPaintManagerUI::SetResourcePath(std::string(VT_BENCH_SOURCE_DIR) + "/client/");
    auto notify = std::make_shared<CNotifyUI>();
    FakeAccountService account;
    account.ownJid = "1001@z";
    account.online = true;
    FakeOrgService org;
    FakeFileService files;
    CFakeClientWindows windows;
    ClientServices bundle;
    // The bundle and the card windows are given plain pointers to these locals, so the fakes are
    // declared first and are destroyed after the cards that use them.
    bundle.account = &account;
    bundle.org = &org;
    bundle.files = &files;
    bundle.windows = &windows;
    bundle.notify = notify.get();
    BenchProfileServices info;
    CProfileWindows cards(&bundle, &info);
    double spent = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        cards.ShowMemberCard("2002", true);
        HWND hwnd = cards.MemberCard("2002");
        if (!hwnd) {
            state.SkipWithError("the card did not open");
            break;
        }
        PostPayloadMessage<MSG_MEMBER_PROFILE>(hwnd, ProfileWith30Entries());
        CTestDriver d(hwnd);
        // Runs until the name label shows the posted name, which proves that the profile was
        // handled and not merely that the window exists. A wait without success ends the run with
        // an error instead of a misleading time.
        if (!CTestDriver::WaitFor([&] { return d.GetText("userName") == "李四"; })) {
            state.SkipWithError("the profile was not shown");
            break;
        }
        const QImage painted = d.Grab();  // the first paint
        // The sum is taken before the pause, so saving the picture and closing the window stay out
        // of both timings.
        spent += std::chrono::duration<double>(Clock::now() - start).count();
        state.PauseTiming();
        if (const char* picture = std::getenv("VT_BENCH_PICTURE"))
            painted.save(picture);
        DestroyWindow(hwnd);
        // Waits until the card is no longer found under its id, so that the next iteration builds
        // a new window rather than meeting this one.
        CTestDriver::WaitFor([&] { return cards.MemberCard("2002") == nullptr; });
        state.ResumeTiming();
    }
    // Mean seconds per card over one run of the reference: 0.06 s spent in 20 iterations is 3 ms,
    // and against 1.5 ms for the plain rows the counter reads 2.
    state.counters["vs_plain_rows"] = spent / double(state.iterations()) / PlainRowsOf30();
}

BENCHMARK(BM_CardOf30EntriesToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }

// The contacts and search pages: a full sync of 3,000 friends and 5,000 phone contacts through the
// contacts page into its laid-out sections, against filling plain lists of as many rows of the same
// height in the same process (counter "vs_plain_list"); and one keystroke's four store searches over
// 100,000 stored members, against the same four plain LIKE statements on the same connection
// (counter "vs_plain_like").
#include <sqlite3.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchHelpers.h"
#include "Contacts/ContactBSHandler.h"
#include "Data/DataMgr.h"
#include "QtBenchMain.h"
#include "WindowParts/PageHost.h"
#include "dui/UIlib.h"
#include "testing/FakeServices.h"

using namespace DuiLib;
using Clock = std::chrono::steady_clock;

namespace {

// Both benchmarks keep their own sums of seconds and report a ratio to a plain reference run in
// the same process, since the library's own timing also covers set-up and reference work done
// inside the loop. The page benchmark builds a fresh control tree each iteration, hands prepared
// lists to the page's logic and stops its clock after the layout. The search benchmark fills a
// store once per process, then alternates the store's searches with raw statements on that store's
// SQLite handle. Set-up failures end a benchmark with an error instead of a number.
constexpr int kFriends = 3000;
constexpr int kPhoneContacts = 5000;
constexpr int kStoredMembers = 100000;
constexpr int kScreen = 600;

// The contacts page's controls as the main window's skin holds them.
CContainerUI* ContactsPage() {
    // Builds the tree from the outside in and returns its root. The names given to the controls
    // have to stay as they are in step with the page that is initialised on this tree.
    auto* outer = new CVerticalLayoutUI;
    outer->EnableScrollBar(true, false);
    // Registration comes before the builder is asked for the control by name. The cast is
    // unchecked, so that name has to yield a CContainerUI.
    CContactLayout::RegisterWithSkin();
    auto* layout = static_cast<CContainerUI*>(CDialogBuilder::CreateBuiltinControl("ContactLayout"));
    layout->SetName("ContactLayout");
    // Names the child before adding it and hands it back as a plain CControlUI, which is why the
    // tab has to be cast to a container again before it can take children.
    auto add = [](CContainerUI* parent, CControlUI* c, const char* name) {
        c->SetName(name);
        parent->Add(c);
        return c;
    };
    add(layout, new CCheckBoxUI, "OptContactMobile");
    auto* tab = static_cast<CContainerUI*>(add(layout, new CTabLayoutUI, "mobileContactTab"));
    add(tab, new CListUI, "MobileList");
    // The tab's second child stays empty and unnamed; only the first holds the phone contact list.
    tab->Add(new CVerticalLayoutUI);
    add(layout, new CCheckBoxUI, "OptContactFriends");
    add(layout, new CListUI, "FriendsList");
    outer->Add(layout);
    return outer;
}

// The reference puts 3000 + 5000 = 8000 empty rows in one list and lays it out once. Its time
// includes making the manager and the rows, but not destroying them, because the return value is
// computed before the locals go.
double PlainListsOfAsManyRows() {
    const auto start = Clock::now();
    CPaintManagerUI pm;
    pm.SetClientSize(300, kScreen);
    auto* list = new CListUI;
    pm.AttachDialog(list);
    for (int i = 0; i < kFriends + kPhoneContacts; ++i) {
        auto* row = new CListContainerElementUI;
        row->SetFixedHeight(kContactRowHeight);
        list->Add(row);
    }
    pm.UpdateLayout();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_FullSyncOfFriendsAndPhoneContactsToAPaintedPage(benchmark::State& state) {
    FriendList friends;
    for (int i = 0; i < kFriends; ++i) {
        auto f = std::make_shared<stFriendInfo>();
        // Profile ids run from 200000 to 202999, so each friend has a distinct id and a distinct
        // jid, such as "200000@z".
        f->profileid = 200000 + i;
        f->jid = std::to_string(f->profileid) + "@z";
        f->name = "好友" + std::to_string(i);
        f->phoneticize = "haoyou" + std::to_string(i);
        friends.push_back(f);
    }
    PhoneContactList phones;
    for (int i = 0; i < kPhoneContacts; ++i) {
        auto c = std::make_shared<stPhoneContactStruct>();
        c->luid = "L" + std::to_string(i);
        c->name = "联系人" + std::to_string(i);
        c->phoneticize = "lianxiren" + std::to_string(i);
        c->primaryProfileID = kNoMatch;
        phones.push_back(c);
    }
    CPaintManagerUI::SetResourcePath(std::string(VT_CLIENT_SOURCE_DIR));  // skin/ContactItem.xml
    FakeServices fakes;
    const ClientServices services = fakes.Bundle();
    double spent = 0;
    for (auto _ : state) {
        // A new manager, host and page each time make every iteration a first sync into empty
        // lists; a reused page would measure an update of existing rows.
        CPaintManagerUI pm;
        pm.SetClientSize(300, kScreen);
        pm.AttachDialog(ContactsPage());
        CPageHost host(nullptr, &pm, [](const std::string&) {});
        CContactBSHandler page(host, services);
        page.InitPage();
        // The clock starts after InitPage, so building and initialising the controls stays out of
        // the sum.
        const auto start = Clock::now();
        page.Logic().OnFriends(&friends, true);
        page.Logic().OnPhoneContacts(&phones, true);
        pm.UpdateLayout();
        spent += std::chrono::duration<double>(Clock::now() - start).count();
        // Checked outside the timed span: a sync that dropped rows would look fast. After
        // SkipWithError the loop has to be left at once, hence the break.
        if (page.Layout()->GetFriendsList()->GetCount() != kFriends ||
            page.Layout()->GetMobileList()->GetCount() != kPhoneContacts) {
            state.SkipWithError("the rows were not made");
            break;
        }
    }
    // Mean seconds of one sync divided by one reference run. With 0.3 s spent over 3 iterations
    // and a reference of 0.05 s the counter is 0.1 / 0.05 = 2.
    state.counters["vs_plain_list"] = spent / double(state.iterations()) / PlainListsOfAsManyRows();
    state.SetItemsProcessed(state.iterations() * (kFriends + kPhoneContacts));
}
BENCHMARK(BM_FullSyncOfFriendsAndPhoneContactsToAPaintedPage)->Unit(benchmark::kMillisecond);

// The library may call a benchmark function several times while it looks for an iteration count,
// so the folder and the filling are function statics. A failed fill is remembered too: later calls
// return null again without another try.
CDataMgr* StoreOf100000Members() {
    static benchhelpers::BenchFolder folder("vt-contacts-bench");
    CDataMgr* mgr = CDataMgr::GetInstance();
    static const bool filled = [mgr] {
        mgr->Init("contacts-bench");
        std::vector<std::shared_ptr<stMemberInfo>> members;
        for (int i = 0; i < kStoredMembers; ++i) {
            auto m = std::make_shared<stMemberInfo>();
            m->profileid = 300000 + i;
            m->jid = std::to_string(m->profileid) + "@z";
            // Every 50th member gets the surname the benchmark searches for: indexes 0, 50, 100
            // and so on, 2,000 of the 100,000. That is far more than the limit of 5 in the
            // reference statements.
            m->name = (i % 50 == 0 ? "张" : "李") + std::to_string(i);
            members.push_back(m);
        }
        // one batch: row by row the store commits each, which takes an hour here
        CDataMgr::CTransaction batch(*mgr);
        const bool stored = mgr->Members().AddMemberInfos(members, [] { return false; });
        // Commit is the left operand, so it runs even when storing reported failure; the store
        // counts as filled only if both succeeded.
        return batch.Commit() && stored;
    }();
    return filled ? mgr : nullptr;
}

double PlainLikeQueries(sqlite3* db, const std::string& text) {
    const char* const statements[] = {
        "select * from member_profile where name like ?1 and jid in (select jid from session) limit 5",
        "select jid,type,subject,avatar from mucroom where name like ?1 limit 5",
        "select * from phoneContact where name like ?1 limit 5",
        "select * from member_profile where name like ?1 limit 5",
    };
    // A "%" on both sides matches the text anywhere in a name. The pattern is built before the
    // clock starts, while preparing, binding and finalizing are timed for each statement.
    const std::string pattern = "%" + text + "%";
    const auto start = Clock::now();
    for (const char* sql : statements) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
            continue;
        sqlite3_bind_text(st, 1, pattern.c_str(), -1, SQLITE_TRANSIENT);
        // Rows are stepped through without reading a column, so the reference holds no cost of
        // turning rows into objects.
        while (sqlite3_step(st) == SQLITE_ROW) {
        }
        sqlite3_finalize(st);
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_AKeystrokeToTheFourLocalAnswers(benchmark::State& state) {
    CDataMgr* store = StoreOf100000Members();
    if (!store) {
        state.SkipWithError("the members were not stored");
        return;
    }
    const std::string text = "张";
    double spent = 0, plain = 0;
    // Searches and reference run in the same iteration, so both sums cover equally many rounds and
    // their ratio needs no division by the iteration count. The time the library prints covers
    // both halves.
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(store->Search().SearchSessionMembers(text, 1));
        benchmark::DoNotOptimize(store->Search().SearchMucRooms(text, 1));
        benchmark::DoNotOptimize(store->Search().SearchPhoneContacts(text, 1));
        benchmark::DoNotOptimize(store->Search().SearchMembers(text, 1));
        spent += std::chrono::duration<double>(Clock::now() - start).count();
        plain += PlainLikeQueries(store->GetDatabase()->getHandle(), text);
    }
    state.counters["vs_plain_like"] = spent / plain;
}
BENCHMARK(BM_AKeystrokeToTheFourLocalAnswers)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }

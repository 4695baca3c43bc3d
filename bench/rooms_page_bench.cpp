// A room of 500 members: its page in the main window filled from the member list (the rows built
// from groupMember.xml, marks and names, laid out), and its settings window opened until its member
// list holds the 500 rows, laid out. Each against filling a plain list of as many rows of the same
// height in the same process (counter "vs_plain_list").
#include <chrono>
#include <memory>
#include <string>

#include <QApplication>
#include <benchmark/benchmark.h>

#include "QtBenchMain.h"
#include "Rooms/MUCRoomPage.h"
#include "Rooms/MUCSettingWnd.h"
#include "WindowParts/PageHost.h"
#include "dui/UIlib.h"
#include "testing/FakeServices.h"

using namespace DuiLib;
using Clock = std::chrono::steady_clock;

namespace {

// Measures two ways of showing the same 500 members: a page whose controls are built by hand, and
// a settings window created from its skin. Both take their data from FakeServices, filled once per
// case, and start each iteration with new user interface objects. Only the span from handing over
// the data to the finished layout is summed for the counter; an iteration that does not end with
// exactly 500 rows stops the case with an error. The plain list is timed once, after the loop.
constexpr int kMembers = 500;
constexpr int kRowHeight = 40;
constexpr char kRoom[] = "sb500@conference.z";

// Ids run from 1001@z to 1500@z. The first member gets affiliation 3, the next three get 4 and the
// remaining 496 get 2.
stMUCRoomMembers MembersOfTheRoom() {
    stMUCRoomMembers list;
    list.roomJid = kRoom;
    for (int i = 0; i < kMembers; ++i) {
        auto m = std::make_shared<stMUCRoomMember>();
        m->jid = std::to_string(1001 + i) + "@z";
        m->affiliation = i == 0 ? 3 : (i < 4 ? 4 : 2);
        list.members.push_back(m);
    }
    return list;
}

// Names are keyed by the bare number, without "@z", while the room and its members are keyed by
// the room's jid. The account's own id, 1001, is also the first member of the list, so the user
// belongs to the room.
void FillFakes(FakeServices& fakes) {
    fakes.account.ownJid = "1001@z/pc_win";
    for (int i = 0; i < kMembers; ++i)
        fakes.org.names[std::to_string(1001 + i)] = "成员" + std::to_string(i);
    auto room = std::make_shared<stMUCRoomInfo>();
    room->jid = kRoom;
    room->subject = "五百人群";
    room->type = 2;
    room->membercount = kMembers;
    fakes.org.rooms[kRoom] = room;
    fakes.rooms.members[kRoom] = MembersOfTheRoom();
}

// Returns seconds, with the paint manager's construction included. Rows without content are laid
// out at a fixed height, 500 x 40 = 20,000 pixels in all, in a client area 600 high.
double PlainListOfAsManyRows() {
    const auto start = Clock::now();
    CPaintManagerUI pm;
    pm.SetClientSize(600, 600);
    auto* list = new CListUI;
    pm.AttachDialog(list);
    for (int i = 0; i < kMembers; ++i) {
        auto* row = new CListContainerElementUI;
        row->SetFixedHeight(kRowHeight);
        list->Add(row);
    }
    pm.UpdateLayout();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The room page's controls as the main window's skin holds them, and a group-list row of the room.
CContainerUI* RoomPageControls() {
    auto* page = new CVerticalLayoutUI;
    page->SetName("groupAreaPage");
    // Names each control before adding it to the page; the benchmark later finds "groupMember" by
    // such a name.
    auto add = [page](CControlUI* c, const char* name) {
        c->SetName(name);
        page->Add(c);
    };
    add(new CLabelUI, "MUCTitle");
    add(new CLabelUI, "MUCSetting_NameLab");
    add(new CLabelUI, "MUC_member_count");
    add(new CTabLayoutUI, "MUC_BtnTab");
    add(new CListUI, "groupMember");
    return page;
}

// The row carries the room's jid as user data and its label carries the room's name. It is never
// added to a container, so the caller owns it and has to delete it.
CControlUI* RowOfTheRoom() {
    auto* row = new CListContainerElementUI;
    row->SetUserData(kRoom);
    auto* name = new CLabelUI;
    name->SetName("groupName");
    name->SetUserData("五百人群");
    row->Add(name);
    return row;
}

void BM_RoomPageOf500Members(benchmark::State& state) {
    CPaintManagerUI::SetResourcePath(std::string(VT_CLIENT_SOURCE_DIR));  // skin/groupMember.xml
    FakeServices fakes;
    FillFakes(fakes);
    const ClientServices services = fakes.Bundle();
    const stMUCRoomMembers members = MembersOfTheRoom();
    // A copy, so whatever the page does with its room record leaves the one in the fakes as it
    // was. It is made once and shared by the iterations.
    auto room = std::make_shared<stMUCRoomInfo>(*fakes.org.rooms[kRoom]);
    double spent = 0;
    for (auto _ : state) {
        CPaintManagerUI pm;
        pm.SetClientSize(600, 600);
        pm.AttachDialog(RoomPageControls());
        CPageHost host(nullptr, &pm, [](const std::string&) {});
        CMUCRoomPage page(host, services);
        page.InitPage();
        // The order matters to the set-up: the page gets the room, then a row that names it by
        // jid, and only then the members of the room now shown.
        page.HandleMUCRoomsGot({room});
        std::unique_ptr<CControlUI> row(RowOfTheRoom());
        page.ShowMUCRoomInfo(row.get());
        // The counter's clock starts here, after the page is set up. The library's timer is not
        // paused, so the reported time per iteration also holds the set-up and the destruction of
        // the page.
        const auto start = Clock::now();
        page.ShowMUCRoomDetails(members);
        pm.UpdateLayout();
        spent += std::chrono::duration<double>(Clock::now() - start).count();
        if (static_cast<CListUI*>(pm.FindControl("groupMember"))->GetCount() != kMembers) {
            state.SkipWithError("the rows were not made");
            break;
        }
    }
    state.counters["vs_plain_list"] = spent / double(state.iterations()) / PlainListOfAsManyRows();
    state.SetItemsProcessed(state.iterations() * kMembers);
}
BENCHMARK(BM_RoomPageOf500Members)->Unit(benchmark::kMillisecond);

void BM_SettingsWindowOf500Members(benchmark::State& state) {
    CPaintManagerUI::SetResourcePath(std::string(VT_CLIENT_SOURCE_DIR));  // skin/MUCSettingWnd.xml
    FakeServices fakes;
    FillFakes(fakes);
    const ClientServices services = fakes.Bundle();
    double spent = 0;
    for (auto _ : state) {
        // A new keeper for each iteration, so no settings window is carried over from the one
        // before.
        CMUCSettingWindows keeper;
        auto attr = std::make_unique<stMUCAttr>();
        attr->roomJid = kRoom;
        attr->name = "五百人群";
        attr->roomType = 2;
        attr->mayManage = true;
        const auto start = Clock::now();
        CMUCSettingWnd* wnd = keeper.Show(std::move(attr), services);
        // If no window was made, the list stays null, the wait below is skipped and the case ends
        // with the error.
        CListUI* list =
            wnd ? static_cast<CListUI*>(wnd->GetPaintManager()->FindControl("groupMember")) : nullptr;
        // the window reads the stored members on its timer
        const auto limit = start + std::chrono::seconds(20);
        // Events have to be run here, since the timer that fills the list fires only through the
        // event loop. Each pass lasts about 5 ms at most, and the 20 s limit counts from before
        // the window was opened. On reaching it the row count is short and the check below reports
        // it.
        while (list && list->GetCount() < kMembers && Clock::now() < limit)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        if (!list || list->GetCount() != kMembers) {
            state.SkipWithError("the rows were not made");
            break;
        }
        wnd->GetPaintManager()->UpdateLayout();
        spent += std::chrono::duration<double>(Clock::now() - start).count();
    }
    // For example, 0.5 s over 100 iterations is 5 ms per window; with 2 ms for the plain list the
    // counter reads 2.5.
    state.counters["vs_plain_list"] = spent / double(state.iterations()) / PlainListOfAsManyRows();
    state.SetItemsProcessed(state.iterations() * kMembers);
}
BENCHMARK(BM_SettingsWindowOf500Members)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }

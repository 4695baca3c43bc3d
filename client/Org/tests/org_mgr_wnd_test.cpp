// The organisation manager, the search window and the code window over a real client core signed in
// to the scripted service with its organisation service.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "Common/MsgPayloads.h"
#include "Org/OrgMgrWnd.h"
#include "service/GroupService.h"
#include "signedin/SignedInMainWnd.h"
#include "testing/EventLoop.h"
#include "testing/HttpServer.h"
#include "testing/TempEnv.h"

using namespace DuiLib;

namespace orgmgrtest {

// The signed-in account's profile id, under which the scripted service keeps its memberships and
// applications.
constexpr char kOwnId[] = "5001";

// The doc pictures, when VT_SCREENSHOT_DIR is set.
void Screenshot(HWND hwnd, const std::string& name) { EXPECT_TRUE(CTestDriver(hwnd).SaveDocGrab(name)); }

// A click on the named control of a list row (the names repeat from row to row).
bool ClickIn(CTestDriver& d, CPaintManagerUI* pm, CControlUI* row, const char* name) {
    // The search starts at the row, since asking the whole window for a name such as OSI_joinBtn
    // could give the button of another row.
    CControlUI* c = pm->FindSubControlByName(row, name);
    // laid out first: a row just added has no place yet
    if (!c || !vt::test::PumpUntil([&] {
            d.Find(row->GetName());
            const RECT p = c->GetPos();
            return p.right > p.left && p.bottom > p.top;
        }))
        return false;
    // The position is read again after the wait, when the row has its place. The click goes to the
    // middle: a button from (10, 20) to (50, 40) is clicked at (30, 30).
    RECT r = c->GetPos();
    return d.ClickAt(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

// A row's tool bar is a tab layout whose current page stands for the row's state, so tests compare
// this result with the kRow constants. A row without a tool bar gives -1 instead of a null access.
int ToolBarPage(CPaintManagerUI* pm, CControlUI* row) {
    auto* bar = static_cast<CTabLayoutUI*>(pm->FindSubControlByName(row, "OrgItemToolBar"));
    return bar ? bar->GetCurSel() : -1;
}

// A logo of its own colour, as PNG.
std::string LogoPicture(const char* colour) {
    // The same colour has to give the same bytes on each call: the server sends one encoding, and
    // the logo test compares the stored file with a second one.
    QImage picture(42, 42, QImage::Format_RGB32);
    picture.fill(QColor(colour));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return png.toStdString();
}

// Sets up account 5001 as member and administrator of 7001 with one application to 7300 waiting.
// 7100 is joined by applying and 7200 with a code, so the searches can take both roads. The
// windows get a recorder as their tell callback, which puts each text into told instead of showing
// a box that would stop the test.
class OrgMgrWndTest : public mainwndtest::SignedInMainWndTest {
protected:
    OrgMgrWndTest() : SignedInMainWndTest(std::string(VT_TEST_SOURCE_DIR) + "/../", kOwnId) {
        // The id is taken from the path: 7001 gets the blue picture and other ids the orange one,
        // so the bytes of a stored file tell which of the two logos it holds.
        logos.server().Get(R"(/logo/(\w+)\.png)", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(LogoPicture(req.matches[1].str() == "7001" ? "#2f80ed" : "#f2994a"), "image/png");
        });
        // The server must be running before AddDeps calls Logo, which builds its addresses on the
        // server's base.
        logos.Start();
    }
    std::string Logo(const char* orgId) { return logos.base() + "/logo/" + orgId + ".png"; }
    void AddDeps(stClientDeps&) override {
        groups = std::make_shared<vt::svc::GroupService>();
        // The admin entry is what the manager test later reads back as AdminOrg, and the reason
        // why its row there has a disabled button.
        groups->AddOrg({{"org-id", "7001"},
                        {"name", "示范科技"},
                        {"py-name", "shifankeji"},
                        {"type", "0"},
                        {"logo", Logo("7001")},
                        {"admin", kOwnId}});
        groups->AddDept({{"dept-id", "8001"}, {"org-id", "7001"}, {"parent-id", "0"}, {"name", "总部"}});
        groups->AddOrg({{"org-id", "7100"},
                        {"name", "第二中学"},
                        {"type", "1"},
                        {"agree-type", "0"},
                        {"logo", Logo("7100")}});
        // The agree-type decides the request a join sends: 1, as here, asks for the key-code and
        // sends add-member-join, while 0, as for 7100, sends add-member-apply.
        groups->AddOrg({{"org-id", "7200"},
                        {"name", "第三中学"},
                        {"type", "1"},
                        {"agree-type", "1"},
                        {"key-code", "ZX2026"}});
        groups->AddDept({{"dept-id", "8200"}, {"org-id", "7200"}, {"parent-id", "0"}, {"name", "教务处"}});
        groups->AddOrg({{"org-id", "7300"}, {"name", "第四小学"}, {"type", "1"}, {"agree-type", "0"}});
        groups->AddProfile({{"profile-id", kOwnId},
                            {"user-name", kOwnId},
                            {"name", "林老师"},
                            {"mobile", mainwndtest::kUser}});
        groups->AddMember(kOwnId, "7001", "8001");
        // The returned application id is kept because a status notice has to name the application
        // it changes.
        pending = groups->AddApplication(kOwnId, "7300", 0);
        // With status 3 the start-up requests run at once. They bring the own summary and the
        // memberships that the tests wait for before they go on.
        groups->SetLoginStatus(kOwnId, 3);
        svc.AddHandler("operate", "jabber:iq:group", groups);
    }
    void TearDown() override {
        // A failed ASSERT leaves its windows open. They go from the innermost outwards, code
        // window, search, manager, and before the base's teardown. The inner loop repeats until no
        // window of the class is found.
        for (const char* cls : {kVerfApplyWndClass, kSelectOrgWndClass, kOrgMgrWndClass})
            while (HWND h = FindWindow(cls, nullptr))
                DestroyWindow(h);
        SignedInMainWndTest::TearDown();
    }
    OrgTell Recorder() {
        // The callback holds the fixture's this pointer, so the windows using it must be gone
        // before the fixture is. The window handle is dropped, and tests compare the texts alone.
        return [this](HWND, const std::string& text) { told.push_back(text); };
    }
    COrgMgrWnd* OpenManager() {
        // Show gives null while a manager is already open, so a test can call this only once for
        // each manager it closes.
        COrgMgrWnd* mgr = COrgMgrWnd::Show(hwnd, Bundle(), Recorder());
        EXPECT_TRUE(mgr);
        return mgr;
    }
    CListUI* List(COrgMgrWnd* w, const char* name) {
        // The cast is unchecked, so the name must belong to a list of that window.
        return static_cast<CListUI*>(w->GetPaintManager()->FindControl(name));
    }
    vt::test::HttpServer logos;
    std::shared_ptr<vt::svc::GroupService> groups;
    std::string pending;
    // The reported texts in the order they came. Tests with several cases clear it before each
    // case.
    std::vector<std::string> told;
};

TEST_F(OrgMgrWndTest, ManagerShowsTheOrganisationsApplicationsAndTheirRules) {
    // the memberships the main window's start-up brought into the cache
    ASSERT_TRUE(vt::test::PumpUntil([&] { return services->Bundle().org->OwnMemberships().size() == 1; }));
    COrgMgrWnd* mgr = OpenManager();
    ASSERT_TRUE(mgr);
    CPaintManagerUI* pm = mgr->GetPaintManager();
    CTestDriver d(mgr->GetHWND());
    ASSERT_TRUE(vt::test::PumpUntil([&] {
        // The list may still be empty on the first passes, so the row is checked before its name
        // is read.
        CControlUI* joined = List(mgr, "JoinedOrgList")->GetItemAt(0);
        return joined && pm->FindSubControlByName(joined, "OSI_orgName")->GetText() == "示范科技";
    }));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return List(mgr, "MemApplyInfoLIst")->GetCount() == 1; }));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return mgr->Model().AdminOrg() == "7001"; }));
    // the administered organisation cannot be left here
    CControlUI* joined = List(mgr, "JoinedOrgList")->GetItemAt(0);
    auto* bar = static_cast<CTabLayoutUI*>(pm->FindSubControlByName(joined, "OrgItemToolBar"));
    // The tool bar's current page is the button the user would see, so that page is the one that
    // must be disabled.
    EXPECT_FALSE(bar->GetItemAt(ToolBarPage(pm, joined))->IsEnabled());
    EXPECT_FALSE(d.IsEnabled("creatOrg"));
    EXPECT_TRUE(d.IsEnabled("searchOrg"));
    Screenshot(mgr->GetHWND(), "org-manager");

    // the applications page: hovering the pending row shows its withdraw button, leaving restores it
    static_cast<CListUI*>(pm->FindControl("OrgMgrList"))->SelectItem(1);
    ASSERT_TRUE(vt::test::PumpUntil(
        [&] { return static_cast<CTabLayoutUI*>(pm->FindControl("orgMgrTab"))->GetCurSel() == 1; }));
    CControlUI* row = List(mgr, "MemApplyInfoLIst")->GetItemAt(0);
    ASSERT_TRUE(vt::test::PumpUntil(
        [&] { return pm->FindSubControlByName(row, "OSI_orgName")->GetText() == "第四小学"; }));
    EXPECT_EQ(ToolBarPage(pm, row), kRowPending);
    // A row's control name is its organisation's id, which is how the driver finds the row to
    // hover.
    ASSERT_TRUE(d.MoveTo("7300"));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return ToolBarPage(pm, row) == kRowHoverPending; }));
    // The close button only serves as a place outside the row; it is not clicked.
    ASSERT_TRUE(d.MoveTo("closebtn"));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return ToolBarPage(pm, row) == kRowPending; }));

    // withdrawing it sends the cancel
    d.MoveTo("7300");
    // The withdraw button sits on the hover page, so the click has to wait until the tool bar has
    // turned to it.
    ASSERT_TRUE(vt::test::PumpUntil([&] { return ToolBarPage(pm, row) == kRowHoverPending; }));
    ASSERT_TRUE(ClickIn(d, pm, row, "OSI_CancelBtn"));
    // The service's own list is checked rather than the window's, which proves that the cancel
    // arrived. The request count below shows that it was sent just once.
    ASSERT_TRUE(vt::test::PumpUntil([&] { return groups->Applications(kOwnId).empty(); }));
    const auto removes = groups->RequestsOf("remove-member-apply");
    ASSERT_EQ(removes.size(), 1u);
    EXPECT_EQ(removes[0].ser, kCancelApplyOp);

    // a second opening only brings it forward
    EXPECT_EQ(COrgMgrWnd::Show(hwnd, Bundle(), Recorder()), nullptr);
    // The handle found is still the first manager's, so the second call made no window of its own.
    EXPECT_EQ(FindWindow(kOrgMgrWndClass, nullptr), mgr->GetHWND());
}

// The stored picture a row's logo shows ("" none).
std::string LogoShown(CPaintManagerUI* pm, CControlUI* row) {
    CControlUI* logo = row ? pm->FindSubControlByName(row, "OSI_orgAvatar") : nullptr;
    return logo ? logo->GetBkImage() : std::string();
}

TEST_F(OrgMgrWndTest, TheOrganisationsLogosAreFetchedAndShown) {
    ASSERT_TRUE(vt::test::PumpUntil([&] { return services->Bundle().org->OwnMemberships().size() == 1; }));
    COrgMgrWnd* mgr = OpenManager();
    ASSERT_TRUE(mgr);
    CPaintManagerUI* pm = mgr->GetPaintManager();
    // The row appears without a picture and gets one when the download is stored, so an empty name
    // means still waiting.
    ASSERT_TRUE(vt::test::PumpUntil(
        [&] { return !LogoShown(pm, List(mgr, "JoinedOrgList")->GetItemAt(0)).empty(); }));
    const std::string file = LogoShown(pm, List(mgr, "JoinedOrgList")->GetItemAt(0));
    // The row points at the very file the file service keeps for this address, not at a copy of
    // its own.
    EXPECT_EQ(file, services->Bundle().files->GetAvatarPath(Logo("7001")));
    EXPECT_EQ(vt::test::ReadFile(file), LogoPicture("#2f80ed"));

    // a found organisation's logo comes with the service's answer
    CSelectOrgWnd* search = CSelectOrgWnd::Create(*mgr, Bundle(), Recorder());
    ASSERT_TRUE(search);
    search->ShowWindow(true);
    CTestDriver d(search->GetHWND());
    CPaintManagerUI* spm = search->GetPaintManager();
    ASSERT_TRUE(d.Type("SEO_searchEdt", "第二"));
    ASSERT_TRUE(d.Click("SEO_searchBtn"));
    auto* results = static_cast<CListUI*>(spm->FindControl("SEO_searchRetList"));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return results->GetCount() == 1; }));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !LogoShown(spm, results->GetItemAt(0)).empty(); }));
    // Orange is the server's answer for ids other than 7001, so this row did not pick up the logo
    // the manager had already loaded.
    EXPECT_EQ(vt::test::ReadFile(LogoShown(spm, results->GetItemAt(0))), LogoPicture("#f2994a"));
    DestroyWindow(search->GetHWND());
}

TEST_F(OrgMgrWndTest, ALeaveThatFailedIsTold) {
    COrgMgrWnd* mgr = OpenManager();
    ASSERT_TRUE(mgr);
    // No leave request is sent here. The failed result is posted straight to the manager, which
    // tests its handling of the answer alone.
    auto result = std::make_unique<stServiceResult>();
    result->ok = false;
    PostPayloadMessage<MSG_PROFILE_RESULT>(mgr->GetHWND(), std::move(result));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !told.empty(); }));
    EXPECT_EQ(told, std::vector<std::string>{kLeaveFailedText});
}

TEST_F(OrgMgrWndTest, SearchOncePerKeywordThenApplyAndTheManagerShowsIt) {
    COrgMgrWnd* mgr = OpenManager();
    ASSERT_TRUE(mgr);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return services->Bundle().org->FindMember(kOwnId) != nullptr; }));
    CSelectOrgWnd* search = CSelectOrgWnd::Create(*mgr, Bundle(), Recorder());
    ASSERT_TRUE(search);
    search->ShowWindow(true);
    CTestDriver d(search->GetHWND());
    CPaintManagerUI* pm = search->GetPaintManager();
    ASSERT_TRUE(d.Type("SEO_searchEdt", "中学"));
    // Return in the edit starts the search just as the button does. The word matches 第二中学 and 第三中学
    // but not 第四小学, hence two rows.
    ASSERT_TRUE(d.SendKey(VK_RETURN));
    auto* list = static_cast<CListUI*>(pm->FindControl("SEO_searchRetList"));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return list->GetCount() == 2; }));
    // This repeats the search for an unchanged keyword and must send nothing. The count at the end
    // proves it: one request for 中学 and one for 没有 make two, where a repeated one would make
    // three.
    ASSERT_TRUE(d.Click("SEO_searchBtn"));

    CControlUI* row = list->GetItemAt(0);
    ASSERT_EQ(row->GetName(), "7100");
    EXPECT_EQ(ToolBarPage(pm, row), kRowJoin);
    EXPECT_EQ(pm->FindSubControlByName(row, "OSI_orgName")->GetText(), "第二中学");
    Screenshot(search->GetHWND(), "org-search");
    ASSERT_TRUE(ClickIn(d, pm, row, "OSI_joinBtn"));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return ToolBarPage(pm, row) == kRowPending; }));
    const auto applications = groups->Applications(kOwnId);
    // One is the fixture's application to 7300, the other the new one to 7100.
    ASSERT_EQ(applications.size(), 2u);
    // the manager's list shows it first, as the organisation the window applied for
    ASSERT_GE(mgr->Model().Applications().size(), 1u);
    EXPECT_EQ(mgr->Model().Applications().front().orgId, "7100");
    // The manager was not asked to reload: its model must know of the application through the
    // search window.
    EXPECT_EQ(mgr->Model().MembershipPage("7100"), kRowPending);
    EXPECT_TRUE(told.empty());

    // an empty first page shows the nothing-found page
    ASSERT_TRUE(d.Type("SEO_searchEdt", "没有"));
    ASSERT_TRUE(d.Click("SEO_searchBtn"));
    ASSERT_TRUE(vt::test::PumpUntil(
        [&] { return static_cast<CTabLayoutUI*>(pm->FindControl("sercOrgTab"))->GetCurSel() == 1; }));
    EXPECT_EQ(groups->RequestsOf("search-org-summary").size(), 2u) << "the same keyword twice sent once";
}

// An application's new status, as the service's notice brings it.
std::unique_ptr<stMemberApplyInfo> Notice(const std::string& applyId, const std::string& orgId, int status) {
    // Only the ids and the status are filled, the other fields keep their defaults, so tests can
    // rely on nothing else from a notice.
    auto info = std::make_unique<stMemberApplyInfo>();
    info->applyId = applyId;
    info->orgId = orgId;
    info->joinStatus = status;
    return info;
}

TEST_F(OrgMgrWndTest, StatusNoticesReachTheManagerThroughTheMainWindowAndTheSearch) {
    // the applications are asked for the own profile, known once the own summary came; the memberships
    // below extend the service's own, so they must have come first (a late answer would replace them)
    ASSERT_TRUE(vt::test::PumpUntil([&] { return services->Bundle().org->FindMember(kOwnId) != nullptr; }));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return services->Bundle().org->OwnMemberships().size() == 1; }));
    COrgMgrWnd* mgr = OpenManager();
    ASSERT_TRUE(mgr);
    CPaintManagerUI* pm = mgr->GetPaintManager();
    ASSERT_TRUE(vt::test::PumpUntil([&] { return List(mgr, "MemApplyInfoLIst")->GetCount() == 1; }));
    EXPECT_EQ(mgr->Model().Applications()[0].status, kApplyPending);
    EXPECT_EQ(mgr->Model().MembershipPage("7300"), kRowPending);

    // under the search window (the manager disabled, as in its modal loop) the search passes it on
    CSelectOrgWnd* search = CSelectOrgWnd::Create(*mgr, Bundle(), Recorder());
    ASSERT_TRUE(search);
    search->ShowWindow(true);
    CTestDriver d(search->GetHWND());
    CPaintManagerUI* spm = search->GetPaintManager();
    ASSERT_TRUE(d.Type("SEO_searchEdt", "第四"));
    ASSERT_TRUE(d.Click("SEO_searchBtn"));
    auto* results = static_cast<CListUI*>(spm->FindControl("SEO_searchRetList"));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return results->GetCount() == 1; }));
    // The fixture's application to 7300 is still waiting, so the found row starts as pending
    // instead of offering to join.
    EXPECT_EQ(ToolBarPage(spm, results->GetItemAt(0)), kRowPending);
    // Create runs no modal loop, so the manager has to be disabled by hand to look as it does
    // under one.
    EnableWindow(mgr->GetHWND(), FALSE);
    // The notice goes to the main window only. The manager's changed status then shows that it was
    // passed on through the search window.
    PostPayloadMessage<MSG_ORG_APPLY_NOTICE>(hwnd, Notice(pending, "7300", kApplyRefused));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return mgr->Model().Applications()[0].status == kApplyRefused; }));
    EXPECT_EQ(ToolBarPage(spm, results->GetItemAt(0)), kRowJoin) << "a refused one may apply again";
    EXPECT_EQ(mgr->Model().MembershipPage("7300"), kRowJoin) << "a refusal frees its place";
    CControlUI* row = List(mgr, "MemApplyInfoLIst")->GetItemAt(0);
    // The two lists part here: the search offers a new application, while the manager's row keeps
    // showing the refusal.
    EXPECT_EQ(ToolBarPage(pm, row), kRowRefused);

    // the memberships pass on too
    std::vector<std::shared_ptr<stMemberOrg>> memberships = services->Bundle().org->OwnMemberships();
    // The message carries the whole set of memberships and replaces the old one, so the new entry
    // is added to a copy of the present list. With 7001 kept and 7100 added, the manager ends with
    // two rows.
    auto joined = std::make_shared<stMemberOrg>();
    joined->orgid = 7100;
    joined->memberid = 9100;
    memberships.push_back(joined);
    PostPayloadMessage<MSG_ORG_MEMBERSHIPS>(
        search->GetHWND(), std::make_unique<std::vector<std::shared_ptr<stMemberOrg>>>(memberships));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return List(mgr, "JoinedOrgList")->GetCount() == 2; }));
    EXPECT_EQ(mgr->Model().MembershipPage("7100"), kRowAccepted);
    DestroyWindow(search->GetHWND());
    // No modal loop ran that would enable the manager again, so the test does it.
    EnableWindow(mgr->GetHWND(), TRUE);
}

TEST_F(OrgMgrWndTest, AnAcceptanceOfTheFirstOrganisationClosesTheManager) {
    // the applications are asked for the own profile, known once the own summary came
    ASSERT_TRUE(vt::test::PumpUntil([&] { return services->Bundle().org->FindMember(kOwnId) != nullptr; }));
    COrgMgrWnd* mgr = OpenManager();
    ASSERT_TRUE(mgr);
    // The handle is taken now because IsWindow can still be asked about it after the window has
    // closed, when mgr may no longer be used.
    HWND h = mgr->GetHWND();
    ASSERT_TRUE(vt::test::PumpUntil([&] { return List(mgr, "MemApplyInfoLIst")->GetCount() == 1; }));
    // the account's only organisation gone from the list: the first one accepted closes it
    PostPayloadMessage<MSG_ORG_MEMBERSHIPS>(h, std::make_unique<std::vector<std::shared_ptr<stMemberOrg>>>());
    // The emptied list must have been handled before the notice is posted. The manager closes on
    // an acceptance only as the first organisation, and 7001 would still count otherwise.
    ASSERT_TRUE(vt::test::PumpUntil([&] { return List(mgr, "JoinedOrgList")->GetCount() == 0; }));
    PostPayloadMessage<MSG_ORG_APPLY_NOTICE>(hwnd, Notice(pending, "7300", kApplyAccepted));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !IsWindow(h); }));
}

TEST_F(OrgMgrWndTest, ACorrectCodeClosesTheSearchAndTheServicesLimitIsTold) {
    COrgMgrWnd* mgr = OpenManager();
    ASSERT_TRUE(mgr);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return services->Bundle().org->FindMember(kOwnId) != nullptr; }));
    // The cases share one service and their order matters. The first joins 7200 with the code and
    // brings the memberships from one to two. The second applies to 7100, is refused by the
    // service's limit and leaves them at two, so the same count holds after both.
    const struct {
        const char* keyword;  // finds one organisation: with a code, or without
        bool limitReached;
        const char* told;  // nullptr: nothing told, the search window closes
    } cases[] = {{"第三", false, nullptr}, {"第二", true, kServiceLimitText}};
    for (const auto& c : cases) {
        told.clear();
        if (c.limitReached)
            groups->SetJoinLimitReached(kOwnId);
        CSelectOrgWnd* search = CSelectOrgWnd::Create(*mgr, Bundle(), Recorder());
        ASSERT_TRUE(search);
        search->ShowWindow(true);
        HWND searchWnd = search->GetHWND();
        // This stands in for the code window, so no second modal loop is needed. The answer equals
        // the key-code the fixture gave 7200; 7100 has none and is applied for instead.
        search->askCode = [](HWND) { return std::string("ZX2026"); };
        CTestDriver d(searchWnd);
        CPaintManagerUI* pm = search->GetPaintManager();
        ASSERT_TRUE(d.Type("SEO_searchEdt", c.keyword));
        ASSERT_TRUE(d.Click("SEO_searchBtn"));
        auto* list = static_cast<CListUI*>(pm->FindControl("SEO_searchRetList"));
        ASSERT_TRUE(vt::test::PumpUntil([&] { return list->GetCount() == 1; }));
        ASSERT_TRUE(ClickIn(d, pm, list->GetItemAt(0), "OSI_joinBtn"));
        if (c.told) {
            ASSERT_TRUE(vt::test::PumpUntil([&] { return !told.empty(); }));
            EXPECT_EQ(told, std::vector<std::string>{c.told});
            EXPECT_TRUE(IsWindow(searchWnd));
            // After a refusal the search stays open, so it is destroyed here before the next step;
            // in the other case it has closed by itself.
            DestroyWindow(searchWnd);
        } else {
            ASSERT_TRUE(vt::test::PumpUntil([&] { return !IsWindow(searchWnd); }));
            EXPECT_TRUE(told.empty());
        }
        EXPECT_EQ(groups->Memberships(kOwnId).size(), 2u) << "joined with the code only";
    }
    // Each case sent one request of its own kind: the code went out as a join, the organisation
    // without a code as an application.
    EXPECT_EQ(groups->RequestsOf("add-member-join").size(), 1u);
    EXPECT_EQ(groups->RequestsOf("add-member-apply").size(), 1u);
}

// Runs body once a window of the class is shown (inside the modal loop that shows it).
void WhenShown(const char* cls, std::function<void(HWND)> body) {
    // A modal call does not return until its window closes, so the test cannot act on the window
    // after the call. The timer is started before it and fires inside the modal loop, looking for
    // the window every 20 ms.
    auto* timer = new QTimer;
    // The lambda copies what it needs, since this function has returned by the first timeout. What
    // body itself captures by reference must live until the window has been handled.
    QObject::connect(timer, &QTimer::timeout, [timer, cls, body] {
        HWND h = FindWindow(cls, nullptr);
        if (h && IsWindowVisible(h)) {
            // The timer stops before body runs, because body pumps events itself and a running
            // timer would enter it a second time.
            timer->stop();
            timer->deleteLater();
            body(h);
        }
    });
    timer->start(20);
}

TEST_F(OrgMgrWndTest, JoiningWithTheCodeInTheModalSearchClosesTheManager) {
    ASSERT_TRUE(vt::test::PumpUntil([&] { return services->Bundle().org->FindMember(kOwnId) != nullptr; }));
    COrgMgrWnd* mgr = OpenManager();
    ASSERT_TRUE(mgr);
    HWND h = mgr->GetHWND();
    // An ASSERT inside a callback leaves only that callback, not the test. These flags are set on
    // the last line of each one, so checking them afterwards shows that both ran to the end.
    bool searched = false, coded = false;
    WhenShown(kSelectOrgWndClass, [&](HWND search) {
        EXPECT_FALSE(IsWindowEnabled(h)) << "the manager waits under its modal search";
        // This has to be set up before the join button is clicked, since that click leads into the
        // modal loop of the code window.
        WhenShown(kVerfApplyWndClass, [&](HWND code) {
            CTestDriver c(code);
            EXPECT_TRUE(c.Type("VFCWnd_modiNumEdt", "ZX2026"));
            EXPECT_TRUE(c.SendKey(VK_RETURN));
            coded = true;
        });
        CTestDriver d(search);
        CPaintManagerUI* pm = d.GetManager();
        ASSERT_TRUE(d.Type("SEO_searchEdt", "第三"));
        ASSERT_TRUE(d.SendKey(VK_RETURN));
        auto* list = static_cast<CListUI*>(pm->FindControl("SEO_searchRetList"));
        ASSERT_TRUE(vt::test::PumpUntil([&] { return list->GetCount() == 1; }));
        ASSERT_TRUE(ClickIn(d, pm, list->GetItemAt(0), "OSI_joinBtn"));
        searched = true;
    });
    // One click starts the whole chain: the manager opens the search, the join there opens the
    // code window, and the accepted code then closes all three from the inside out.
    ASSERT_TRUE(CTestDriver(h).Click("searchOrg"));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !IsWindow(h); }));
    EXPECT_TRUE(searched);
    EXPECT_TRUE(coded);
    EXPECT_FALSE(FindWindow(kSelectOrgWndClass, nullptr));
    EXPECT_EQ(groups->RequestsOf("add-member-join").size(), 1u);
    // The two are 7001 from the fixture and 7200, joined with the code.
    EXPECT_EQ(groups->Memberships(kOwnId).size(), 2u);
    EXPECT_TRUE(told.empty());
}

TEST_F(OrgMgrWndTest, TheCreateFormClosesWithTheJoinedResultOnceTheServiceMadeTheOrganisation) {
    bool typed = false;
    WhenShown(kSetUpOrgWndClass, [&](HWND form) {
        CTestDriver d(form);
        EXPECT_TRUE(d.Click("SUO_createBtn"));  // no name: nothing is sent
        EXPECT_TRUE(d.Type("SUO_nameEdt", "新建学校"));
        EXPECT_TRUE(d.Click("SUO_createBtn"));
        typed = true;
    });
    // The call blocks until the form closes, so the typing runs from the callback set up above.
    // The form closes with this result only after the service has answered.
    EXPECT_EQ(CSetUpOrganizationWnd::ShowModalOver(hwnd, Bundle()), kOrgJoinedResult);
    EXPECT_TRUE(typed);
    const auto created = groups->RequestsOf("add-org-join");
    // The form was submitted twice, first without a name. A single request shows that the first
    // click was stopped in the client.
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0].tables.at(0).at(0).at("name"), "新建学校");
}

// An account in 10 organisations, and 11 to find.
class FullOrgMgrWndTest : public OrgMgrWndTest {
protected:
    void AddDeps(stClientDeps& deps) override {
        OrgMgrWndTest::AddDeps(deps);
        // These nine, 7601 to 7609, join the base's 7001 to make ten memberships. For i = 0 the
        // organisation is 7601 and its department 8601. Their names do not contain the word the
        // test searches for.
        for (int i = 0; i < 9; ++i) {
            const std::string org = std::to_string(7601 + i), dept = std::to_string(8601 + i);
            groups->AddOrg({{"org-id", org}, {"name", "成员单位" + std::to_string(i)}, {"type", "1"}});
            groups->AddDept({{"dept-id", dept}, {"org-id", org}, {"parent-id", "0"}, {"name", "总部"}});
            groups->AddMember(kOwnId, org, dept);
        }
        // Eleven organisations, 7701 to 7711, are one more than a page of ten holds, so the second
        // page brings a single row.
        for (int i = 0; i < 11; ++i)
            groups->AddOrg(
                {{"org-id", std::to_string(7701 + i)}, {"name", "分校" + std::to_string(i)}, {"type", "1"}});
    }
};

TEST_F(FullOrgMgrWndTest, TheWheelLoadsTheNextPageAndTheLimitStopsAJoin) {
    // The limit check at the end counts the memberships in the cache, so all ten must have arrived
    // first.
    ASSERT_TRUE(vt::test::PumpUntil([&] { return services->Bundle().org->OwnMemberships().size() == 10; }));
    COrgMgrWnd* mgr = OpenManager();
    ASSERT_TRUE(mgr);
    CSelectOrgWnd* search = CSelectOrgWnd::Create(*mgr, Bundle(), Recorder());
    ASSERT_TRUE(search);
    search->ShowWindow(true);
    CTestDriver d(search->GetHWND());
    CPaintManagerUI* pm = search->GetPaintManager();
    ASSERT_TRUE(d.Type("SEO_searchEdt", "分校"));
    ASSERT_TRUE(d.Click("SEO_searchBtn"));
    auto* list = static_cast<CListUI*>(pm->FindControl("SEO_searchRetList"));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return list->GetCount() == 10; }));
    // a full page: the wheel at its end asks for the next one (once the rows are laid out)
    ASSERT_TRUE(vt::test::PumpUntil([&] {
        d.Find("SEO_searchRetList");
        // The scroll range stays 0 until the rows have their heights, and scrolling to the end
        // would then do nothing.
        return list->GetScrollRange().cy > 0;
    }));
    list->SetScrollPos(SIZE{0, list->GetScrollRange().cy});
    ASSERT_TRUE(d.Wheel("SEO_searchRetList", -1));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return list->GetCount() == 11; }));
    // Pages count from 0. Pages 0 and 1 are loaded, so 2 would be next, and page 1 was asked for
    // from index 1 x 10 = 10.
    EXPECT_EQ(search->Model().NextPage(), 2);
    const auto searches = groups->RequestsOf("search-org-summary");
    ASSERT_EQ(searches.size(), 2u);
    EXPECT_EQ(searches[1].tables.at(0).at(0).at("start-index"), "10");
    // the second page is not full: the wheel asks for nothing more
    list->SetScrollPos(SIZE{0, list->GetScrollRange().cy});
    ASSERT_TRUE(d.Wheel("SEO_searchRetList", -1));
    d.Click("SEO_searchEdt");  // a marker: the wheel has been handled once the click is
    ASSERT_TRUE(d.WaitForNotify("setfocus", "SEO_searchEdt"));
    EXPECT_EQ(search->Model().NextPage(), 2);

    // ten organisations: the join button tells the limit and sends nothing
    list->SetScrollPos(SIZE{0, 0});
    CControlUI* join = pm->FindSubControlByName(list->GetItemAt(0), "OSI_joinBtn");
    // After scrolling back, the button must lie wholly inside the list's visible part, or the
    // click on its middle could land on something else.
    ASSERT_TRUE(vt::test::PumpUntil([&] {
        d.Find("SEO_searchRetList");  // laid out
        return join->GetPos().top >= list->GetPos().top && join->GetPos().bottom <= list->GetPos().bottom;
    }));
    ASSERT_TRUE(ClickIn(d, pm, list->GetItemAt(0), "OSI_joinBtn"));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !told.empty(); }));
    EXPECT_EQ(told, std::vector<std::string>{kOrgLimitText});
    // The client stops this join by itself, so no request goes out. That sets it apart from
    // kServiceLimitText, which is told after the service has refused one.
    EXPECT_TRUE(groups->RequestsOf("add-member-apply").empty());
}

TEST_F(OrgMgrWndTest, CodeWindowTakesSixToEighteenCharacters) {
    // The cases sit on both sides of each limit: 5 and 19 characters are refused, 6 and 18 are
    // taken.
    const struct {
        std::string code;
        bool taken;
    } cases[] = {
        {"12345", false}, {std::string(19, 'a'), false}, {"123456", true}, {std::string(18, 'b'), true}};
    for (const auto& c : cases) {
        told.clear();
        // A fresh empty string for each case, so a refused code can be shown to have left it
        // unwritten.
        std::string code;
        CVerfApplyWnd* wnd = CVerfApplyWnd::Create(hwnd, &code, Recorder());
        ASSERT_TRUE(wnd);
        wnd->ShowWindow(true);
        HWND h = wnd->GetHWND();
        CTestDriver d(h);
        EXPECT_FALSE(d.IsEnabled("VFCWnd_confirmBtn"));
        ASSERT_TRUE(d.Type("VFCWnd_modiNumEdt", c.code));
        // Typing enables the button whatever the length, which lets the click with 12345 get as
        // far as the check.
        ASSERT_TRUE(vt::test::PumpUntil([&] { return d.IsEnabled("VFCWnd_confirmBtn"); }));
        if (c.code == "123456")
            Screenshot(h, "org-code");
        ASSERT_TRUE(d.Click("VFCWnd_confirmBtn"));
        if (c.taken) {
            ASSERT_TRUE(vt::test::PumpUntil([&] { return !IsWindow(h); })) << c.code;
            EXPECT_EQ(code, c.code);
            EXPECT_TRUE(told.empty());
        } else {
            ASSERT_TRUE(vt::test::PumpUntil([&] { return !told.empty(); })) << c.code;
            EXPECT_EQ(told, std::vector<std::string>{kBadCodeText});
            EXPECT_TRUE(IsWindow(h));
            EXPECT_EQ(code, "");
            // The window is still open and holds a pointer to this case's string, so it must go
            // before the string does.
            DestroyWindow(h);
        }
    }
}

}  // namespace orgmgrtest

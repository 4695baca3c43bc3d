// The profile windows' tests: services that record what the windows ask and answer from sets the
// test fills (the area list is the committed file), and the set-up the windows share: source
// skins, a notifier whose main window is a recording owner, the signed-in account "1001@z".
#pragma once

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "AuxTestUtil.h"
#include "Common/NotifyUI.h"
#include "Profile/PersonalInfoServices.h"
#include "Services/ClientWindows.h"
#include "testing/FakeWindows.h"

namespace profiletest {

class RecordingProfileServices : public IPersonalInfoServices {
public:
    std::vector<std::string> requests;  // "kind:value"
    std::vector<stModifyInfo> saved;
    int refreshes = 0;
    std::set<std::string> contacts, pending;
    std::vector<std::string> sameOrgAsked, invited;

    void RequestProfile(HWND, const std::string& keyKind, const std::string& value) override {
        requests.push_back(keyKind + ":" + value);
    }
    void RequestSecretaryProfile(HWND) override { requests.push_back("secretary"); }
    void SaveOwnProfile(const stModifyInfo& changes) override { saved.push_back(changes); }
    void RefreshOwnSummary() override { ++refreshes; }
    bool IsContactId(const std::string& id) override { return contacts.count(id) != 0; }
    void IsInSameOrgAsync(const std::string& id, HWND) override { sameOrgAsked.push_back(id); }
    void InviteContact(const std::string& jid) override {
        invited.push_back(jid);
        pending.insert(jid);
    }
    bool IsPendingInvite(const std::string& jid) override { return pending.count(jid) != 0; }
    void ForgetPendingInvite(const std::string& jid) override { pending.erase(jid); }
    void ImproveProfile(const stPersImproveInfo& info) override { improved.push_back(info); }
    void QueryDefaultAvatars(HWND, int kind) override { avatarQueries.push_back(kind); }
    void ApplyAvatar(int kind, const std::string& target, const std::string& address) override {
        applied.push_back(std::to_string(kind) + ":" + target + ":" + address);
    }
    void UploadAvatar(int kind, const std::string& target, const std::string& path) override {
        uploaded.push_back(std::to_string(kind) + ":" + target + ":" + path);
    }
    std::string AvatarFolder() override { return avatarFolder; }
    std::shared_ptr<stOrganization> FindOrg(const std::string& orgId) override {
        auto it = orgs.find(orgId);
        return it == orgs.end() ? nullptr : it->second;
    }
    std::vector<std::shared_ptr<stMemberOrg>> OwnMemberships() override { return ownMemberships; }
    std::map<std::string, std::shared_ptr<stOrganization>> orgs;
    std::vector<std::shared_ptr<stMemberOrg>> ownMemberships;
    std::vector<int> avatarQueries;
    std::vector<std::string> applied, uploaded;
    std::string avatarFolder;
    std::vector<stPersImproveInfo> improved;
    const AreaList& Areas() override {
        static const AreaList list =
            ReadAreaList(std::string(std::getenv("VT_SOURCE_DIR")) + "/common/Res/area_list.xml");
        return list;
    }
};

// The window factory's entries the profile windows use, recorded.
class RecordingWindows : public CFakeClientWindows {
public:
    void ShowImage(const std::vector<std::string>& list, const std::string& current) override {
        shown.push_back(current);
        EXPECT_EQ(list, std::vector<std::string>{current});
    }
    void ShowSelDeftAvaWnd(int kind, const std::string& target, HWND) override {
        choosers.push_back(std::to_string(kind) + ":" + target);
    }
    void ShowMoments(const std::string& key) override { moments.push_back(key); }
    void CallMember(HWND owner, const stCallingViewInfo& call) override {
        callOwner = owner;
        calls.push_back(call.calledNumber);
    }
    void StartVideoCall(HWND, const std::string& memberJid) override { videoCalls.push_back(memberJid); }
    void OpenMessageMenu(HWND owner, int, int, const stMessageMenuRequest& request) override {
        menuOwner = owner;
        menus.push_back(request);
    }
    std::vector<std::string> shown, choosers, moments, calls, videoCalls;
    std::vector<stMessageMenuRequest> menus;
    HWND menuOwner = nullptr;
    HWND callOwner = nullptr;
};

// The windows' set-up; a window opened by the test is the test's to end.
class ProfileWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        auxtest::UseSourceSkins();
        notify = std::make_shared<CNotifyUI>();
        bundle.notify = notify.get();
        owner.Make();
        notify->SetMainWnd(owner.GetHWND());
        account.ownJid = "1001@z";
        account.online = true;
        bundle.account = &account;
        bundle.org = &org;
        bundle.files = &files;
        bundle.windows = &openers;
        bundle.calls = &callService;
        cards.avatarFolder = env.path("Avatar").string();
    }
    void TearDown() override { owner.DestroyWindow(); }
    // Selects the combo's first item of the text (itemselect goes to the window at once).
    static bool SelectText(DuiLib::CTestDriver& d, const char* combo, const std::string& text) {
        auto* c = static_cast<DuiLib::CComboUI*>(d.Find(combo));
        for (int i = 0; c && i < c->GetCount(); ++i)
            if (c->GetItemAt(i)->GetText() == text)
                return c->SelectItem(i);
        return false;
    }

    vt::test::TempEnv env;
    std::shared_ptr<CNotifyUI> notify;
    auxtest::OwnerWnd owner;
    FakeAccountService account;
    FakeOrgService org;
    FakeFileService files;
    RecordingWindows openers;
    FakeCallService callService;
    ClientServices bundle;
    RecordingProfileServices cards;
};

}  // namespace profiletest

#include "MemberRow.h"

#include "RoomsLogic/RoomSettings.h"
#include "Services/AccountService.h"
#include "Services/ClientWindows.h"
#include "Services/OrgService.h"
#include "Services/RoomService.h"
#include "Services/PresenceService.h"
#include "Services/PresenceStatus.h"
#include "utilix/TextMeasure.h"
#include "utilix_ui/MessageBox.h"

using namespace DuiLib;

namespace rooms {

std::string UserPart(const std::string& jid) { return jid.substr(0, jid.find('@')); }

std::string BareOf(const std::string& jid) { return jid.substr(0, jid.find('/')); }

void SelectPage(CControlUI* tab, int page) {
    if (auto* t = tab ? static_cast<CTabLayoutUI*>(tab->GetInterface("TabLayout")) : nullptr)
        t->SelectItem(page);
}

int CurrentPage(CControlUI* tab) {
    auto* t = tab ? static_cast<CTabLayoutUI*>(tab->GetInterface("TabLayout")) : nullptr;
    return t ? t->GetCurSel() : -1;
}

COptionUI* AsOption(CControlUI* c) {
    return c ? static_cast<COptionUI*>(c->GetInterface("Option")) : nullptr;
}

bool Within(CControlUI* c, const char* name) {
    for (; c; c = c->GetParent())
        if (c->GetName() == name)
            return true;
    return false;
}

CControlUI* MemberRowOf(CControlUI* c) {
    for (; c; c = c->GetParent())
        if (c->GetInterface("ListItem") && !c->GetName().empty() && c->GetName() == c->GetUserData())
            return c;
    return nullptr;
}

void SelectDisarmed(CControlUI* rows, CControlUI* option) {
    if (rows)
        rows->SetTag(0);
    if (COptionUI* o = AsOption(option))
        o->Selected(true);
    if (rows)
        rows->SetTag(1);
}

bool PairArmed(CControlUI* option) {
    CControlUI* row = option ? option->GetParent() : nullptr;
    CControlUI* rows = row ? row->GetParent() : nullptr;
    return rows && rows->GetTag() != 0;
}

int TextWidth(CPaintManagerUI& manager, CControlUI* label, const std::string& text) {
    auto* l = label ? static_cast<CLabelUI*>(label->GetInterface("Label")) : nullptr;
    QPainter* dc = manager.GetPaintDC();
    return l && dc ? GetTextLength(dc, manager.GetFont(l->GetFont()), text) : 0;
}

namespace {

bool Offline(const std::string& user, const ClientServices& services, PresenceMap* presence, bool* known) {
    *known = services.presence && services.presence->GetPresence(user, *presence);
    return !*known || !IsAnyResourceAvailable(*presence);
}

}  // namespace

void ShowMemberInRow(CControlUI* row, const stMemberSummary& member, const ClientServices& services) {
    if (!row)
        return;
    PresenceMap presence;
    bool known = false;
    const bool offline = Offline(UserPart(BareOf(member.jid)), services, &presence, &known);
    if (CControlUI* label = SubControlOf(row, "memberName"))
        label->SetText(member.name);
    if (CControlUI* icon = SubControlOf(row, "memberIcon"); icon && services.org)
        icon->SetBkImage(services.org->MemberAvatarAttr(member, offline));
}

void InviteToRoom(HWND owner, const std::string& roomJid, int memberCount, const ClientServices& services) {
    if (!services.windows || roomJid.empty())
        return;
    auto param = std::make_shared<stSelectUserParam>();
    param->minPeople = 1;
    param->maxPeople = InviteLimit(kDefaultRoomMaxMembers, memberCount);
    param->optionBits = 6;
    param->selection = std::make_shared<stSelection>();
    param->chosenNames = std::make_shared<stChosenMap>();
    param->chosenTrees = std::make_shared<stChosenMap>();
    param->filterNames.push_back(BareOf(services.account ? services.account->OwnJid() : std::string()));
    if (services.rooms)
        if (auto stored = services.rooms->QueryRoomMembers(roomJid, owner, false))
            for (const auto& m : stored->members)
                if (m)
                    param->filterNames.push_back(BareOf(m->jid));
    IRoomService* roomService = services.rooms;
    services.windows->ShowSelectUserWnd(owner, param, [param, roomJid, roomService](int result) {
        if (result != 6 || !param->selection || !roomService)
            return;
        std::vector<std::string> people;
        auto [from, to] = param->selection->equal_range(SelectKind::Person);
        for (auto it = from; it != to; ++it)
            people.push_back(it->second);
        if (!people.empty())
            roomService->AddMembers(people, roomJid);
    });
}

CControlUI* AddMemberRow(CListUI& list, CPaintManagerUI& manager, const stMUCRoomMember& member, int markPage,
                         const ClientServices& services) {
    CDialogBuilder builder;
    CControlUI* row = builder.Create("skin\\groupMember.xml", nullptr, nullptr, &manager);
    if (!row)
        return nullptr;
    const std::string bare = BareOf(member.jid);
    const std::string user = UserPart(bare);
    row->SetName(bare);
    row->SetUserData(bare);
    row->SetTag(static_cast<UINT_PTR>(member.affiliation));
    if (CControlUI* kick = SubControlOf(row, "btnKickMember"))
        kick->SetUserData(bare);
    PresenceMap presence;
    bool known = false;
    const bool offline = Offline(user, services, &presence, &known);
    std::string avatar;
    std::string name;
    if (services.org) {
        name = services.org->MemberNameAndAvatar(user, &avatar, offline);
        const std::string orgName = services.org->OrgDisplayName(user);
        if (!orgName.empty())
            name = orgName;
    }
    if (CControlUI* label = SubControlOf(row, "memberName"))
        label->SetText(name);
    SelectPage(SubControlOf(row, "rightUpperIconTab"), markPage);
    if (!list.Add(row)) {
        delete row;
        return nullptr;
    }
    if (CControlUI* icon = SubControlOf(row, "memberIcon")) {
        icon->SetBkImage(avatar);
        icon->SetUserData(bare);
    }
    if (known)
        SelectPage(SubControlOf(row, "MsgItemPresTab"), GetPresenceStatusOfResources(presence));
    return row;
}

}  // namespace rooms

int ShowRoomBox(HWND parent, const std::string& text, const std::string& caption, bool veltis,
                unsigned flags) {
    return veltis ? VeltisMessageBox(text, parent, caption, flags)
                  : NimbrelMessageBox(text, parent, caption, flags);
}

/*
 * Shows rooms in two inner lists, one for organisation and self-built rooms and one for the rest,
 * and sets its own fixed height to what is unfolded. Init looks the inner lists up in the skin and
 * keeps the pointers for the other methods, which do nothing for a list that was not found.
 * AddRoom and RemoveAll change rows but leave the heights alone, so UpdateLayout has to be called
 * after them; the toggles and RemoveRoomItem call it themselves. Rows are found by the room's JID,
 * kept as their user data.
 */
#include "Rooms/OrgMucRoomUI.h"

#include "Common/AvatarAttr.h"
#include "Common/ClientText.h"
#include "Common/Constants.h"
#include "Common/MsgDefine.h"
#include "RoomsLogic/RoomPage.h"
#include "Services/FileService.h"
#include "Services/OrgService.h"

using namespace DuiLib;

namespace {

// GetInterface gives an untyped pointer, so the interface name asked for must match the type cast
// to. Null in gives null out.
CListUI* AsList(CControlUI* control) {
    return control ? static_cast<CListUI*>(control->GetInterface("List")) : nullptr;
}

// A linear search by user data. A null list counts as one without the row, so callers need not
// check.
CControlUI* FindRow(CListUI* list, const std::string& key) {
    if (!list)
        return nullptr;
    for (int i = 0; i < list->GetCount(); ++i)
        if (list->GetItemAt(i)->GetUserData() == key)
            return list->GetItemAt(i);
    return nullptr;
}

// An empty list gets 1 and not 0, because a DuiLib layout takes a fixed height of 0 as "not fixed"
// and stretches the control. Three rows give 3 * kRowHeight.
int RowsHeight(CListUI* list) {
    return list->GetCount() > 0 ? list->GetCount() * COrgMucRoomUI::kRowHeight : 1;
}

}  // namespace

COrgMucRoomUI::~COrgMucRoomUI() = default;

void COrgMucRoomUI::RegisterWithSkin() {
    CDialogBuilder::RegisterControl("OrgMUCRoom", []() -> CControlUI* { return new COrgMucRoomUI; });
}

const char* COrgMucRoomUI::GetClass() const { return "OrgMucRoomUI"; }

CControlUI* COrgMucRoomUI::Find(const std::string& name) {
    return m_pManager ? m_pManager->FindSubControlByName(this, name) : nullptr;
}

bool COrgMucRoomUI::Selected(const std::string& option) {
    CControlUI* c = Find(option);
    auto* o = c ? static_cast<COptionUI*>(c->GetInterface("Option")) : nullptr;
    return o && o->IsSelected();
}

void COrgMucRoomUI::Init() {
    CListUI::Init();
    // The null checks let Init run again without a second lookup. The height stays 1 until
    // UpdateLayout measures the rows.
    if (!m_discussionList && (m_discussionList = AsList(Find("discusGroupList"))))
        m_discussionList->SetFixedHeight(1);
    if (!m_departmentList && (m_departmentList = AsList(Find("departmentUnitList"))))
        m_departmentList->SetFixedHeight(1);
}

// Empties the inner lists but keeps them and the section headers, which are children of this
// control too. Clearing the control itself would leave the stored list pointers dangling.
void COrgMucRoomUI::RemoveAll() {
    if (m_discussionList)
        m_discussionList->RemoveAll();
    if (m_departmentList)
        m_departmentList->RemoveAll();
}

void COrgMucRoomUI::AddRoom(const stMUCRoomInfo& room) {
    const std::string& key = room.jid;
    CListUI* target = room.type == RoomType::Organisation || room.type == RoomType::SelfBuilt
                          ? m_departmentList
                          : m_discussionList;
    if (!target)
        return;
    // A room that already has a row in the target list is refreshed in place, so adding the same
    // JID twice makes no duplicate there.
    CControlUI* row = FindRow(target, key);
    if (!row) {
        CDialogBuilder builder;
        row = builder.Create("skin\\group_list_item.xml", nullptr, nullptr, m_pManager);
        if (!row)
            return;
        row->SetName(key);
        row->SetUserData(key);
        row->SetTag(4);
        // Organisation rooms go to the top and the others to the end: adding organisation A,
        // self-built S, then organisation B gives B, A, S.
        const bool added = room.type == RoomType::Organisation ? target->AddAt(row, 0) : target->Add(row);
        // The list owns the row only once it has taken it, so a refused row is deleted here.
        if (!added) {
            delete row;
            return;
        }
    }
    IFileService* files = m_services.files;
    // Downloads only when the room names an avatar that has no local path yet. The result is
    // announced later with MSG_ROOM_AVATAR_LOADED.
    if (!room.avatar.empty() && files && files->GetAvatarPath(room.avatar).empty())
        files->DownloadAvatar(room.jid, room.avatar, MSG_ROOM_AVATAR_LOADED);
    auto* container = static_cast<CContainerUI*>(row->GetInterface("Container"));
    if (!container)
        return;
    if (CControlUI* name = container->FindSubControl("groupName")) {
        name->SetText(room.subject);
        name->SetUserData(room.subject);
    }
    if (CControlUI* count = container->FindSubControl("memberNum"))
        count->SetText("(" + std::to_string(room.membercount) + ")");
    // an organisation group's JID holds its department: the list shows that department's count
    const std::string department = RoomDepartmentId(room.jid, SERVICE_DOMAIN);
    if (!department.empty() && m_services.org)
        m_services.org->SetDeptMemberCount(department, static_cast<int>(room.membercount));
    if (CControlUI* icon = container->FindSubControl("groupIcon")) {
        // Read only by the fallback below, when there is no organisation service to supply the
        // image attribute.
        stAvatarRoom attr{room.jid, room.avatar, room.type};
        if (auto* button = static_cast<CButtonUI*>(icon->GetInterface("Button")))
            button->SetNormalImage(m_services.org ? m_services.org->RoomAvatarAttr(room)
                                                  : GetMucRoomAvatarImageAttr(nullptr, &attr));
    }
}

void COrgMucRoomUI::UpdateLayout() {
    if (!m_departmentList || !m_discussionList)
        return;
    // The lists are measured first, since the total below reads their fixed heights back.
    m_departmentList->SetFixedHeight(RowsHeight(m_departmentList));
    m_discussionList->SetFixedHeight(RowsHeight(m_discussionList));
    // measured by the lists' own state: while the tab is hidden every control reads as invisible
    const bool departmentHeader = m_sectionsShown && m_departmentList->GetCount() > 0;
    if (CControlUI* department = Find("departmentUnit"))
        department->SetVisible(departmentHeader);
    // Counts the section headers on show: 0 with the sections hidden, 1 for the discussion header
    // alone, 2 when the department list has rows as well.
    int headers = 0;
    if (m_sectionsShown)
        headers = departmentHeader ? 2 : 1;
    const int departmentHeight = m_sectionsShown && m_departmentOpen ? m_departmentList->GetFixedHeight() : 1;
    const int discussionHeight = m_sectionsShown && m_discussionOpen ? m_discussionList->GetFixedHeight() : 1;
    // One more header height is added even with the sections hidden. With 2 department and 3
    // discussion rows, both open, the sum is 5 * kRowHeight + 3 * kHeaderHeight; hidden, it is 1 +
    // 1 + kHeaderHeight.
    SetFixedHeight(departmentHeight + headers * kHeaderHeight + discussionHeight + kHeaderHeight);
}

void COrgMucRoomUI::ToggleList(const std::string& header) {
    // Any name other than "departmentUnit" is taken as the discussion header.
    const bool department = header == "departmentUnit";
    CListUI* list = department ? m_departmentList : m_discussionList;
    if (!list)
        return;
    // A reference, so that the flip below changes the member flag that UpdateLayout reads.
    bool& open = department ? m_departmentOpen : m_discussionOpen;
    open = !open;
    list->SetVisible(m_sectionsShown && open);
    UpdateLayout();
}

// If both lists have a selection, the department list wins.
CControlUI* COrgMucRoomUI::GetSelectedRoomItem() {
    for (CListUI* list : {m_departmentList, m_discussionList})
        if (list && list->GetCurSel() >= 0)
            return list->GetItemAt(list->GetCurSel());
    return nullptr;
}

void COrgMucRoomUI::ToggleSections() {
    // All three flags are read afresh from the options, replacing what ToggleList has flipped. The
    // first is inverted: a selected "optionOrgName" means the sections are hidden.
    m_sectionsShown = !Selected("optionOrgName");
    m_departmentOpen = Selected("departmentUnit");
    m_discussionOpen = Selected("discusGroup");
    if (CControlUI* department = Find("departmentUnit"))
        department->SetVisible(m_sectionsShown && m_departmentList && m_departmentList->GetCount() > 0);
    if (CControlUI* discussion = Find("discusGroup"))
        discussion->SetVisible(m_sectionsShown);
    if (m_departmentList)
        m_departmentList->SetVisible(m_sectionsShown && m_departmentOpen);
    if (m_discussionList)
        m_discussionList->SetVisible(m_sectionsShown && m_discussionOpen);
    UpdateLayout();
}

// Stops at the first list that has the room. Returns false, with the layout untouched, when
// neither has it.
bool COrgMucRoomUI::RemoveRoomItem(const std::string& roomJid) {
    for (CListUI* list : {m_discussionList, m_departmentList}) {
        if (CControlUI* row = FindRow(list, roomJid)) {
            list->Remove(row);
            UpdateLayout();
            return true;
        }
    }
    return false;
}

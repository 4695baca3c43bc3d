// The nodes of the live-class trees.
#include <filesystem>

#include "MemberRow.h"
#include "Services/OrgService.h"
#include "Services/PresenceService.h"
#include "Services/PresenceStatus.h"
#include "Trees/TavloTreeHelper.h"
#include "dui/ButtonUI.h"

using namespace DuiLib;

namespace {

constexpr char kItemAttr[] = R"(padding="10,9,0,0" endellipsis="true")";
constexpr char kDefaultLogo[] = "tavloicon.png";
// The arrow has two shapes: 6x11 while the class is closed and 8x8 while it is open (selected),
// each with a hover picture. Source and dest sizes agree, as in 12,2,20,10 drawn to 2,2,10,10, so
// nothing is scaled.
constexpr char kClassFolderAttr[] =
    R"(padding="10,10,0,0" width="11" height="11" )"
    R"(normalimage="file='expand_arrow.png' source='0,0,6,11' dest='2,0,8,11'" )"
    R"(hotimage="file='expand_arrow.png' source='6,0,12,11' dest='2,0,8,11'" )"
    R"(selectedimage="file='expand_arrow.png' source='12,2,20,10' dest='2,2,10,10'" )"
    R"(selectedhotimage="file='expand_arrow.png' source='20,2,28,10' dest='2,2,10,10'")";
// Normal and hover use the left half of select.png, selected and pushed the right half, so the box
// already looks ticked while it is being pressed.
constexpr char kSelectBoxAttr[] =
    R"(name="groupTree_MemSelect" width="18" height="18" padding="0,8,0,0" )"
    R"(normalimage="file='select.png' source='0,0,18,18'" hotimage="file='select.png' source='0,0,18,18'" )"
    R"(selectedimage="file='select.png' source='18,0,36,18'" pushedimage="file='select.png' source='18,0,36,18'")";

// Rows read from the left, like the organisation tree's.
void AlignLeft(CTreeNodeUI* node) { node->GetItemButton()->SetAttribute("align", "left"); }

// The hidden "管理" button at the end of a school's or class's row.
CButtonUI* AddManageButton(CTreeNodeUI* node) {
    AlignLeft(node);
    auto* button = new CButtonUI;
    button->SetFixedWidth(30);
    button->SetText("管理");
    button->SetTextColor(0xFF007FDC);
    // Hidden from the start; for a class, AddOrUpdateMember shows it once the user's own record
    // names them head teacher.
    button->SetVisible(false);
    node->Add(button);
    return button;
}

}  // namespace

// The button can be added from the initialiser because the tree node base is complete by then.
CTavloTreeHelper::CSchoolNode::CSchoolNode() : m_manage(AddManageButton(this)) {}

CTavloTreeHelper::CSchoolNode::~CSchoolNode() = default;

// Called once the row is in its tree, since SetLogo makes the folder button visible and insertion
// could change that again.
void CTavloTreeHelper::CSchoolNode::Init(const std::string& schoolId) {
    SetUserData(schoolId);
    SetFixedHeight(34);
    SetBkColor(0xFFD3D9E1);
    SetAttribute("itemattr", kItemAttr);
    SetLogo(kDefaultLogo);
}

// A null school leaves the row as it is. An empty logo file is allowed and brings the default logo
// back, even where another logo was shown before.
void CTavloTreeHelper::CSchoolNode::SetSchool(const stSchool* school, const std::string& logoFile) {
    if (!school)
        return;
    SetItemText(school->name);
    SetToolTip(school->name);
    SetLogo(logoFile);
}

void CTavloTreeHelper::CSchoolNode::SetLogo(const std::string& file) {
    std::error_code ec;
    // The default logo's name comes through here too, from Init. Whether or not that name is found
    // as a file, the result is the same name.
    const std::string picture =
        !file.empty() && std::filesystem::is_regular_file(file, ec) ? file : kDefaultLogo;
    SetAttribute("folderattr",
                 R"(mouse="false" padding="10,4,0,0" width="26" height="26" normalimage="file=')" + picture +
                     R"('" selectedimage="file=')" + picture + R"('")");
    SetVisibleFolderBtn(true);
}

CTavloTreeHelper::CClassNode::CClassNode() : m_manage(AddManageButton(this)) {
    // The class's button gets a name by which it can be told apart; the school's button is left
    // unnamed.
    m_manage->SetName("management_class_btn");
}

CTavloTreeHelper::CClassNode::~CClassNode() = default;

// Serves new and existing rows alike: each call sets the look, the texts and the count again, so
// repeating it with the same record changes nothing.
void CTavloTreeHelper::CClassNode::SetClass(const stClass* cls) {
    if (!cls)
        return;
    SetUserData(cls->id);
    SetAttribute("folderattr", kClassFolderAttr);
    SetFixedHeight(34);
    SetAttribute("itemattr", kItemAttr);
    // The check box of a class row takes no input; select boxes belong to the member rows.
    GetCheckBox()->SetEnabled(false);
    SetItemText(cls->name);
    SetToolTip(cls->name);
    // The count follows the name in full-width brackets, so 12 members give "（12）". It comes from
    // the record, not from the rows loaded under the class.
    SetTextPostfix("（" + std::to_string(cls->membercount) + "）");
}

// CMemberRow moves the node's parts into itself here; they remain the same controls, so
// GetItemButton and GetCheckBox can still be used on the node afterwards.
CTavloTreeHelper::CMemberNode::CMemberNode(int kind) : m_row(new CMemberRow(this)) {
    AlignLeft(this);
    // Only kinds 1 and 2 get a select box, and the choice is made once, at creation.
    if (kind == 1 || kind == 2)
        AddSelectBox();
}

CTavloTreeHelper::CMemberNode::~CMemberNode() = default;

void CTavloTreeHelper::CMemberNode::SetMember(const stTavloMember* member, IOrgService* org,
                                              IPresenceService* presence) {
    if (!member)
        return;
    SetFixedHeight(34);
    GetFolderButton()->SetEnabled(false);
    SetAttribute("itemattr", kItemAttr);
    // The avatar string stays empty without an organisation service; the name shown comes from the
    // member's record either way.
    std::string avatar;
    if (org)
        org->MemberNameAndAvatar(member->profileid, &avatar, true);
    SetPicture(avatar);
    SetItemText(member->name);
    SetToolTip(member->name);
    SetName(member->id);
    SetUserData(member->profileid + "@z");
    SetTag(1);
    PresenceMap record;
    // The badge is touched only when a presence record is found; otherwise the row keeps the one
    // it has.
    if (presence && presence->GetPresence(member->profileid, record))
        GetFolderButton()->SetForeImage(PresenceOverlay(GetPresenceStatusOfResources(record)));
}

// Expects the start of an image description, such as file='a.png', not a bare path, and appends
// the 22x22 area the avatar is drawn in. UpdateMemberPicture wraps its path this way.
void CTavloTreeHelper::CMemberNode::SetPicture(const std::string& picture) {
    SetAttribute("folderattr",
                 R"(enabled="false" width="32" disabledimage=")" + picture + R"( dest='9,6,31,28'")");
    SetVisibleFolderBtn(true);
}

std::string CTavloTreeHelper::CMemberNode::PresenceOverlay(int status) {
    const char* picture = nullptr;
    switch (status) {
    case kPresencePageAway: picture = "status_leave.png"; break;
    case kPresencePageBusy: picture = "status_dnd.png"; break;
    case kPresencePageAndroid: picture = "status_Andriod.png"; break;
    case kPresencePageIos: picture = "status_IOS.png"; break;
    // A status without a badge gives an empty string, so the avatar is shown plain.
    default: return std::string();
    }
    return std::string("file='") + picture + "' source='0,0,12,12' dest='20,17,32,29'";
}

void CTavloTreeHelper::CMemberNode::AddSelectBox() {
    m_selectBox = true;
    CCheckBoxUI* box = GetCheckBox();
    box->ApplyAttributeList(kSelectBoxAttr);
    SetVisibleCheckBtn(true);
    auto* spacer = new CControlUI;
    spacer->SetFixedWidth(10);
    // The spacer goes into the row, not the node, because the row is what lays out the parts side
    // by side.
    m_row->Add(spacer);
}

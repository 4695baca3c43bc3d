// A member's row of the live-class trees.
#include "MemberRow.h"
#include "Services/OrgService.h"
#include "Services/PresenceService.h"
#include "Services/PresenceStatus.h"
#include "TavloRowParts.h"
#include "Trees/CreatTreeHelper.h"
#include "Trees/TavloTreeHelper.h"

using namespace DuiLib;
using namespace tavlo_rows;

namespace {

// select.png holds two 18x18 pictures side by side: x 0 to 18 for the clear box and x 18 to 36 for
// the ticked one, which also serves while the box is pressed.
constexpr char kSelectBoxAttr[] =
    R"(name="groupTree_MemSelect" width="18" height="18" padding="0,8,0,0" )"
    R"(normalimage="file='select.png' source='0,0,18,18'" hotimage="file='select.png' source='0,0,18,18'" )"
    R"(selectedimage="file='select.png' source='18,0,36,18'" pushedimage="file='select.png' source='18,0,36,18'")";

}  // namespace

// The row is built in the initialiser and takes over the parts the node has by then, so it must
// exist before AddSelectBox, which adds a spacer to it.
CTavloTreeHelper::CMemberNode::CMemberNode(int kind) : m_row(new CMemberRow(this)) {
    AlignLeft(this);
    if (kind == CreatTreeHelper::kSelectMembers || kind == CreatTreeHelper::kSelectAll)
        AddSelectBox();
}

CTavloTreeHelper::CMemberNode::~CMemberNode() = default;

void CTavloTreeHelper::CMemberNode::SetMember(const stTavloMember* member, IOrgService* org,
                                              IPresenceService* presence) {
    if (!member)
        return;
    SetFixedHeight(34);
    // The folder button serves as the avatar. It is disabled, so it draws the disabledimage that
    // SetPicture sets.
    GetFolderButton()->SetEnabled(false);
    SetAttribute("itemattr", kItemAttr);
    std::string avatar;
    if (org)
        org->MemberNameAndAvatar(member->profileid, &avatar, true);
    SetPicture(avatar);
    SetItemText(member->name);
    SetToolTip(member->name);
    // The name is the id of this membership, by which a single row is found. The user data is the
    // person's jid, so profile id 1001 gives "1001@z", which rows in several classes may share.
    SetName(member->id);
    SetUserData(member->profileid + "@z");
    SetTag(1);
    PresenceMap record;
    if (presence && presence->GetPresence(member->profileid, record))
        GetFolderButton()->SetForeImage(PresenceOverlay(GetPresenceStatusOfResources(record)));
}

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
    default: return std::string();
    }
    // The 12x12 badge covers the lower right corner of the avatar, which SetPicture draws at
    // 9,6,31,28; its right edge at 32 meets the button's width.
    return std::string("file='") + picture + "' source='0,0,12,12' dest='20,17,32,29'";
}

void CTavloTreeHelper::CMemberNode::AddSelectBox() {
    // Remembered because inserting the node into a tree can change the box's visibility, and
    // AddOrUpdateMember then sets it again.
    m_selectBox = true;
    CCheckBoxUI* box = GetCheckBox();
    box->ApplyAttributeList(kSelectBoxAttr);
    SetVisibleCheckBtn(true);
    auto* spacer = new CControlUI;
    spacer->SetFixedWidth(10);
    m_row->Add(spacer);
}

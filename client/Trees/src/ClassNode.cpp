// A class's row of the live-class trees.
#include "TavloRowParts.h"
#include "Trees/TavloTreeHelper.h"

using namespace DuiLib;
using namespace tavlo_rows;

namespace {

// The closed arrow has 6x11 frames and the selected one 8x8 frames. Each dest has the size of its
// source, so nothing is scaled within the 11x11 button.
constexpr char kClassFolderAttr[] =
    R"(padding="10,10,0,0" width="11" height="11" )"
    R"(normalimage="file='expand_arrow.png' source='0,0,6,11' dest='2,0,8,11'" )"
    R"(hotimage="file='expand_arrow.png' source='6,0,12,11' dest='2,0,8,11'" )"
    R"(selectedimage="file='expand_arrow.png' source='12,2,20,10' dest='2,2,10,10'" )"
    R"(selectedhotimage="file='expand_arrow.png' source='20,2,28,10' dest='2,2,10,10'")";

}  // namespace

CTavloTreeHelper::CClassNode::CClassNode() : m_manage(AddManageButton(this)) {
    m_manage->SetName("management_class_btn");
}

CTavloTreeHelper::CClassNode::~CClassNode() = default;

// A null class leaves the row as it was. The member count goes into the postfix and not into the
// name, so the tooltip shows the bare name.
void CTavloTreeHelper::CClassNode::SetClass(const stClass* cls) {
    if (!cls)
        return;
    SetUserData(cls->id);
    SetAttribute("folderattr", kClassFolderAttr);
    SetFixedHeight(34);
    SetAttribute("itemattr", kItemAttr);
    GetCheckBox()->SetEnabled(false);
    SetItemText(cls->name);
    SetToolTip(cls->name);
    SetTextPostfix("（" + std::to_string(cls->membercount) + "）");
}

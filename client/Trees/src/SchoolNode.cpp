// A school's row of the live-class trees.
#include <filesystem>

#include "TavloRowParts.h"
#include "Trees/TavloTreeHelper.h"

using namespace DuiLib;
using namespace tavlo_rows;

namespace {

constexpr char kDefaultLogo[] = "tavloicon.png";

}  // namespace

CTavloTreeHelper::CSchoolNode::CSchoolNode() : m_manage(AddManageButton(this)) {}

CTavloTreeHelper::CSchoolNode::~CSchoolNode() = default;

// Gives the row its fixed look and the default logo, which stays until SetSchool or SetLogo brings
// a file that exists.
void CTavloTreeHelper::CSchoolNode::Init(const std::string& schoolId) {
    SetUserData(schoolId);
    SetFixedHeight(34);
    SetBkColor(0xFFD3D9E1);
    SetAttribute("itemattr", kItemAttr);
    SetLogo(kDefaultLogo);
}

void CTavloTreeHelper::CSchoolNode::SetSchool(const stSchool* school, const std::string& logoFile) {
    if (!school)
        return;
    SetItemText(school->name);
    SetToolTip(school->name);
    SetLogo(logoFile);
}

void CTavloTreeHelper::CSchoolNode::SetLogo(const std::string& file) {
    std::error_code ec;
    // An empty path or one that is no regular file falls back to the default logo. The error_code
    // overload reports a failed lookup as false instead of throwing.
    const std::string picture =
        !file.empty() && std::filesystem::is_regular_file(file, ec) ? file : kDefaultLogo;
    // The same picture is set for the normal and the selected state, so the logo does not change
    // when the school is opened or closed.
    SetAttribute("folderattr",
                 R"(mouse="false" padding="10,4,0,0" width="26" height="26" normalimage="file=')" + picture +
                     R"('" selectedimage="file=')" + picture + R"('")");
    SetVisibleFolderBtn(true);
}

// Fixed rules of the document window: its modes, the category pages and their keys, the texts of
// a row (sizes, source labels) and the file-type functions shared with the facade.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "folvane/FileDetail.h"

namespace FolvaneWndLogic {

enum DocWndMode { ModeNormal = 0, ModeForward = 1, ModeShare = 2, ModeGetFile = 3 };

// Modal results of the pickers.
enum : int { kPickConfirmed = 6, kPickCancelled = 2 };

// The tool-bar page shown for the category's page n (0 local, 1 cloud, 2 organisation): the pick
// modes always show page 3.
int ToolPanelFor(int mode, int page);
bool ShowsSendButton(int mode);    // "sendFileBtn"
bool ShowsSelectButton(int mode);  // "SelectFileBtn"
bool ShowsOperations(int mode);    // the operations column and each row's "tool"

// The page key: the category number followed by the organisation id.
std::string PageKey(int category, const std::string& orgId);

// What selecting a "fileCategory" item means.
struct CategoryChoice {
    FileCategoryID category = static_cast<FileCategoryID>(0);
    int toolPage = -1;  // 0 local, 1 cloud, 2 organisation
    int filePage = -1;  // "filePageTab" index of the fixed pages; -1 for organisation pages
};
// False for a name that is no category item.
bool CategoryOfItem(const std::string& itemName, CategoryChoice& choice);
// The item name of categories 1 to 9, else empty.
std::string CategoryItemName(int category);

// "1023B", "1.00K", "1.00M", "1.00G" (also above 4 GiB).
std::string FormatSize(uint64_t size);

// The lower-cased extension from the last dot of the last path part, dot included; empty when the
// name has none.
std::string LowerExtension(const std::string& name);
// The skin image of a file name's type ("Folvane/unknown.png" for unknown types).
const char* FindFileIcon(const std::string& name);
bool IsDocumentName(const std::string& name);
bool IsImageName(const std::string& name);
// Whether the type filter of the local pages keeps the name: 1 documents, 2 images, 3 other
// files, anything else all files.
bool TypeFilterKeeps(int selection, const std::string& name);
// Whether going from one filter selection to another changes what the local pages keep (the
// window's first selection of "all files", from none, does not).
bool TypeFilterChanges(int from, int to);
// The filter's item shown when the window opens: all files.
inline constexpr int kTypeFilterAll = 0;

// The "from" text of a received row or the "to" text of a sent row: the source prefix and the
// display name (sent rows without a name show "Veltis用户"; shared-to-moments rows the prefix
// alone). Empty for other categories.
std::string SourceLabel(const CFileDetail& file, const std::string& displayName);

// The cloud folder a "DirectoryCombo" item of the folder chooser names; false for other names.
bool SaveAsCategoryOfItem(const std::string& itemName, int& category);
// The "DirectoryCombo" item of a cloud folder (the one the chooser shows chosen); "" for others.
std::string SaveAsItemOfCategory(int category);
// The chooser's "selectedFiles" text: "1个文件", else "等%d个文件".
std::string SaveAsFilesText(size_t count);
// Why the desktop's opener did not open a local file, and what the user is told.
enum class OpenFailure { OpenerMissing, OpenerDenied, Other };
std::string OpenFailureText(OpenFailure why);

// The path "save as" proposes for a file: its name in the folder of received files, where downloads
// go; for a file with a copy on this computer already (hasCopy) in the home folder, never over that
// copy; the name alone when the folder is not known.
std::string SaveProposal(bool hasCopy, const std::string& receiveFolder, const std::string& home,
                         const std::string& name);

// Whether moving files of a cloud folder into the chosen one changes anything.
bool MoveChangesFolder(int chosen, int current);

// The command the menus post to the document window: wParam the command, lParam the row of a
// "more" menu (0 for the sort menu).
enum : unsigned {
    kDocCommandMsg = 0x1409,
    CmdOrderByTime = 0x140A,
    CmdOrderBySize = 0x140B,
    CmdUploadToCloud = 0x140C,
    CmdShareToWorkshop = 0x140D,
    CmdTransmitTo = 0x140E,
    CmdOpenDirectory = 0x140F,
    CmdDelete = 0x1410,
    CmdDownload = 0x1411,
    CmdMove = 0x1412,
};
// The host's rights reply: wParam carries its right records (INmClient::GetOrgRights).
inline constexpr unsigned kDocRightsReplyMsg = 0x9026;
inline constexpr const char* kDocNoRightText = "抱歉，你没有权限进行该操作，请联系管理员。";
// Whether a rights reply refuses: no record has an empty id.
bool RightsRefused(const std::vector<std::pair<std::string, std::string>>& rights);

// The command of a "more" menu item, 0 for other names.
unsigned MoreMenuCommandOf(const std::string& itemName);
// The "more" menu skin of a row's category: cloud rows their own, organisation rows none (null).
const char* MoreMenuSkinFor(int category);

// The sort command of a sort menu item, 0 for other names.
unsigned OrderMenuCommandOf(const std::string& itemName);
// The arrow images of the sort menu's "orderbytime" and "orderbysize" items for a page's order
// (0 time newest first, 1 time oldest first, 2 size largest first, 3 smallest first): the active
// key shows the arrow of what choosing it again does, the other none.
struct OrderMenuIcons {
    std::string time, size;
};
OrderMenuIcons OrderMenuIconsFor(int order);

}  // namespace FolvaneWndLogic

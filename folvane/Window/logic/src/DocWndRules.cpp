/*
 * Answers the window's questions about names, numbers and texts from fixed tables and small pure
 * functions. Item names and categories are translated in both directions from one table per
 * chooser, so the directions cannot disagree. File-type decisions go through LowerExtension, which
 * the icon lookup and the document and image tests share, and the type filter builds on those
 * tests. Lookups that find nothing report it by false, 0, an empty text or a fallback entry.
 */
#include "folvane/windowlogic/DocWndRules.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>

namespace FolvaneWndLogic {

namespace {

struct CategoryItemRow {
    const char* name;
    FileCategoryID category;
    int toolPage;
    int filePage;
};

// Read by CategoryOfItem and CategoryItemName alike, so a new category needs just one row here.
// Names and categories must each be unique, since the first match wins.
const CategoryItemRow kDocCategoryItems[] = {
    {"receivedFile", CategoryReceived, 0, 1},
    {"sentFile", CategorySent, 0, 2},
    {"cloudDocFile", CategoryCloudDoc, 1, 3},
    {"cloudImageFile", CategoryCloudImage, 1, 4},
    {"cloudImportantFile", CategoryCloudImportant, 1, 5},
    {"cloudOtherFile", CategoryCloudOther, 1, 6},
    {"orgDocFile", CategoryOrgDoc, 2, -1},
    {"orgOfficeFile", CategoryOrgOffice, 2, -1},
    {"orgOtherFile", CategoryOrgOther, 2, -1},
};

// Keys are lower case with the dot, as LowerExtension returns them; an upper-case key would not be
// found. The ".default" entry must stay, because FindFileIcon reads it with at(), which throws
// when the key is missing.
const std::map<std::string, const char*>& DocFileIconTable() {
    static const std::map<std::string, const char*> table = {
        {".default", "Folvane/unknown.png"}, {".txt", "Folvane/TXT.png"},   {".log", "Folvane/TXT.png"},
        {".jpg", "Folvane/image.png"},       {".png", "Folvane/image.png"}, {".bmp", "Folvane/image.png"},
        {".jpeg", "Folvane/image.png"},      {".mp3", "Folvane/video.png"}, {".mp4", "Folvane/video.png"},
        {".doc", "Folvane/word.png"},        {".docx", "Folvane/word.png"}, {".xls", "Folvane/excel.png"},
        {".xlsx", "Folvane/excel.png"},      {".ppt", "Folvane/ppt.png"},   {".pptx", "Folvane/ppt.png"},
        {".pdf", "Folvane/PDF.png"},         {".zip", "Folvane/ZIP.png"},   {".7z", "Folvane/ZIP.png"},
        {".rar", "Folvane/RAR.png"},
    };
    return table;
}

// The list must be lower case with the dot. A name without an extension matches no list.
bool ExtensionIn(const std::string& name, std::initializer_list<const char*> list) {
    const std::string ext = LowerExtension(name);
    return !ext.empty() && std::any_of(list.begin(), list.end(), [&](const char* e) { return ext == e; });
}

}  // namespace

int ToolPanelFor(int mode, int page) { return mode != ModeNormal ? 3 : page; }
bool ShowsSendButton(int mode) { return mode == ModeForward; }
bool ShowsSelectButton(int mode) { return mode == ModeShare || mode == ModeGetFile; }
bool ShowsOperations(int mode) { return mode == ModeNormal; }

// The key stays unambiguous because categories are single digits: category 7 with organisation
// "12" gives "712", and the first character is the category.
std::string PageKey(int category, const std::string& orgId) { return std::to_string(category) + orgId; }

// When the name is unknown, choice is left as the caller passed it.
bool CategoryOfItem(const std::string& itemName, CategoryChoice& choice) {
    for (const auto& row : kDocCategoryItems) {
        if (itemName == row.name) {
            choice = {row.category, row.toolPage, row.filePage};
            return true;
        }
    }
    return false;
}

std::string CategoryItemName(int category) {
    for (const auto& row : kDocCategoryItems)
        if (row.category == category)
            return row.name;
    return {};
}

// The unit is chosen before rounding: 1536 gives "1.50K", and 1048575, one byte short of the next
// unit, gives "1024.00K".
std::string FormatSize(uint64_t size) {
    char text[64];
    if (size < 1024)
        std::snprintf(text, sizeof text, "%lluB", static_cast<unsigned long long>(size));
    else if (size < 1048576)
        std::snprintf(text, sizeof text, "%.2fK", static_cast<double>(size) / 1024.0);
    else if (size < (1ULL << 30))
        std::snprintf(text, sizeof text, "%.2fM", static_cast<double>(size) / 1048576.0);
    else
        std::snprintf(text, sizeof text, "%.2fG",
                      static_cast<double>(size) / static_cast<double>(1ULL << 30));
    return text;
}

std::string LowerExtension(const std::string& name) {
    // Both separators are cut first so that a dot in a folder name does not count: "v1.2/readme"
    // has no extension, while "v1.2/a.tar.GZ" gives ".gz".
    const size_t slash = name.find_last_of("/\\");
    const std::string last = slash == std::string::npos ? name : name.substr(slash + 1);
    const size_t dot = last.rfind('.');
    if (dot == std::string::npos)
        return {};
    std::string ext = last.substr(dot);
    // Only A to Z are changed, independent of the locale, so the bytes of UTF-8 names pass through
    // untouched.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return ext;
}

const char* FindFileIcon(const std::string& name) {
    const auto& table = DocFileIconTable();
    auto it = table.find(LowerExtension(name));
    return it != table.end() ? it->second : table.at(".default");
}

bool IsDocumentName(const std::string& name) {
    return ExtensionIn(name, {".txt", ".log", ".doc", ".docx", ".xls", ".xlsx", ".ppt", ".pptx", ".pdf"});
}

bool IsImageName(const std::string& name) { return ExtensionIn(name, {".jpg", ".png", ".bmp", ".jpeg"}); }

bool TypeFilterKeeps(int selection, const std::string& name) {
    switch (selection) {
    case 1: return IsDocumentName(name);
    case 2: return IsImageName(name);
    // Defined as what the other two leave over, so archives, audio, video and names without an
    // extension land here.
    case 3: return !IsDocumentName(name) && !IsImageName(name);
    default: return true;
    }
}

bool TypeFilterChanges(int from, int to) {
    // Must match the default case of TypeFilterKeeps. Going from -1 to 0 changes nothing, as both
    // keep all files; going from 0 to 1 or from 1 to 2 does.
    const auto keepsAll = [](int selection) { return selection < 1 || selection > 3; };
    return from != to && !(keepsAll(from) && keepsAll(to));
}

std::string SourceLabel(const CFileDetail& file, const std::string& displayName) {
    const FileSourceType source = file.GetSourceType();
    if (file.IsReceivedFile()) {
        const char* prefix = source == SourceMail      ? "来自：邮件-"
                             : source == SourceMoments ? "来自：文化墙-"
                                                       : "来自：消息-";
        return prefix + displayName;
    }
    if (file.IsSentFile()) {
        // Comes before the name is looked at, so a display name passed for such a row is dropped.
        if (source == SourceMoments)
            return "分享：文化墙";
        const char* prefix = source == SourceMail ? "发给：邮件-" : "发给：消息-";
        return prefix + (displayName.empty() ? std::string("Veltis用户") : displayName);
    }
    return {};
}

namespace {

// Serves both directions between item and folder; the order of the rows does not matter as long as
// names and folders stay unique.
const std::pair<const char*, int> kSaveAsItems[] = {
    {"ComboDoc", CategoryCloudDoc},
    {"ComboImage", CategoryCloudImage},
    {"ComboImportant", CategoryCloudImportant},
    {"ComboOther", CategoryCloudOther},
};

}  // namespace

std::string SaveAsItemOfCategory(int category) {
    for (const auto& [name, id] : kSaveAsItems)
        if (id == category)
            return name;
    return std::string();
}

bool SaveAsCategoryOfItem(const std::string& itemName, int& category) {
    for (const auto& [name, id] : kSaveAsItems)
        if (itemName == name) {
            category = id;
            return true;
        }
    return false;
}

std::string SaveAsFilesText(size_t count) {
    if (count == 1)
        return "1个文件";
    return "等" + std::to_string(count) + "个文件";
}

std::string OpenFailureText(OpenFailure why) {
    switch (why) {
    case OpenFailure::OpenerMissing:
        return "打开本地文件失败：没有找到打开文件的程序，请安装 xdg-utils 后再试";
    case OpenFailure::OpenerDenied: return "打开本地文件失败：没有权限运行打开文件的程序";
    // Leaves the switch for the general text below, which also covers a value outside the
    // enumeration.
    case OpenFailure::Other: break;
    }
    return "打开本地文件失败：请确认电脑上有可以打开此类文件的程序";
}

std::string SaveProposal(bool hasCopy, const std::string& receiveFolder, const std::string& home,
                         const std::string& name) {
    // An unknown home folder gives the bare name for a file with a copy; the receive folder is not
    // tried instead, since that copy may lie there.
    const std::string& folder = hasCopy ? home : receiveFolder;
    return folder.empty() ? name : (std::filesystem::path(folder) / name).string();
}

bool MoveChangesFolder(int chosen, int current) { return chosen != current; }

// Zero can stand for "no command" because the command numbers start above it.
unsigned MoreMenuCommandOf(const std::string& itemName) {
    static const std::pair<const char*, unsigned> kMoreMenuItems[] = {
        {"uploadToCloud", CmdUploadToCloud},
        {"shareToWorkshop", CmdShareToWorkshop},
        {"transmitTo", CmdTransmitTo},
        {"openDirectory", CmdOpenDirectory},
        {"delete", CmdDelete},
        {"download", CmdDownload},
        {"move", CmdMove},
    };
    for (const auto& [name, command] : kMoreMenuItems)
        if (itemName == name)
            return command;
    return 0;
}

const char* MoreMenuSkinFor(int category) {
    // The range tests rely on the cloud categories, and likewise the organisation ones, being
    // numbered without gaps.
    if (category >= CategoryCloudDoc && category <= CategoryCloudOther)
        return "skin\\MoreMenu_Cloud.xml";
    if (category >= CategoryOrgDoc && category <= CategoryOrgOther)
        return nullptr;
    // Received and sent rows end here, as does any number outside the two ranges.
    return "skin\\MoreMenu_Received.xml";
}

unsigned OrderMenuCommandOf(const std::string& itemName) {
    if (itemName == "orderbytime")
        return CmdOrderByTime;
    if (itemName == "orderbysize")
        return CmdOrderBySize;
    return 0;
}

OrderMenuIcons OrderMenuIconsFor(int order) {
    // The numbers must stay equal to those of DocSortOrder. An unknown order is treated like 0,
    // time newest first.
    const bool bySize = order == 2 || order == 3;
    const bool ascending = order == 1 || order == 3;
    const std::string arrow = ascending ? "file='Folvane/order_down.png' source='0,0,8,10' dest='8,7,16,17'"
                                        : "file='Folvane/order_up.png' source='0,0,8,10' dest='8,7,16,17'";
    // Just one of the two texts is filled. Order 3 gives size the order_down arrow and leaves time
    // empty; order 0 gives time the order_up arrow.
    OrderMenuIcons icons;
    (bySize ? icons.size : icons.time) = arrow;
    return icons;
}

bool RightsRefused(const std::vector<std::pair<std::string, std::string>>& rights) {
    // One record with an empty id is enough for the reply not to refuse, whatever the others hold.
    // A reply with no records at all refuses, as none_of is true for an empty range.
    return std::none_of(rights.begin(), rights.end(), [](const auto& right) { return right.first.empty(); });
}

}  // namespace FolvaneWndLogic

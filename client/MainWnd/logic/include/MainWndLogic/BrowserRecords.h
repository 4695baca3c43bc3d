// Records the browser windows hand to the contact selector and the moments window.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "win/WinDef.h"

// Contact kind -> name or JID, in order.
using stSelection = std::multimap<int, std::string>;

struct stSelectUserParam {
    HWND parent = nullptr;
    std::string title = "请选择联系人";
    int minPeople = 1;
    int maxPeople = 1;  // negative: no limit
    void* list = nullptr;
    int optionBits = 15;
    std::string groupNameLabel = "群组名称";
    std::string meetingTitle = "视频会议";
    int meetingTitleSwitch = 1;
    std::vector<std::string> filterNames;
    std::shared_ptr<stSelection> selection;  // preselected, then the user's choice
    std::shared_ptr<void> second;
    std::shared_ptr<void> third;
    int chosen = 0;
    std::string text;
};

struct stShareInfo {
    std::string title, abstract, iconUrl, url, fromUrl, from, extra;
};

// "Dialog.getSelectUser" + one separator + JSON: the selector's options for a page (none when the
// request is another one).
bool ParseSelectUserRequest(const std::string& request, stSelectUserParam* param);
// The answer for the page: [{"type": kind, "name": name}, ...] in map order.
std::string SelectionToJson(const stSelection& selection);

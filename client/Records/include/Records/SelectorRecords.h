// What the contact selector is asked and hands back, and a page shared to another window.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

// Contact kind -> name or JID, in order.
using stSelection = std::multimap<int, std::string>;

// The contact selector's options.
struct stSelectUserParam {
    std::string title = "请选择联系人";
    int minPeople = 1;
    int maxPeople = 1;  // negative: no limit
    void* list = nullptr;
    int optionBits = 15;
    std::string groupNameLabel = "群组名称";
    std::string meetingTitle = "视频会议";
    int meetingTitleSwitch = 1;
    std::vector<std::string> filterNames;
    std::shared_ptr<stSelection> selection;  // preselected
    std::shared_ptr<void> second;
    std::shared_ptr<void> third;
    int chosen = 0;
    std::string text;
};

struct stShareInfo {
    std::string title, abstract, iconUrl, url, fromUrl, from, extra;
};

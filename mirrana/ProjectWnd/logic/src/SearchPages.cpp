/*
 * Turns search answers, typed text and connection event codes into plain values for the windows to
 * show, without touching a window. The list of boxes is the only state kept; the checks and page
 * choices depend on their arguments alone.
 */
#include "ProjectWndLogic/SearchPages.h"

#include <cstdio>

// Replaces the whole item, so port and name follow the latest answer. Items are never reordered or
// removed singly, so an index holds until Clear.
size_t FoundBoxList::Upsert(const FoundBoxItem& box, bool* added) {
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].address == box.address) {
            m_items[i] = box;
            if (added)
                *added = false;
            return i;
        }
    }
    m_items.push_back(box);
    if (added)
        *added = true;
    return m_items.size() - 1;
}

std::string BoxNameOf(const std::string& dispName, const std::string& boxId) {
    return dispName.empty() ? boxId : dispName;
}

bool IsEmptyEntry(const std::string& text, const std::string& hint) { return text.empty() || text == hint; }

std::optional<std::string> BoxAddressProblem(const std::string& text,
                                             const std::function<bool(const std::string&)>& isValidIPv4) {
    // Tested before the validator, so a hint still in the field asks for an address instead of
    // being called invalid.
    if (IsEmptyEntry(text, kBoxAddressHint))
        return std::string("请输入盒子的IP地址");
    if (!isValidIPv4(text))
        return std::string("请输入合法的IP地址");
    return std::nullopt;
}

// Looks for emptiness only; a wrong code has its own text under event 4 in ConnectPageFor.
std::optional<std::string> ConnectCodeProblem(const std::string& text) {
    if (IsEmptyEntry(text, kConnectCodeHint))
        return std::string("请输入连接码");
    return std::nullopt;
}

std::string ConnectingDescription(const std::string& boxName) { return boxName + "-正在连接，请稍等..."; }

ConnectPageView ConnectPageFor(int code, const std::string& boxName) {
    ConnectPageView view;
    // Code 8 asks for a code and is no failure: it returns early with both error texts unset.
    if (code == 8) {
        view.title = kConnectingTitle;
        view.page = kConnectPageCode;
        view.otherConnectTip = "其他端正在使用" + boxName + "，请输入连接码继续连接";
        view.codeToHint = true;
        return view;
    }
    view.title = kConnectFailedTitle;
    view.page = kConnectPageFailed;
    view.error = "连接" + boxName + "失败";
    switch (code) {
    case 2: view.errorDescribe = "请以管理员身份运行或尝试更新该应用程序再使用此功能！"; break;
    case 3: view.errorDescribe = "其他端正在连接此盒子"; break;
    case 4: view.errorDescribe = "连接码错误"; break;
    case 15: view.errorDescribe = "输入连接码超时"; break;
    default: view.errorDescribe = "请检查盒子是否开启并连接了网络(" + std::to_string(code) + ")"; break;
    }
    return view;
}

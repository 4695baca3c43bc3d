// The box search and connection windows' decisions: the list of boxes that answered, the checks of
// the typed address and connection code, and what each connection event shows.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

inline constexpr const char* kBoxAddressHint = "没找到？输入盒子IP地址连接";
inline constexpr const char* kConnectCodeHint = "请输入盒子屏幕上显示的连接码";
inline constexpr const char* kConnectingTitle = "正在连接";
inline constexpr const char* kConnectFailedTitle = "连接失败";

// Pages of the search window's "page_switch".
inline constexpr int kSearchPageSearching = 0;
inline constexpr int kSearchPageList = 1;
// Pages of the connection window's "page_switch".
inline constexpr int kConnectPageConnecting = 0;
inline constexpr int kConnectPageFailed = 1;
inline constexpr int kConnectPageCode = 2;

struct FoundBoxItem {
    std::string address;  // the item's name: one item per address
    int port = 0;
    std::string name;  // the box's display name
};

// The boxes in the order they first answered; a later answer from an address updates its item.
class FoundBoxList {
public:
    // The index of the box's item; *added tells whether it is new.
    size_t Upsert(const FoundBoxItem& box, bool* added = nullptr);
    void Clear() { m_items.clear(); }
    const std::vector<FoundBoxItem>& Items() const { return m_items; }

private:
    std::vector<FoundBoxItem> m_items;
};

// The display name, or the box id when it has none.
std::string BoxNameOf(const std::string& dispName, const std::string& boxId);

// A field whose text equals its hint counts as empty.
bool IsEmptyEntry(const std::string& text, const std::string& hint);

// The message for a typed box address, or nothing when it may be connected to.
std::optional<std::string> BoxAddressProblem(const std::string& text,
                                             const std::function<bool(const std::string&)>& isValidIPv4);
// The message for a typed connection code, or nothing when it may be submitted.
std::optional<std::string> ConnectCodeProblem(const std::string& text);

// "<box>-正在连接，请稍等..."
std::string ConnectingDescription(const std::string& boxName);

// What the connection window shows for an event code; a text left empty is not changed.
struct ConnectPageView {
    std::string title;
    int page = kConnectPageFailed;
    std::optional<std::string> error;
    std::optional<std::string> errorDescribe;
    std::optional<std::string> otherConnectTip;
    bool codeToHint = false;  // "connect_code_edt" gets its hint back
};
ConnectPageView ConnectPageFor(int code, const std::string& boxName);

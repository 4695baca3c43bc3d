// The add window's decisions: the mobile number typed (every prefix of a valid number passes while
// typing; a search needs all 11 digits), the lookup and its answer (the card opens by mobile), and
// the address of the live-class search page. UI thread.
#pragma once

#include <functional>
#include <string>

#include "win/WinDef.h"

class IOrgService;
class ClientWindows;

inline constexpr char kMobilePlaceholder[] = "输入手机号码查找";
inline constexpr char kBadMobileTip[] = "请输入正确手机号";
inline constexpr char kNoResultTip[] = "没有查找到相关结果";
inline constexpr char kAddOfflineText[] = "您的Veltis处于离线状态，无法使用该功能，请检查网络后重新登录";
// The live-class search page under the web service's base address.
inline constexpr char kSearchTavloPath[] = "Tavlo/pc/tavlonew/index.html#/searchtavlo";

// Whether the text may begin a mobile number: empty, "1", or 1 followed by 3, 5, 7, 8 or 9 and at
// most nine more digits.
bool IsMobilePrefix(const std::string& text);

// The address page 1 loads: the page's own when one was given and its host is authorised, else the
// default under the web base.
std::string SearchPageAddress(const std::string& requested,
                              const std::function<bool(const std::string&)>& authorised,
                              const std::string& webBase);

// The page a "veltis.openAddWindow" asks for ("selectedid": 1 the live-class search, else 0).
int AddWindowPage(const std::string& selectedId);

class CAddContactModel {
public:
    // hwnd: the add window, to which the lookup answers.
    CAddContactModel(IOrgService& org, ClientWindows& windows, HWND hwnd)
        : m_org(org), m_windows(windows), m_hwnd(hwnd) {}

    enum class Outcome { Offline, Tip, Sent };
    // The edit's text changed (submit false) or the search was asked for (button, Enter).
    Outcome Search(const std::string& text, bool submit, bool online);
    // The lookup's answer (0xA032): the card by mobile, or the not-found tip.
    void OnAnswer(bool found);
    const std::string& Tip() const { return m_tip; }
    const std::string& PendingNumber() const { return m_number; }

private:
    IOrgService& m_org;
    ClientWindows& m_windows;
    HWND m_hwnd;
    std::string m_tip;
    std::string m_number;  // the number whose answer is awaited
};

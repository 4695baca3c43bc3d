// A phone call to a member through the call-back service: the member looked up, the service asked,
// and what the calling window shows then. Headless; the pages and windows that start calls (the
// organisation and contacts pages, the main window) show the box or open the outgoing-call window
// the plan names. UI thread.
#pragma once

#include <string>

#include "Records/CallRecords.h"
#include "win/WinDef.h"

class IAccountService;
class ICallService;
class IOrgService;

inline constexpr char kCallFailedText[] = "抱歉，拨打电话失败";
inline constexpr char kCallFailedCaption[] = "提示";
inline constexpr char kNoPayingAccountText[] = "你尚未选择默认支出账户，请点击“去设置”按钮设置。";
inline constexpr char kNoPayingAccountCaption[] = "提醒";

struct stCallUpPlan {
    enum class Box {
        None,
        Failed,           // the member is not known: the reminder box
        NoPayingAccount,  // the service refused: the call-warning box
        Offline,          // the reminder box: not connected
        InvalidNumber,    // the reminder box: not a number that can be called
    };
    Box box = Box::None;
    bool openWindow = false;  // the outgoing-call window with call
    stCallingViewInfo call;
};

// userName: the user part of the member's JID (its profile id); hwnd: the window the service's
// answer goes to. Nothing happens for an empty name.
stCallUpPlan PlanCallUp(const std::string& userName, IOrgService& org, IAccountService& account,
                        ICallService& calls, HWND hwnd);

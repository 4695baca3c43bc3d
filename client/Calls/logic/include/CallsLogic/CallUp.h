// A phone call to a member through the call-back service: the member looked up, the service asked,
// and what the calling window shows then: a box, or the outgoing-call window through the window
// factory. The one road of the pages and windows that call a member. UI thread.
#pragma once

#include <functional>
#include <string>

#include "Records/CallRecords.h"
#include "Services/ClientServices.h"
#include "win/WinDef.h"

class IAccountService;
class ICallService;
class IOrgService;

inline constexpr char kCallFailedText[] = "抱歉，拨打电话失败";
inline constexpr char kCallFailedCaption[] = "提示";
inline constexpr char kNoPayingAccountText[] = "你尚未选择默认支出账户，请点击“去设置”按钮设置。";
inline constexpr char kNoPayingAccountCaption[] = "提醒";
inline constexpr char kCallOfflineText[] = "您的Veltis处于离线状态，无法使用该功能，请检查网络后重新登录";
inline constexpr char kCallInvalidNumberText[] = "无效号码";
inline constexpr char kCallPageCaption[] = "提示";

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

// A number to call as it stands, from a phone contact's row (avatar may be empty): the service
// asked with the login name as the caller; a refused call ends in the call-warning box.
stCallUpPlan PlanPlainNumberCall(const std::string& number, const std::string& avatar,
                                 IAccountService& account, ICallService& calls, HWND hwnd);

// The boxes a call shows (owner, text, caption): the reminder box and the call-warning box.
struct stCallBoxes {
    std::function<void(HWND, const std::string&, const std::string&)> reminder;
    std::function<void(HWND, const std::string&, const std::string&)> callWarning;
};
// Shows what the plan says over owner: its box (the offline one over active), or the outgoing-call
// window through the window factory (windows may be null).
void ShowCallUpPlan(const stCallUpPlan& plan, ClientWindows* windows, HWND owner, const stCallBoxes& boxes,
                    HWND active = nullptr);
// Rings the member (the user part of his JID): planned and shown; nothing without the account,
// organisation and call services, or for an empty name.
void CallUp(const std::string& userName, const ClientServices& services, HWND owner,
            const stCallBoxes& boxes);

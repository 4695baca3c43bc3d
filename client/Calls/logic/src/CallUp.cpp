#include "CallsLogic/CallUp.h"

#include "Services/AccountService.h"
#include "Services/CallService.h"
#include "Services/ClientWindows.h"
#include "Services/OrgService.h"

stCallUpPlan PlanCallUp(const std::string& userName, IOrgService& org, IAccountService& account,
                        ICallService& calls, HWND hwnd) {
    stCallUpPlan plan;
    if (userName.empty())
        return plan;
    std::shared_ptr<stMemberSummary> member = org.FindMember(userName);
    if (!member) {
        plan.box = stCallUpPlan::Box::Failed;
        return plan;
    }
    plan.call.avatar = org.MemberAvatarAttr(*member, false);
    plan.call.name = member->name;
    plan.call.calledNumber = member->mobile;
    plan.call.callingNumber = account.LoginUserName();
    if (!calls.CallPhone(hwnd, plan.call.calledNumber)) {
        plan.box = stCallUpPlan::Box::NoPayingAccount;
        return plan;
    }
    plan.openWindow = true;
    return plan;
}

stCallUpPlan PlanPlainNumberCall(const std::string& number, const std::string& avatar,
                                 IAccountService& account, ICallService& calls, HWND hwnd) {
    stCallUpPlan plan;
    plan.call.avatar = avatar;
    plan.call.calledNumber = number;
    plan.call.callingNumber = account.LoginUserName();
    if (!calls.CallPhone(hwnd, number)) {
        plan.box = stCallUpPlan::Box::NoPayingAccount;
        return plan;
    }
    plan.openWindow = true;
    return plan;
}

void ShowCallUpPlan(const stCallUpPlan& plan, ClientWindows* windows, HWND owner, const stCallBoxes& boxes,
                    HWND active) {
    auto show = [](const auto& box, HWND parent, const char* text, const char* caption) {
        if (box)
            box(parent, text, caption);
    };
    switch (plan.box) {
    case stCallUpPlan::Box::Failed: show(boxes.reminder, owner, kCallFailedText, kCallFailedCaption); break;
    case stCallUpPlan::Box::NoPayingAccount:
        show(boxes.callWarning, owner, kNoPayingAccountText, kNoPayingAccountCaption);
        break;
    case stCallUpPlan::Box::Offline:
        show(boxes.reminder, active ? active : owner, kCallOfflineText, kCallPageCaption);
        break;
    case stCallUpPlan::Box::InvalidNumber:
        show(boxes.reminder, owner, kCallInvalidNumberText, kCallPageCaption);
        break;
    case stCallUpPlan::Box::None: break;
    }
    if (plan.openWindow && windows)
        windows->CallMember(owner, plan.call);
}

void CallUp(const std::string& userName, const ClientServices& services, HWND owner,
            const stCallBoxes& boxes) {
    if (userName.empty() || !services.org || !services.account || !services.calls)
        return;
    ShowCallUpPlan(PlanCallUp(userName, *services.org, *services.account, *services.calls, owner),
                   services.windows, owner, boxes);
}

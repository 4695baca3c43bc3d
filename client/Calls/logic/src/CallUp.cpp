#include "CallsLogic/CallUp.h"

#include "Services/AccountService.h"
#include "Services/CallService.h"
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

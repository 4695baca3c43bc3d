// The argument record of a queued organisation request and the typed result posts of CGroupMgr.
#pragma once

#include <memory>
#include <string>

#include "Common/NotifyUI.h"
#include "LogFile/LogLine.h"
#include "Logic/GroupMgr.h"
#include "Logic/CoreContext.h"

struct CGroupMgr::Task {
    HWND hwnd = nullptr;
    std::string a, b, c;
    std::unique_ptr<stModifyInfo> modify;
    std::unique_ptr<stPersImproveInfo> improve;
    std::unique_ptr<stOrgCreatInfo> create;
    std::unique_ptr<stOrgApplyInfo> apply;
};

// The window registered for the IQ id gets the payload; with none every enabled window gets a copy.
// False when the post to the registered window failed (the payload is freed then).
template <UINT Msg>
bool CGroupMgr::Reply(const std::string& iqId, std::unique_ptr<MessagePayloadType<Msg>> payload, LPARAM l,
                      HWND* asked) {
    HWND hwnd = m_core ? m_core->TakeIqRequestor(iqId) : nullptr;
    if (asked)
        *asked = hwnd;
    if (!hwnd) {
        if (auto notify = Notify()) {
            if (payload)
                notify->PostCopiesToEnabledWnds<Msg>(*payload, l);
            else
                notify->PostToEnabledWnds(Msg, 0, l);
        }
        return true;
    }
    if (!IsWindow(hwnd))
        VT_LOG_DEBUG("GlobalNotify: msg:" << Msg << ", IqId:" << iqId << ", CalledWnd:" << hwnd);
    return PostPayloadMessage<Msg>(hwnd, std::move(payload), l) != FALSE;
}

template <UINT Msg>
void CGroupMgr::PostAll(const std::string& text, bool ok) {
    stServiceResult result;
    result.ok = ok;
    result.text = text;
    if (auto notify = Notify())
        notify->PostCopiesToEnabledWnds<Msg>(result);
}

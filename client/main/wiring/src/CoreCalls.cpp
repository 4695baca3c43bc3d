/*
 * Carries calls to the core's media manager and call-record queries to the account module. Either
 * may be absent: the module is there only between sign-in and sign-out, so each method tests its
 * pointer first.
 */
#include "Wiring/CoreCalls.h"

#include "Logic/MediaMgr.h"
#include "Logic/NimbrelPCClient.h"
#include "tallyra/Tallyra.h"

// False also when there is no media manager, so the caller sees a call that did not start.
bool CCoreCalls::CallPhone(HWND hwnd, const std::string& calledNumber) {
    CMediaMgr* media = m_core.Managers().GetMediaMgr();
    return media && media->CallPhone(hwnd, calledNumber, false);
}

void CCoreCalls::CancelCall(HWND hwnd, const std::string& callId) {
    if (CMediaMgr* media = m_core.Managers().GetMediaMgr())
        media->CancelCall(hwnd, callId);
}

void CCoreCalls::QueryCallLog(const std::string& tag) {
    if (m_module)
        m_module->QueryVoiceRecord(m_core.GetLoginUserName(), tag);
}

void CCoreCalls::QueryCallDetails(const std::string& number, const std::string& tag) {
    if (m_module)
        m_module->QueryVoiceRecordDetails(m_core.GetLoginUserName(), number, tag);
}

/*
 * Turns calls from the window into calls on the search and transfer engines, and the engines'
 * callbacks into messages for the target window. Found boxes go out as owned copies; numbered net
 * events are mapped to messages in handleNetRespense, with two exceptions: event 2 has Elevrun
 * write a version and reconnects, and event 16 changes the capture settings. m_box and m_cfg are
 * touched by both sides, so they are read and written under m_mutex only.
 */
#include "mirrana/ReflectManager.h"

#include <memory>
#include <vector>

#include "LogFile/LogLine.h"
#include "carvokit/CarvoSDK.h"
#include "mirrana/ReflectMessages.h"
#include "mirrana/SyncExecuteCommand.h"
#include "win/CommandLine.h"
#include "win/TopWindows.h"

namespace {

std::string Text(const ZString& s) { return std::string(s.GetBuffer(), static_cast<size_t>(s.GetLength())); }

// Groups of digits joined by single dots: the only version text that reaches Elevrun.
bool IsVersionText(const std::string& text) {
    // Refusing a dot at the end is also what keeps text[i + 1] below inside the text: a dot always
    // has a character after it. "5.1.3" passes, while "5..1", "5.1." and "" do not.
    if (text.empty() || text.size() > 64 || text.front() == '.' || text.back() == '.')
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' ? text[i + 1] == '.' : (c < '0' || c > '9'))
            return false;
    }
    return true;
}

}  // namespace

ReflectSettings& CReflectManager::InstanceSettings() {
    // The empty datagram goes where the box protocol's own search goes.
    static ReflectSettings settings{GetModuleDir(), CARVOSDK::GetNetSettings().broadcastAddress};
    return settings;
}

CReflectManager& CReflectManager::GetInstance() {
    // The settings are copied when the manager is built, so a change to InstanceSettings() has to
    // come before the first call.
    static CReflectManager manager(CARVOLINK::GetBoxSearchEngine(), CARVOLINK::GetTransCtrlEngine(),
                                   InstanceSettings());
    return manager;
}

CReflectManager::CReflectManager(CARVOLINK::IBoxSearch* search, CARVOLINK::ITransCtrl* trans,
                                 ReflectSettings settings)
    : m_search(search), m_trans(trans), m_settings(std::move(settings)), m_sender(this) {
    // Registered in the body, when all members exist, because callbacks may come from another
    // thread as soon as an engine knows the manager.
    m_search->AddCallBack(this);
    m_trans->AddCallBack(this);
}

CARVOLINK::BOX_MEETING_INFO CReflectManager::GetCurrentBox() const {
    std::lock_guard lock(m_mutex);
    return m_box;
}

CARVOLINK::SSCFG CReflectManager::GetCaptureCfg() const {
    std::lock_guard lock(m_mutex);
    return m_cfg;
}

void CReflectManager::Search() {
    m_search->Search();
    m_sender.SendTo(m_settings.broadcastAddress, m_settings.broadcastPort, "", 0);
    // Only the first search sets up the notice, and it takes the target window of that moment. A
    // window set later does not receive MSG_REFLECT_SOCKET, so the target belongs in place before
    // the first search.
    if (!m_readNotified) {
        m_readNotified = true;
        m_sender.NotifyReadable(m_target.load(), MSG_REFLECT_SOCKET);
    }
}

void CReflectManager::ConnectBox(const CARVOLINK::BOX_MEETING_INFO& box) {
    {
        // The box is stored before connecting because Reconnect uses the stored one, and the lock
        // is released before the wrapper is called.
        std::lock_guard lock(m_mutex);
        m_box = box;
    }
    m_trans->Connect(box);
}

// Runs on the window thread and, through handleNeedUpdate, on an SDK thread too; it therefore
// connects with a copy taken under the lock.
void CReflectManager::Reconnect() { m_trans->Connect(GetCurrentBox()); }

void CReflectManager::SubmitConnectCode(const std::string& code) { m_trans->CheckConnect(code.c_str()); }

void CReflectManager::Disconnect() { m_trans->Disconnect(); }
void CReflectManager::StartShare() { m_trans->StartShare(); }
void CReflectManager::StopShare() { m_trans->StopShare(); }

// The caller must hold m_mutex. It is not recursive, so a method that already holds it calls this
// one and not ClearShareTargets.
void CReflectManager::ClearShareTargetsLocked() {
    m_cfg.regions.RemoveAll();
    m_cfg.filterWindows.RemoveAll();
    m_cfg.programWindows.RemoveAll();
}

// Changes the stored settings only; the wrapper gets them with the next SetCaptureCfg.
void CReflectManager::ClearShareTargets() {
    std::lock_guard lock(m_mutex);
    ClearShareTargetsLocked();
}

// The settings go to the wrapper under the lock, so the last change made is the last one sent.
void CReflectManager::ApplyPriority(bool speed) {
    std::lock_guard lock(m_mutex);
    m_cfg.kbps = speed ? 600 : 800;
    // With encodeType 1, speed gives 600 kbps and crf 29, picture 800 kbps and crf 24. With any
    // other type crf is 38 for both and only the bit rate differs.
    m_cfg.crf = m_cfg.encodeType == 1 ? (speed ? 29 : 24) : 38;
    m_trans->SetCaptureCfg(m_cfg);
}

void CReflectManager::ShareProgram(uint32_t window) {
    m_sharedProcess.store(TopWindowProcessId(window));
    std::lock_guard lock(m_mutex);
    // The old targets go first, so the settings name this one window and no region or window of an
    // earlier share.
    ClearShareTargetsLocked();
    m_cfg.programWindows.Add(window);
    m_trans->SetCaptureCfg(m_cfg);
}

void CReflectManager::ShareRegion(const CARVOLINK::SSRECT& region) {
    std::lock_guard lock(m_mutex);
    ClearShareTargetsLocked();
    m_cfg.regions.Add(region);
    m_trans->SetCaptureCfg(m_cfg);
}

void CReflectManager::EnumVisibleTopWindows(ZArray<uint32_t>& windows) {
    for (uint32_t w : ListTopWindows())
        windows.Add(w);
}

bool CReflectManager::IsValidIPv4(const std::string& text) {
    // The address pattern "^(1\d{2}|2[0-4]\d|25[0-5]|[1-9]\d|[1-9])\.(1\d{2}|2[0-4]\d|25[0-5]|[1-9]\d|\d)
    // (\.(...)){2}$", read by hand: std::regex costs the build more than the whole module.
    size_t pos = 0;
    for (int part = 0; part < 4; ++part) {
        if (part > 0 && (pos >= text.size() || text[pos++] != '.'))
            return false;
        const size_t begin = pos;
        int value = 0;
        // At most three digits are read, so value cannot pass 999. In "1234.1.1.1" the first part
        // stops at 123, and the next round fails on finding '4' where a dot must be.
        while (pos < text.size() && pos - begin < 3 && text[pos] >= '0' && text[pos] <= '9')
            value = value * 10 + (text[pos++] - '0');
        const size_t digits = pos - begin;
        if (digits == 0 || (digits > 1 && text[begin] == '0') || value > 255 || (part == 0 && value == 0))
            return false;
    }
    return pos == text.size();
}

void CReflectManager::Post(UINT msg, WPARAM wParam) {
    // Read once, so the window tested is the window posted to even if another thread changes the
    // target in between. Without a target the message is dropped.
    HWND target = m_target.load();
    if (target)
        PostMessage(target, msg, wParam, 0);
}

void CReflectManager::OnBoxJoin(const CARVOLINK::BOX_MEETING_INFO& box) {
    HWND target = m_target.load();
    // The message carries its own copy of the record, because the window handles it after this
    // callback has returned.
    if (target)
        PostPayloadMessage<MSG_REFLECT_BOX_JOIN>(target, std::make_unique<CARVOLINK::BOX_MEETING_INFO>(box));
}

void CReflectManager::handleNetRespense(int netCode, const CARVOLINK::ZStringMap& params) {
    VT_LOG_DEBUG("netCode = " << netCode);
    switch (netCode) {
    case 2:
        if (++m_needUpdate > 3) {
            m_needUpdate = 0;
            return;
        }
        // Runs in the SDK's thread, which waits here until Elevrun has ended. The window hears of
        // event 2 only when this fails.
        if (!handleNeedUpdate(params))
            Post(MSG_REFLECT_CONNECT_FAILED, 2);
        return;
    // Five reasons share one message and wParam tells them apart: event 7 arrives with wParam 7.
    case 3:
    case 4:
    case 7:
    case 8:
    case 15: Post(MSG_REFLECT_CONNECT_FAILED, WPARAM(netCode)); return;
    case 5:
    case 11: Post(MSG_REFLECT_SHARE_FAILED, WPARAM(netCode)); return;
    case 9:
        m_needUpdate = 0;
        Post(MSG_REFLECT_CONNECTED, 0);
        return;
    case 10: Post(MSG_REFLECT_SHARE_STARTED, 0); return;
    case 12: Post(MSG_REFLECT_SHARE_STOPPED, 0); return;
    case 13: Post(MSG_REFLECT_BOX_STOPPED, 0); return;
    case 14: Post(MSG_REFLECT_DISCONNECTED, 0); return;
    case 16: handleRestriction(params); return;
    default: Post(MSG_REFLECT_ERROR, WPARAM(netCode)); return;
    }
}

bool CReflectManager::handleNeedUpdate(const CARVOLINK::ZStringMap& params) {
    ZString found;
    params.find(ZString("NewVersion"), found);
    const std::string version = Text(found);
    // A version text from the network reaches Elevrun only when it is one, and as one argument.
    if (!IsVersionText(version)) {
        VT_LOG_ERROR("the box asked for a version that is none (" << version.size() << " bytes)");
        return false;
    }
    const std::string& dir = m_settings.programFolder;
    const std::vector<std::string> args = {"WriteConfigFile", "-file=" + dir + "UpdateInfo.ini",
                                           "-section=VER", "-key=Ver", "-value=" + version};
    // Elevation is asked for only when this user cannot write the file.
    const bool writable = m_settings.updateInfoWritable ? m_settings.updateInfoWritable(dir)
                                                        : IsWritableHere(dir, "UpdateInfo.ini");
    // SyncExecuteCommand leaves this alone when the program does not start, so the log then shows
    // -1.
    DWORD exitCode = DWORD(-1);
    if (SyncExecuteCommand(dir + "elevrun", args, &exitCode, !writable) && exitCode == 0) {
        Reconnect();
        return true;
    }
    VT_LOG_ERROR("SyncExecuteCommand failed " << GetLastError() << ",cmd = " << JoinCommandLine(args)
                                              << ",exit code " << static_cast<int>(exitCode));
    return false;
}

void CReflectManager::handleRestriction(const CARVOLINK::ZStringMap& params) {
    ZString restrict;
    const bool h264Only = params.find(ZString("Restrict"), restrict)&& restrict == ZString("1");
    std::lock_guard lock(m_mutex);
    // Only the exact value "1" selects type 1. A missing or different value selects 0 and so lifts
    // an earlier restriction.
    m_cfg.encodeType = h264Only ? 1 : 0;
    m_trans->SetCaptureCfg(m_cfg);
}

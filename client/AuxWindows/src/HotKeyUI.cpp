#include "AuxWindows/HotKeyUI.h"

#include "Common/ConfigMgr.h"
#include "Common/ProcessValues.h"
#include "win/HotKey.h"

HotKeyUI::HotKeyUI(HWND window, std::string userKey) : m_window(window), m_userKey(std::move(userKey)) {
    std::string stored;
    if (IConfigMgr* config = GetConfigMgr())
        config->ReadString(m_userKey, stored, kScnShotHKSection);
    stHotKey shot = ParseHotKeySetting(stored);
    Register(shot.vk, shot.mask, GetProcessValues().screenShotHotKeyId);
    Register(kReadMsgKey.vk, kReadMsgKey.mask, GetProcessValues().readMsgHotKeyId);
}

HotKeyUI::~HotKeyUI() = default;

bool HotKeyUI::Register(unsigned vk, unsigned mask, WORD id) {
    if (!RegisterHotKey(m_window, id, mask, vk))
        return false;
    m_texts[id] = Format(vk, mask);
    return true;
}

bool HotKeyUI::Unregister(WORD id) { return UnregisterHotKey(m_window, id); }

std::string HotKeyUI::TextOf(WORD id) const {
    auto it = m_texts.find(id);
    return it == m_texts.end() ? std::string("冲突") : it->second;
}

/*
 * Runs the popup in which the user chooses the screenshot hot key and whether the main window is
 * hidden. InitWindow fills the controls from the settings and puts a key filter on the edit's
 * widget. Each key press then goes through that filter to CaptureKey, which registers the
 * combination and stores it. Clicks arrive in Notify, and closing is reported to the owner window.
 */
#include "AuxWindows/ScnShotMenu.h"

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>

#include "Common/ConfigMgr.h"
#include "Common/MsgDefine.h"
#include "Common/ProcessValues.h"
#include "utilix_ui/MessageBox.h"

using namespace DuiLib;

namespace {

// The edit is a hosted line edit: its keys reach the popup through this filter.
class KeyCapture : public QObject {
public:
    explicit KeyCapture(CScnShotMenu* menu) : m_menu(menu) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            Qt::KeyboardModifiers m = k->modifiers();
            // A captured key is swallowed here. A refused one, such as Escape or a modifier alone,
            // goes on to the normal handling.
            if (m_menu->CaptureKey(VirtualKeyOfQtKey(k->key()), m & Qt::ControlModifier, m & Qt::AltModifier,
                                   m & Qt::ShiftModifier))
                return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    CScnShotMenu* m_menu;
};

}  // namespace

CScnShotMenu::CScnShotMenu(HWND owner, HotKeyUI* hotKeys)
    : CNmMenu("VeltisSCNSHOTMENU", "skin\\scnShot_setting.xml", owner), m_hotKeys(hotKeys) {}

CScnShotMenu::~CScnShotMenu() = default;

void CScnShotMenu::InitWindow() {
    // Stays 0, so the option is shown unselected, when there is no config manager or hot-key
    // object to read with.
    int32_t hide = 0;
    if (IConfigMgr* config = GetConfigMgr(); config && m_hotKeys)
        config->ReadInt(m_hotKeys->UserKey(), hide, kHideMainWndSection);
    if (auto* opt = static_cast<COptionUI*>(m_PaintManager.FindControl("HideMainWndOpt")))
        opt->Selected(hide != 0, false);
    if (auto* edit = static_cast<CEditUI*>(m_PaintManager.FindControl("ScnShotHKEdt"))) {
        if (m_hotKeys)
            edit->SetText(m_hotKeys->TextOf(GetProcessValues().screenShotHotKeyId));
        // Typing must not change the text: the edit shows only the combinations that code sets.
        edit->SetReadOnly(true);
        if (QWidget* w = edit->GetWidget()) {
            m_keyFilter = std::make_unique<KeyCapture>(this);
            w->installEventFilter(m_keyFilter.get());
        }
    }
}

void CScnShotMenu::Notify(TNotifyUI& msg) {
    if (msg.sType == "click" && msg.pSender->GetName() == "HideMainWndBtn") {
        if (auto* opt = static_cast<COptionUI*>(m_PaintManager.FindControl("HideMainWndOpt"))) {
            // The click comes from the button, not the option, so the option is flipped by hand.
            // The state after the flip is stored: a selected option becomes unselected and 0 is
            // written.
            opt->Selected(!opt->IsSelected(), false);
            if (IConfigMgr* config = GetConfigMgr(); config && m_hotKeys)
                config->WriteInt(m_hotKeys->UserKey(), opt->IsSelected() ? 1 : 0, kHideMainWndSection);
        }
        return;
    }
    CNmMenu::Notify(msg);
}

bool CScnShotMenu::CaptureKey(unsigned vk, bool ctrl, bool alt, bool shift) {
    if (!IsCaptureKey(vk) || !m_hotKeys)
        return false;
    stHotKey key{vk, MaskOf(ctrl, alt, shift)};
    WORD id = GetProcessValues().screenShotHotKeyId;
    // The id is the same for the old and the new key, so the old one is released first. It is
    // released even when the new one is then refused.
    m_hotKeys->Unregister(id);
    bool ok = m_hotKeys->Register(key.vk, key.mask, id);
    if (CControlUI* edit = m_PaintManager.FindControl("ScnShotHKEdt"))
        edit->SetText(HotKeyUI::Format(key.vk, key.mask));
    // stored also when taken by another program, so the next start tries it again
    if (IConfigMgr* config = GetConfigMgr())
        config->WriteString(m_hotKeys->UserKey(), FormatHotKeySetting(key), kScnShotHKSection);
    if (!ok)
        NimbrelMessageBox("注册热键冲突", GetActiveWindow(), "提示", 0);
    return true;
}

LRESULT CScnShotMenu::OnClose(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
    // Posted, not sent: the owner handles it when its message loop gets there, not inside this
    // call.
    PostToOwner(MSG_MENU_SCNSHOT_CLOSED, 0, 0);
    return CNmMenu::OnClose(uMsg, wParam, lParam, bHandled);
}

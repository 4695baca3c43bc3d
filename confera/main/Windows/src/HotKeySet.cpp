#include "confera_windows/HotKeySet.h"

#include <QCloseEvent>
#include <QKeyEvent>

#include "confera_shared/MainLog.h"
#include "confera_windows/meetingMainDlg.h"
#include "qtutil/NBIniDatFile.h"
#include "ui_controls/StandardTitleBar.h"
#include "ui_hotKeySetForm.h"
#include "win/HotKey.h"

namespace {

HotKeySet* g_hotKeySet = nullptr;

const QString kHotKeyCfgKey = QStringLiteral("hotKeyCfg");
const QString kHotKeyEnableKey = QStringLiteral("HotKeyEnable");
const QString kHotKeyGroup = QStringLiteral("CFG");

HWND hotKeyWindow() {
    meetingMainDlg* main = meetingMainDlg::instance();
    return main ? main->localHandle() : nullptr;
}

// The virtual key of a key event: from the X key code (Shift+1 still reads '1'), else the keysym.
int hotKeyVirtualKeyOf(const QKeyEvent* event) {
    unsigned vk = event->nativeScanCode() ? VirtualKeyOfKeycode(event->nativeScanCode()) : 0;
    if (!vk && event->nativeVirtualKey())
        vk = VirtualKeyOfKeysym(event->nativeVirtualKey());
    return int(vk);
}

// The modifiers still held once the key of a release event is up.
Qt::KeyboardModifiers hotKeyModifiersAfterRelease(const QKeyEvent* event) {
    Qt::KeyboardModifiers held = event->modifiers();
    switch (event->key()) {
    case Qt::Key_Control: held &= ~Qt::ControlModifier; break;
    case Qt::Key_Shift: held &= ~Qt::ShiftModifier; break;
    case Qt::Key_Alt: held &= ~Qt::AltModifier; break;
    default: break;
    }
    return held & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
}

}  // namespace

HotKeySet* HotKeySet::instance(QWidget* parent) {
    if (!g_hotKeySet)
        g_hotKeySet = new HotKeySet(parent);
    return g_hotKeySet;
}

HotKeySet* HotKeySet::existing() { return g_hotKeySet; }

HotKeySet::HotKeySet(QWidget* parent)
    : QNoNCDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint) {
    initUI();
    connect(m_form->btn_restoreDef, &QPushButton::clicked, this, &HotKeySet::slot_restoreDefault);
    connect(m_form->cb_enable, &QCheckBox::clicked, this, &HotKeySet::slot_enabled);
    setRejectAcceptEnabled(true, false);
}

HotKeySet::~HotKeySet() {
    unRegisterAllHotKeys();
    delete m_formWidget;  // it may sit in the settings dialog
    delete m_form;
    if (g_hotKeySet == this)
        g_hotKeySet = nullptr;
}

void HotKeySet::initUI() {
    auto* bar = new ui_controls::StandardTitleBar(this, ui_controls::TitleBar::CloseButton);
    setTitleBar(bar, true);
    m_form = new Ui_hotKeySetForm;
    m_formWidget = new QWidget(this);
    m_form->setupUi(m_formWidget);
    setClientWidget(m_formWidget, true);
    bar->setTitleText(m_formWidget->windowTitle());
    m_enabled = false;
    for (int id = 0; id < confera::kHotKeyCount; ++id)
        keyEdit(id)->installEventFilter(this);
    for (int id = 0; id < confera::kHotKeyCount; ++id) {
        if (confera::isShownHotKey(id))
            continue;
        keyEdit(id)->hide();
        tipLabel(id)->hide();
    }
    m_form->cb_catchScreen->hide();
    m_form->cb_meetrecord->hide();
    m_form->cb_video->hide();
    restoreDefaultKeys();
    loadConfig();
    refreshKeyTexts();
}

QLineEdit* HotKeySet::keyEdit(int id) const {
    switch (id) {
    case 0: return m_form->key_catchscreen;
    case 1: return m_form->key_screenshare;
    case 2: return m_form->key_meetrecord;
    case 3: return m_form->key_mic;
    case 4: return m_form->key_video;
    default: return nullptr;
    }
}

QLabel* HotKeySet::tipLabel(int id) const {
    switch (id) {
    case 0: return m_form->tip_catchSceen;
    case 1: return m_form->tip_screenshare;
    case 2: return m_form->tip_meetrecord;
    case 3: return m_form->tip_mic;
    case 4: return m_form->tip_video;
    default: return nullptr;
    }
}

int HotKeySet::keyIdOfEdit(QObject* object) const {
    for (int id = 0; id < confera::kHotKeyCount; ++id)
        if (object && object == keyEdit(id))
            return id;
    return confera::kHotKeyCount;
}

QCheckBox* HotKeySet::enableBox() const { return m_form->cb_enable; }

QCheckBox* HotKeySet::remindBox() const { return m_form->cb_nty; }

void HotKeySet::loadConfig() {
    qtutil::NBIniDatFile& cfg = qtutil::NBIniDatFile::instance();
    const QString text = cfg.readString(kHotKeyCfgKey, kHotKeyGroup);
    m_enabled = cfg.readInt(kHotKeyEnableKey, 0, kHotKeyGroup) != 0;
    confera::applyHotKeyConfig(text, m_table);
}

void HotKeySet::saveConfig() {
    qtutil::NBIniDatFile& cfg = qtutil::NBIniDatFile::instance();
    cfg.writeString(kHotKeyCfgKey, confera::hotKeyConfigText(m_table), kHotKeyGroup);
    cfg.writeInt(kHotKeyEnableKey, m_enabled ? 1 : 0, kHotKeyGroup);
}

void HotKeySet::restoreDefaultKeys() {
    unRegisterAllHotKeys();
    m_table = confera::defaultHotKeys();
}

void HotKeySet::refreshKeyTexts() {
    m_form->cb_enable->setChecked(m_enabled);
    m_form->groupBox->setEnabled(m_enabled);
    for (const auto& [id, entry] : m_table) {
        tipLabel(id)->clear();
        keyEdit(id)->setText(hotKeyText(entry.modifiers, entry.vk));
    }
}

void HotKeySet::setRowResult(int id, const QString& text, const QString& style) {
    QLabel* tip = tipLabel(id);
    tip->setText(text);
    tip->setStyleSheet(style);
}

bool HotKeySet::registerHotKey(int id, int modifiers, int vk) {
    auto it = m_table.find(id);
    if (it == m_table.end())
        return true;
    unRegisterHotKey(id);
    it->second = confera::HotKeyEntry{modifiers, vk, false};
    saveConfig();
    if (modifiers == 0 || vk == 0) {
        tipLabel(id)->clear();
        keyEdit(id)->clear();
        return true;
    }
    const bool ok = RegisterHotKey(hotKeyWindow(), id, UINT(modifiers), UINT(vk));
    if (ok) {
        confera::mainLogDebug("registerHotKey:%d succ, fsModifiers=%d, vk=%d", id, modifiers, vk);
        it->second.registered = true;
        setRowResult(id, tr("Register Success!"), QStringLiteral("color:green;"));
    } else {
        confera::mainLogWarn("registerHotKey:%d fail, fsModifiers=%d, vk=%d", id, modifiers, vk);
        setRowResult(id, tr("Register Fail!"), QStringLiteral("color:red;"));
    }
    keyEdit(id)->setText(hotKeyText(modifiers, vk));
    return ok;
}

void HotKeySet::unRegisterHotKey(int id) {
    auto it = m_table.find(id);
    if (it == m_table.end() || !it->second.registered)
        return;
    confera::mainLogDebug("unRegisterHotKey:%d", id);
    UnregisterHotKey(hotKeyWindow(), id);
    it->second.registered = false;
}

void HotKeySet::unRegisterAllHotKeys() {
    for (const auto& [id, entry] : m_table)
        if (entry.registered)
            unRegisterHotKey(id);
}

bool HotKeySet::registerAllHotKeys() {
    if (!m_enabled)
        return true;
    unRegisterAllHotKeys();
    bool failed = false;
    for (const auto& [id, entry] : m_table) {
        if (!confera::isShownHotKey(id))
            continue;
        const confera::HotKeyEntry keys = entry;
        if (!registerHotKey(id, keys.modifiers, keys.vk))
            failed = true;
    }
    return !failed || !m_form->cb_nty->isChecked();
}

void HotKeySet::slot_enabled(bool on) {
    m_enabled = on;
    m_form->groupBox->setEnabled(on);
    if (on) {
        registerAllHotKeys();
    } else {
        refreshKeyTexts();
        unRegisterAllHotKeys();
        saveConfig();
    }
}

void HotKeySet::slot_restoreDefault() {
    restoreDefaultKeys();
    refreshKeyTexts();
    registerAllHotKeys();
}

bool HotKeySet::eventFilter(QObject* watched, QEvent* event) {
    const int id = keyIdOfEdit(watched);
    if (id >= confera::kHotKeyCount)
        return QNoNCDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: return handleKeyEvent(id, static_cast<QKeyEvent*>(event));
    case QEvent::FocusOut: {
        const confera::HotKeyEntry entry = m_table[id];
        registerHotKey(id, entry.modifiers, entry.vk);
        break;
    }
    default: break;
    }
    return QNoNCDialog::eventFilter(watched, event);
}

bool HotKeySet::handleKeyEvent(int id, QKeyEvent* event) {
    confera::HotKeyEntry& entry = m_table[id];
    if (event->type() == QEvent::KeyPress) {
        if (entry.registered)
            unRegisterHotKey(id);
        tipLabel(id)->clear();
        entry.modifiers = winModifiers(event->modifiers());
        const int vk = hotKeyVirtualKeyOf(event);
        entry.vk = isValidKey(vk) ? vk : 0;
        keyEdit(id)->setText(hotKeyText(entry.modifiers, entry.vk));
        return true;
    }
    if (hotKeyModifiersAfterRelease(event) == Qt::NoModifier) {
        const confera::HotKeyEntry keys = entry;
        registerHotKey(id, keys.modifiers, keys.vk);
    }
    return true;
}

void HotKeySet::closeEvent(QCloseEvent* event) {
    event->ignore();
    hide();
}

// The meeting's global hot keys: the table of ids 0 to 4 (only 1, the screen share, and 3, the
// microphone, are shown and registered), stored in CFG/hotKeyCfg and CFG/HotKeyEnable (off in a
// fresh file), registered for the meeting main dialog's window handle, and the editing form that
// the settings dialog shows as its hot-key page. A pressed key arrives at the main dialog as
// WM_HOTKEY. One per process, never shown on its own. GUI thread only.
#pragma once

#include <QPointer>

#include "confera_logic/HotKeyRules.h"
#include "ui_controls/QNoNCDialog.h"

class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class Ui_hotKeySetForm;

class HotKeySet : public ui_controls::QNoNCDialog {
    Q_OBJECT
public:
    // The one object, made with parent on first use.
    static HotKeySet* instance(QWidget* parent = nullptr);
    // The object when it exists, without making it.
    static HotKeySet* existing();
    ~HotKeySet() override;

    // The form, placed by the settings dialog in its hot-key page (it gives it back when it ends).
    QWidget* formWidget() const { return m_formWidget; }

    // Registers ids 1 and 3 when hot keys are enabled. False when one failed and the user asked to
    // be reminded ("cb_nty").
    bool registerAllHotKeys();
    // Stores the entry and registers it when it has modifiers and a key; the row shows the result.
    bool registerHotKey(int id, int modifiers, int vk);
    void unRegisterHotKey(int id);
    void unRegisterAllHotKeys();
    void restoreDefaultKeys();
    void loadConfig();
    void saveConfig();
    void refreshKeyTexts();

    static QString keyName(int vk) { return confera::hotKeyName(vk); }
    static QString hotKeyText(int modifiers, int vk) { return confera::hotKeyText(modifiers, vk); }
    static bool isValidKey(int vk) { return confera::isValidHotKey(vk); }
    static int winModifiers(Qt::KeyboardModifiers modifiers) { return confera::winModifiersOf(modifiers); }

    QLineEdit* keyEdit(int id) const;
    QLabel* tipLabel(int id) const;
    // 0 to 4 for a key edit, 5 for any other object.
    int keyIdOfEdit(QObject* object) const;

    bool isEnabledHotKeys() const { return m_enabled; }
    const confera::HotKeyTable& table() const { return m_table; }
    QCheckBox* enableBox() const;
    QCheckBox* remindBox() const;

public slots:
    void slot_restoreDefault();
    void slot_enabled(bool on);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    explicit HotKeySet(QWidget* parent);
    void initUI();
    bool handleKeyEvent(int id, QKeyEvent* event);
    void setRowResult(int id, const QString& text, const QString& style);

    Ui_hotKeySetForm* m_form = nullptr;
    QPointer<QWidget> m_formWidget;
    bool m_enabled = false;
    confera::HotKeyTable m_table;
};

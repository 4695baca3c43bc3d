// A request for one help tip, passed by reference through PopupInfoMgr::s_updatePopInfo: the
// widget that owns the type claims it (handled) and names its owner window and anchor.
#pragma once

#include <QMetaType>
#include <QRect>
#include <QString>

#include "ui_controls/HelpInfoType.h"

class QWidget;

namespace UICTL_HIDDEN ui_controls {

class PopupInfoDat {
public:
    PopupInfoDat(QWidget* owner = nullptr, HelpInfoTypeDef type = kHelpTypeNone, bool handled = false)
        : m_type(type), m_owner(owner), m_handled(handled) {}

    void setOwner(QWidget* owner) { m_owner = owner; }
    void setHandled(bool handled) { m_handled = handled; }
    void setShowSecs(int seconds) { m_showSecs = seconds; }
    void setAnchor(QWidget* anchor, bool required, const QRect& rect = QRect()) {
        m_anchor = anchor;
        m_anchorRequired = required;
        m_anchorRect = rect;
    }
    void setText(const QString& text) { m_text = text; }
    void setUserData(void* data) { m_userData = data; }
    void setNextCount(int count) { m_nextCount = count; }
    HelpInfoTypeDef type() const { return m_type; }

    HelpInfoTypeDef m_type;
    QWidget* m_owner;
    // How many further automatic tips wait behind this one.
    int m_nextCount = 0;
    // How long the bubble stays; 0 or less: until it is closed.
    int m_showSecs = 15;
    bool m_handled;
    QWidget* m_anchor = nullptr;
    // Relative to the anchor, or global without one; empty: the whole anchor.
    QRect m_anchorRect;
    bool m_anchorRequired = false;
    // Empty: the type's standard text.
    QString m_text;
    void* m_userData = nullptr;
};

}  // namespace ui_controls

Q_DECLARE_METATYPE(ui_controls::PopupInfoDat)

// The help-tip controller as the meeting windows see it. They connect a slot to s_updatePopInfo
// and answer for the types they own, ask for tips (makeAPopInfo), and report with usrOperated that
// the user did what a tip would have suggested. GUI thread only; s_updatePopInfo is emitted
// synchronously, so every answer is in the request when the emit returns.
#pragma once

#include <QObject>
#include <QString>

#include "ui_controls/PopupInfoDat.h"

namespace UICTL_HIDDEN ui_controls {

class PopupInfoMgr : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void s_updatePopInfo(ui_controls::PopupInfoDat& request);

public slots:
    virtual void init() = 0;
    virtual void setDisabled(bool disabled) = 0;
    virtual void makeAPopInfo(HelpInfoTypeDef type) = 0;
    virtual bool isShowing(HelpInfoTypeDef type) = 0;
    virtual void showTextPopup(QWidget* owner, QWidget* anchor, const QString& text, int seconds) = 0;
    virtual void showPopInfo(ui_controls::PopupInfoDat& request) = 0;
    virtual void usrOperated(HelpInfoTypeDef type) = 0;
    virtual void enableAutoPop() = 0;
};

}  // namespace ui_controls

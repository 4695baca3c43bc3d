// The lucky-draw dialog: which lists take part, the prize, the count-down of the live list; it
// saves the configuration, starts draws, opens the member lists, and shows every draw's result
// on top of the meeting window for five seconds. One per meeting window, made with it (so results
// show for everyone) and only hidden when closed. GUI thread only.
#pragma once

#include <memory>

#include <QPointer>

#include "plenova/CBroadCast.h"
#include "ui_controls/QNoNCDialog.h"

namespace Ui {
class LuckDrawDlg;
}
class QDialog;

class LuckDrawDlg : public ui_controls::QNoNCDialog {
    Q_OBJECT
public:
    explicit LuckDrawDlg(QWidget* parent);
    ~LuckDrawDlg() override;

    Ui::LuckDrawDlg* form() const { return m_ui.get(); }
    Plenova::LuckyDrawCfg currentCfg() const { return m_currentCfg; }
    // The last result pop-up shown (null once it closed).
    QDialog* lastResultPopup() const { return m_lastResult; }

public slots:
    void ss_afterLoginSuccess();
    void ss_setLuckyDrawCfgRsp(PLENOVA_ERR_DEF code);
    void ss_addLuckyDrawMembersRsp(PLENOVA_ERR_DEF code);
    void ss_clearLuckyDrawMembersRsp(PLENOVA_ERR_DEF code);
    void ss_luckyDrawRsp(PLENOVA_ERR_DEF code);
    void ss_luckyDrawCfgChanged(Plenova::LuckyDrawCfg cfg);
    void ss_luckyDrawMembersNumChanged(int local, int live);
    void ss_luckyDrawResult(Plenova::LuckyResult result);
    void slot_btnLocalListMgrClicked();
    void slot_btnLiveListMgrClicked();
    void slot_cbLiveListClicked();
    void slot_btnSaveClicked();
    void slot_btnLuckDrawClicked();

private:
    void applyCfg();
    void tellEngineFailure(const char* text, PLENOVA_ERR_DEF code);

    std::unique_ptr<Ui::LuckDrawDlg> m_ui;
    Plenova::LuckyDrawCfg m_currentCfg;
    int m_localNum = 0;
    int m_liveNum = 0;
    QPointer<QDialog> m_lastResult;
};

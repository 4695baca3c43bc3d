#include "WireLuckyDraw.h"

#include <QPointer>

#include "confera_classroom_windows/LuckDrawDlg.h"
#include "confera_logic/ErrorTexts.h"
#include "confera_services/EngineTexts.h"
#include "confera_services/LuckyDrawOpener.h"
#include "confera_services/UIInterface.h"

namespace confera {

namespace {
QPointer<LuckDrawDlg> g_luckDrawDlg;

QString luckDrawQuestionStateText(int state) { return getQuesStateText(state); }
QString luckDrawErrorText(int code) { return getSDKErrDesc(code); }
}  // namespace

void wireLuckyDraw(QWidget* mainDialog) {
    setEngineTexts(luckDrawErrorText, luckDrawQuestionStateText);
    LuckyDrawOpener::setCreate([](QWidget* parent) {
        if (!g_luckDrawDlg)
            g_luckDrawDlg = new LuckDrawDlg(parent);
    });
    LuckyDrawOpener::setOpen([] {
        if (!g_luckDrawDlg) {
            UIInterface* ui = UIInterface::instance();
            LuckyDrawOpener::create(ui ? ui->mainWidget() : nullptr);
        }
        g_luckDrawDlg->show();
        g_luckDrawDlg->raise();
        g_luckDrawDlg->activateWindow();
    });
    LuckyDrawOpener::create(mainDialog);
}

}  // namespace confera

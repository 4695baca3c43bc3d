#include "WireLuckyDraw.h"

#include <QPointer>

#include "confera_classroom_windows/LuckDrawDlg.h"
#include "confera_services/LuckyDrawOpener.h"
#include "confera_services/UIInterface.h"

namespace confera {

namespace {
QPointer<LuckDrawDlg> g_luckDrawDlg;
}  // namespace

void wireLuckyDraw(QWidget* mainDialog) {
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

// How the plug-in puts its windows together: the main dialog made after the first login, with the
// user area and the disconnected page in its two places, and the hooks between it and the login
// window; the login window starts the local management server after each login and stops it
// at logout.
#include <QIcon>
#include <QLayout>

#include "ModeronApp.h"
#include "moderon_ice/IceMgr.h"
#include "moderon_logic/LoginMgr.h"
#include "moderon_logic/MgrTexts.h"
#include "moderon_windows/LineOffPage.h"
#include "moderon_windows/Login.h"
#include "moderon_windows/LoginTitle.h"
#include "moderon_windows/Moderon.h"
#include "moderon_windows/Setting.h"
#include "moderon_windows/WidgetUserInfo.h"

namespace moderon {

namespace {

QWidget* makeModeronMainDialog() {
    auto* dialog = new Moderon();
    QWidget* userArea = dialog->userInfoArea();
    auto* info = new WidgetUserInfo(userArea);
    userArea->layout()->addWidget(info);
    info->titleBar()->setDialog(dialog);
    dialog->setTitleStrip(info->titleBar());
    info->setUserName(LoginMgr::instance().getNickname());
    info->setUserPic(QIcon(getSkinPicPath(10)));
    info->setUserStatus(1);
    QObject::connect(info, &WidgetUserInfo::s_btnUserPic_clicked, dialog, &Moderon::slot_goWebUsrMgr);
    QObject::connect(info, &WidgetUserInfo::s_LiveOver, dialog, &Moderon::slot_refreshList);
    QObject::connect(info->titleBar(), &LoginTitle::s_setting, dialog, &Moderon::slot_btnMoreClicked);

    QWidget* lineOffArea = dialog->lineOffArea();
    auto* page = new LineOffPage(lineOffArea);
    lineOffArea->layout()->addWidget(page);
    QObject::connect(page, &LineOffPage::s_lineoff, dialog, [dialog, info] {
        info->setUserStatus(0);
        dialog->slot_lineOff();
    });
    QObject::connect(page, &LineOffPage::s_loginSuccess, dialog, [dialog, info] {
        info->setUserStatus(1);
        dialog->slot_loginSuccess();
    });
    return dialog;
}

}  // namespace

void ModeronApp::wireWindows() {
    Moderon::Hooks& hooks = Moderon::hooks();
    hooks.changeUser = [] { Login::instance().logout(); };
    hooks.applyNetSetting = [] { Login::instance().applyNetSetting(); };
    Login::setMainDialogFactory([] { return makeModeronMainDialog(); });
    Login::setServerHooks([] { IceMgr::instance().startServer(); }, [] { IceMgr::instance().stopServer(); });
    Login::setSettingsOpener([](QWidget* parent) {
        Setting setting(parent);
        setting.exec();
    });
}

}  // namespace moderon

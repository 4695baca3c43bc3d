/*
 * Sets up the hot key and about pages of the settings dialog. Each constructor passes the dialog
 * to the base class and then runs its page's initUI and initConnect; the about page writes
 * product, version and contact data into the form it reaches through m_dialog.
 */
#include "confera_windows/SettingPages.h"

#include <QPixmap>

#include "confera_logic/SettingRules.h"
#include "confera_shared/CProductInfo.h"
#include "confera_windows/systemSettingDlg.h"
#include "plenova/CMemberMgr.h"
#include "plenova/Plenova.h"
#include "qtutil/AppFolder.h"
#include "qtutil/IniFile.h"
#include "qtutil/NBIniDatFile.h"
#include "qtutil/NBMTCmdLineAnalyse.h"
#include "qtutil/ScreenHelpers.h"
#include "ui_sysSettingForm.h"

namespace {

int aboutStateSetting() {
    return qtutil::NBIniDatFile::instance().readInt(QStringLiteral("showNBMTStr"), 0, QStringLiteral("CFG"));
}

}  // namespace

tabHotkey::tabHotkey(systemSettingDlg* dialog) : tabBase(dialog) {
    tabHotkey::initUI();
    tabHotkey::initConnect();
}

tabAbout::tabAbout(systemSettingDlg* dialog) : tabBase(dialog) {
    // Inside a constructor an override in a derived class is not reached; the qualified name makes
    // that plain.
    tabAbout::initUI();
    tabAbout::initConnect();
}

void tabAbout::initUI() {
    Ui_sysSettingForm* form = m_dialog->form();
    const confera::CProductInfo& product = confera::CProductInfo::instance();
    form->label_productName->setText(product.productName());
    // The label follows the screen scale: at 1.5 its side is 384.
    const int side = int(256 * qtutil::getScreenScale());
    form->label_logo->setPixmap(product.iconPixmap(256, 256));
    form->label_logo->setFixedSize(side, side);
    form->laber_version->setText(qtutil::getUpdateInfoVer());
    form->label_company->setText(product.companyName());
    CMemberMgr* members = getMemberInstance();
    form->label_phone->setText(members ? members->getMeetInfo(QStringLiteral("hotline")) : QString());
    QString state;
    // With the setting at 0 the text is written empty, and initConnect hides the field by the same
    // test.
    if (aboutStateSetting() > 0)
        state = confera::aboutStateText(qtutil::appDirPath(), qtutil::NBMTCmdLineAnalyse::instance().map());
    form->textState->setPlainText(state);
}

void tabAbout::initConnect() { m_dialog->form()->textState->setVisible(aboutStateSetting() > 0); }

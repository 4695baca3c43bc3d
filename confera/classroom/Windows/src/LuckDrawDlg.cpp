#include "confera_classroom_windows/LuckDrawDlg.h"

#include <QCheckBox>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QTimer>

#include "confera_classroom_logic/LuckDrawRules.h"
#include "confera_classroom_windows/LuckDrawMemberDlg.h"
#include "confera_services/EngineTexts.h"
#include "confera_services/UIInterface.h"
#include "plenova/Plenova.h"
#include "qtutil/ScreenHelpers.h"
#include "ui_LuckDrawDlg.h"
#include "ui_LuckDrawRsltDlg.h"
#include "ui_controls/NBMsgBox.h"
#include "ui_controls/StandardTitleBar.h"
#include "ui_controls/TranslucentBackground.h"

namespace {

// The clock at the right of the count-down edit, drawn rather than shipped as a picture.
QPixmap luckDrawClockPicture(int side) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = side / 12.0;
    p.setPen(QPen(QColor(120, 120, 120), w));
    p.drawEllipse(QRectF(w, w, side - 2 * w, side - 2 * w));
    const QPointF centre(side / 2.0, side / 2.0);
    p.drawLine(centre, QPointF(centre.x(), side * 0.25));
    p.drawLine(centre, QPointF(side * 0.72, centre.y()));
    return pixmap;
}

}  // namespace

LuckDrawDlg::LuckDrawDlg(QWidget* parent)
    : QNoNCDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint),
      m_ui(std::make_unique<Ui::LuckDrawDlg>()) {
    auto* bar = new ui_controls::StandardTitleBar(this, ui_controls::TitleBar::CloseButton);
    setTitleBar(bar, false);
    auto* client = new QWidget(this);
    m_ui->setupUi(client);
    setWindowTitle(client->windowTitle());
    bar->setTitleText(client->windowTitle());
    setClientWidget(client, true);

    const int side = int(18 * qtutil::getScreenScale());
    auto* clockLayout = new QHBoxLayout(m_ui->editCDTime);
    clockLayout->setContentsMargins(0, 0, 4, 0);
    auto* clock = new QLabel(m_ui->editCDTime);
    clock->setPixmap(luckDrawClockPicture(side));
    clockLayout->addStretch();
    clockLayout->addWidget(clock, 0, Qt::AlignRight);

    CBroadCast* bc = getBroadCastInstance();
    connect(getLoginMgrInstance(), &CLoginMgr::s_afterLoginSuccess, this, &LuckDrawDlg::ss_afterLoginSuccess);
    connect(bc, &CBroadCast::s_setLuckyDrawCfgRsp, this, &LuckDrawDlg::ss_setLuckyDrawCfgRsp);
    connect(bc, &CBroadCast::s_addLuckyDrawMembersRsp, this, &LuckDrawDlg::ss_addLuckyDrawMembersRsp);
    connect(bc, &CBroadCast::s_clearLuckyDrawMembersRsp, this, &LuckDrawDlg::ss_clearLuckyDrawMembersRsp);
    connect(bc, &CBroadCast::s_luckyDrawRsp, this, &LuckDrawDlg::ss_luckyDrawRsp);
    connect(bc, &CBroadCast::s_luckyDrawCfgChanged, this, &LuckDrawDlg::ss_luckyDrawCfgChanged);
    connect(bc, &CBroadCast::s_luckyDrawMembersNumChanged, this, &LuckDrawDlg::ss_luckyDrawMembersNumChanged);
    connect(bc, &CBroadCast::s_luckyDrawResult, this, &LuckDrawDlg::ss_luckyDrawResult);
    connect(m_ui->btnLocalListMgr, &QPushButton::clicked, this, &LuckDrawDlg::slot_btnLocalListMgrClicked);
    connect(m_ui->btnLiveListMgr, &QPushButton::clicked, this, &LuckDrawDlg::slot_btnLiveListMgrClicked);
    connect(m_ui->cbLiveList, &QCheckBox::clicked, this, &LuckDrawDlg::slot_cbLiveListClicked);
    connect(m_ui->btnSave, &QPushButton::clicked, this, &LuckDrawDlg::slot_btnSaveClicked);
    connect(m_ui->btnLuckDraw, &QPushButton::clicked, this, &LuckDrawDlg::slot_btnLuckDrawClicked);
}

LuckDrawDlg::~LuckDrawDlg() = default;

void LuckDrawDlg::ss_afterLoginSuccess() {
    getBroadCastInstance()->getLuckyDrawCfg();
    getBroadCastInstance()->getLuckyDrawMembersNum();
}

void LuckDrawDlg::tellEngineFailure(const char* text, PLENOVA_ERR_DEF code) {
    if (code == PLENOVA_OK)
        return;
    ui_controls::NBMsgBox::information(this, tr("Tips"), tr(text).arg(confera::engineErrorText(int(code))));
}

void LuckDrawDlg::ss_setLuckyDrawCfgRsp(PLENOVA_ERR_DEF code) {
    if (code == PLENOVA_OK)
        ui_controls::NBMsgBox::information(this, tr("Tips"), tr("Successed to set luck draw cfg"));
    else
        tellEngineFailure(QT_TR_NOOP("Failed to set luck draw cfg(%1)"), code);
}

void LuckDrawDlg::ss_addLuckyDrawMembersRsp(PLENOVA_ERR_DEF code) {
    tellEngineFailure(QT_TR_NOOP("Failed to add members(%1)"), code);
}

void LuckDrawDlg::ss_clearLuckyDrawMembersRsp(PLENOVA_ERR_DEF code) {
    tellEngineFailure(QT_TR_NOOP("Failed to clear members(%1)"), code);
}

void LuckDrawDlg::ss_luckyDrawRsp(PLENOVA_ERR_DEF code) {
    tellEngineFailure(QT_TR_NOOP("Failed to luck draw(%1)"), code);
}

void LuckDrawDlg::ss_luckyDrawCfgChanged(Plenova::LuckyDrawCfg cfg) {
    m_currentCfg = cfg;
    applyCfg();
}

void LuckDrawDlg::applyCfg() {
    m_ui->cbLocalList->setChecked(m_currentCfg.listFlags & 1);
    m_ui->cbLiveList->setChecked(m_currentCfg.listFlags & 2);
    m_ui->widgetLiveCfg->setVisible(m_ui->cbLiveList->isChecked());
    m_ui->editCDTime->setTime(luckdraw::timeOfDay(m_currentCfg.cdTime));
    m_ui->cbAutoLuckDraw->setChecked(m_currentCfg.autoDraw);
    m_ui->editPrizeCount->setText(QString::number(m_currentCfg.prizeCount));
    m_ui->editPrizeName->setText(QString::fromStdString(m_currentCfg.prizeName));
}

void LuckDrawDlg::ss_luckyDrawMembersNumChanged(int local, int live) {
    m_localNum = local;
    m_liveNum = live;
    m_ui->cbLocalList->setText(tr("Local list(Num:%1)").arg(local));
    m_ui->cbLiveList->setText(tr("Live list(Num:%1)").arg(live));
}

void LuckDrawDlg::ss_luckyDrawResult(Plenova::LuckyResult result) {
    UIInterface* ui = UIInterface::instance();
    QWidget* owner = ui ? ui->mainWidget() : parentWidget();
    auto* popup = new QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    ui_controls::setTranslucentBackground(popup);
    Ui::LuckDrawRsltDlg form;
    form.setupUi(popup);
    form.lbPrizeName->setText(tr("Prize:%1").arg(QString::fromStdString(result.prizeName)));
    form.tableWidget->setRowCount(int(result.winners.size()));
    for (int row = 0; row < int(result.winners.size()); ++row) {
        const auto& winner = result.winners[size_t(row)];
        form.tableWidget->setItem(row, 0, new QTableWidgetItem(QString::fromStdString(winner.name)));
        form.tableWidget->setItem(row, 1, new QTableWidgetItem(QString::fromStdString(winner.number)));
    }
    form.tableWidget->setColumnWidth(0, 200);
    popup->show();
    // A timer of the pop-up's own, so it goes with the pop-up.
    auto* closer = new QTimer(popup);
    closer->setObjectName(QStringLiteral("luckDrawResultCloser"));
    closer->setSingleShot(true);
    connect(closer, &QTimer::timeout, popup, &QDialog::close);
    closer->start(luckdraw::kResultLifetimeMs);
    m_lastResult = popup;
}

void LuckDrawDlg::slot_btnLocalListMgrClicked() {
    auto* dlg = new LuckDrawMemberDlg(this, luckdraw::kListLocal, m_localNum);
    dlg->exec();
}

void LuckDrawDlg::slot_btnLiveListMgrClicked() {
    auto* dlg = new LuckDrawMemberDlg(this, luckdraw::kListLive, m_liveNum);
    dlg->exec();
}

void LuckDrawDlg::slot_cbLiveListClicked() { m_ui->widgetLiveCfg->setVisible(m_ui->cbLiveList->isChecked()); }

void LuckDrawDlg::slot_btnSaveClicked() {
    const auto cfg = luckdraw::cfgFromForm(m_ui->cbLocalList->isChecked(), m_ui->cbLiveList->isChecked(),
                                           m_ui->editCDTime->time(), QDate::currentDate(),
                                           m_ui->cbAutoLuckDraw->isChecked(), m_ui->editPrizeName->text(),
                                           m_ui->editPrizeCount->text());
    getBroadCastInstance()->setLuckyDrawCfg(cfg);
}

void LuckDrawDlg::slot_btnLuckDrawClicked() {
    if (const auto cfg =
            luckdraw::cfgBeforeDraw(m_currentCfg, m_ui->editPrizeName->text(), m_ui->editPrizeCount->text()))
        getBroadCastInstance()->setLuckyDrawCfg(*cfg);
    getBroadCastInstance()->luckyDraw();
}

#include "confera_windows/BandwidthPrompt.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QTimer>

#include "confera_shared/MainLog.h"
#include "plenova/Plenova.h"
#include "qtutil/CustomTextTable.h"
#include "qtutil/ScreenHelpers.h"
#include "ui_controls/NBMsgBox.h"
#include "ui_controls/StandardTitleBar.h"
#include "ui_processLst.h"

namespace {
processDUI* g_openBandwidthPrompt = nullptr;
constexpr int kBridgeAutoCloseMs = 1000;
// The column-0 item keeps its record here.
constexpr int kBandwidthRecordRole = Qt::UserRole;
}  // namespace

void processDection::detectAndPrompt() {
    QList<confera::RunningProgram> running;
    if (!confera::listRunningPrograms(&running))
        return;
    const QList<processinfS> found = confera::findBandwidthPrograms(running);
    if (found.isEmpty())
        return;
    processDUI::instance(found, nullptr)->exec();
}

processinfS processDection::matchProcess(const QString& exeName) {
    return confera::matchBandwidthProgram(exeName);
}

QString processDection::softName(int type) { return confera::bandwidthProgramName(type); }

void processDection::terminateProcesses(const QList<processinfS>& programs) {
    QString failed;
    for (const processinfS& program : programs) {
        if (confera::endBandwidthProgram(program))
            continue;
        confera::mainLogWarn("TerminateProcess process failed!");
        failed += program.displayName + QLatin1Char('\n');
    }
    if (failed.isEmpty())
        return;
    ui_controls::NBMsgBox::information(
        nullptr, QCoreApplication::translate("processDection", "sign"),
        QCoreApplication::translate("processDection",
                                    "Close the following softs failed, please do it by yourself: \n") +
            failed);
}

processDUI::processDUI(const QList<processinfS>& programs, QWidget* parent)
    : ui_controls::QNoNCDialog(
          parent, Qt::FramelessWindowHint | Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowStaysOnTopHint),
      m_ui(new Ui::processLst),
      m_programs(programs) {
    auto* client = new QWidget(this);
    m_ui->setupUi(client);
    auto* bar = new ui_controls::StandardTitleBar(
        this, ui_controls::TitleBar::CloseButton | ui_controls::TitleBar::MinimizeButton);
    bar->setTitleText(client->windowTitle());
    setWindowTitle(client->windowTitle());
    m_ui->push_cancel->setText(tr("Enter the %1").arg(qtutil::getLiveRoleName()));
    setTitleBar(bar, true);
    setClientWidget(client, true);
    setAttribute(Qt::WA_DeleteOnClose);

    const float scale = qtutil::getScreenScale();
    QTableWidget* table = m_ui->tableWidget;
    table->setContentsMargins(2, 0, 2, 0);
    table->setFocusPolicy(Qt::NoFocus);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setContextMenuPolicy(Qt::NoContextMenu);
    table->verticalHeader()->setDefaultSectionSize(int(24 * scale));
    table->setColumnCount(2);
    table->setHorizontalHeaderLabels({tr("software name"), tr("detail information")});
    table->setColumnWidth(0, 200);
    table->setColumnWidth(1, 300);
    table->setRowCount(m_programs.size());
    for (int row = 0; row < m_programs.size(); ++row) {
        const processinfS& program = m_programs.at(row);
        auto* name = new QTableWidgetItem(program.exeName);
        name->setCheckState(Qt::Checked);
        name->setData(kBandwidthRecordRole, QVariant::fromValue(program));
        table->setItem(row, 0, name);
        table->setItem(row, 1, new QTableWidgetItem(program.displayName));
    }
    connect(m_ui->push_ok, &QPushButton::clicked, this, &processDUI::slot_process_exit);
    connect(m_ui->push_cancel, &QPushButton::clicked, this, &QWidget::close);

    CLoginMgr* login = getLoginMgrInstance();
    if (login->isLoginAsMeetingBridge() || login->isLoginAsMonitorBridge())
        QTimer::singleShot(kBridgeAutoCloseMs, this, &processDUI::slot_process_exit);
    setFixedSize(int(496 * scale), int(316 * scale));
    g_openBandwidthPrompt = this;
}

processDUI::~processDUI() {
    if (g_openBandwidthPrompt == this)
        g_openBandwidthPrompt = nullptr;
    delete m_ui;
}

processDUI* processDUI::instance(const QList<processinfS>& programs, QWidget* parent) {
    return g_openBandwidthPrompt ? g_openBandwidthPrompt : new processDUI(programs, parent);
}

processDUI* processDUI::current() { return g_openBandwidthPrompt; }

QTableWidget* processDUI::table() const { return m_ui->tableWidget; }

QPushButton* processDUI::closeSelectedButton() const { return m_ui->push_ok; }

QPushButton* processDUI::enterButton() const { return m_ui->push_cancel; }

void processDUI::slot_process_exit() {
    QList<processinfS> chosen;
    QTableWidget* table = m_ui->tableWidget;
    for (int row = 0; row < table->rowCount(); ++row) {
        QTableWidgetItem* item = table->item(row, 0);
        if (item && item->checkState() == Qt::Checked &&
            item->data(kBandwidthRecordRole).canConvert<processinfS>())
            chosen << item->data(kBandwidthRecordRole).value<processinfS>();
    }
    close();
    processDection::terminateProcesses(chosen);
}

#include "confera_classroom_windows/LuckDrawMemberDlg.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QProgressDialog>
#include <QScrollBar>
#include <QTemporaryFile>
#include <QTimer>

#include "confera_classroom_logic/LuckDrawRules.h"
#include "confera_services/UIInterface.h"
#include "plenova/Plenova.h"
#include "qtutil/AppFolder.h"
#include "qtutil/ScreenHelpers.h"
#include "ui_LuckDrawMemberDlg.h"
#include "ui_controls/NBMsgBox.h"
#include "ui_controls/StandardTitleBar.h"

namespace {

LuckDrawMemberDlg::FileChooser& luckMemberFileChooser() {
    static LuckDrawMemberDlg::FileChooser chooser;
    return chooser;
}

QWidget* luckMemberBoxParent(QWidget* fallback) {
    UIInterface* ui = UIInterface::instance();
    return ui && ui->mainWidget() ? ui->mainWidget() : fallback;
}

const char kLuckMemberDefaultFile[] = "luckdraw.xlsx";

}  // namespace

LuckDrawMemberDlg::LuckDrawMemberDlg(QWidget* parent, int listType, int listSize)
    : QNoNCDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint),
      m_ui(std::make_unique<Ui::LuckDrawMemberDlg>()),
      m_listType(listType),
      m_listSize(listSize) {
    auto* bar = new ui_controls::StandardTitleBar(this, ui_controls::TitleBar::CloseButton);
    setTitleBar(bar, false);
    auto* client = new QWidget(this);
    m_ui->setupUi(client);
    setWindowTitle(client->windowTitle());
    bar->setTitleText(client->windowTitle());
    setClientWidget(client, true);
    setAttribute(Qt::WA_DeleteOnClose);
    const float scale = qtutil::getScreenScale();
    setFixedSize(int(580 * scale), int(430 * scale));

    CBroadCast* bc = getBroadCastInstance();
    connect(bc, &CBroadCast::s_getLuckyDrawMembersRslt, this, &LuckDrawMemberDlg::ss_getLuckyDrawMembersRslt);
    connect(bc, &CBroadCast::s_luckyDrawMembersNumChanged, this,
            &LuckDrawMemberDlg::ss_luckyDrawMembersNumChanged);
    connect(m_ui->btnPageUp, &QPushButton::clicked, this, &LuckDrawMemberDlg::slot_refresh);
    connect(m_ui->btnPageDown, &QPushButton::clicked, this, &LuckDrawMemberDlg::slot_refresh);
    connect(m_ui->btnClearMems, &QPushButton::clicked, this, &LuckDrawMemberDlg::slot_clearClicked);
    connect(m_ui->btnClearLiveMems, &QPushButton::clicked, this, &LuckDrawMemberDlg::slot_clearClicked);
    connect(m_ui->btnUploadMems, &QPushButton::clicked, this, &LuckDrawMemberDlg::slot_uploadClicked);
    connect(m_ui->btnDownloadTmp, &QPushButton::clicked, this, &LuckDrawMemberDlg::slot_downloadTmpClicked);
    connect(m_ui->btnExportMems, &QPushButton::clicked, this, &LuckDrawMemberDlg::slot_exportClicked);

    m_ui->tableWidget->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_ui->tableWidget->verticalHeader()->setVisible(false);
    m_ui->stackedWidget->setCurrentIndex(m_listType == luckdraw::kListLocal ? 0 : 1);
    updateNumLabel();
}

LuckDrawMemberDlg::~LuckDrawMemberDlg() {
    // A worker still running finishes its file on its own and reaches no one.
    closeProgressDlg();
}

void LuckDrawMemberDlg::setFileChooser(FileChooser chooser) { luckMemberFileChooser() = std::move(chooser); }

QString LuckDrawMemberDlg::chooseFile(bool save, const QString& caption, const QString& start) {
    const QString filter = tr("Excel File(*.xlsx)");
    if (luckMemberFileChooser())
        return luckMemberFileChooser()(this, save, caption, start, filter);
    return save ? QFileDialog::getSaveFileName(this, caption, start, filter)
                : QFileDialog::getOpenFileName(this, caption, start, filter);
}

void LuckDrawMemberDlg::showEvent(QShowEvent* event) {
    QNoNCDialog::showEvent(event);
    QTimer::singleShot(10, this, &LuckDrawMemberDlg::slot_refresh);
}

void LuckDrawMemberDlg::updateNumLabel() {
    if (m_listType == luckdraw::kListLocal)
        m_ui->lbLocalNumber->setText(tr("Uploaded: %1").arg(m_listSize));
    else
        m_ui->lbLiveNumber->setText(tr("Joined: %1").arg(m_listSize));
}

void LuckDrawMemberDlg::ss_luckyDrawMembersNumChanged(int local, int live) {
    m_listSize = m_listType == luckdraw::kListLocal ? local : live;
    updateNumLabel();
    QTimer::singleShot(10, this, &LuckDrawMemberDlg::slot_refresh);
}

void LuckDrawMemberDlg::slot_refresh() {
    if (sender() == m_ui->btnPageUp)
        m_curPage = qMax(1, m_curPage - 1);
    else if (sender() == m_ui->btnPageDown)
        ++m_curPage;
    QTableWidget* table = m_ui->tableWidget;
    const int scrollBar =
        table->horizontalScrollBar()->isVisible() ? table->horizontalScrollBar()->height() : 0;
    m_pageSize = luckdraw::pageSizeFor(table->height(), table->horizontalHeader()->height(), scrollBar);
    m_paging.tableAsked();
    getBroadCastInstance()->getLuckyDrawMembers(m_curPage, uint16_t(qMin(m_pageSize, 65535)), m_listType);
}

void LuckDrawMemberDlg::askPage(int page) {
    getBroadCastInstance()->getLuckyDrawMembers(page, luckdraw::kExportPageSize, m_listType);
}

void LuckDrawMemberDlg::ss_getLuckyDrawMembersRslt(Plenova::LuckyDrawMembers members) {
    switch (m_paging.answered()) {
    case luckdraw::Paging::Ignored: return;
    case luckdraw::Paging::ExportPage: {
        const int next = m_paging.exportPageArrived(members);
        if (m_progressDlg)
            m_progressDlg->setLabelText(tr("Exported(%1)").arg(m_paging.exportedCount()));
        if (next) {
            askPage(next);
            return;
        }
        // Every page is here: one worker writes them, in page order, into the file.
        startTrans(m_exportPath, LuckDrawMemExcel::AppendMode, m_paging.members(), QVariant(true));
        return;
    }
    case luckdraw::Paging::TablePage: break;
    }
    m_ui->btnPageUp->setEnabled(luckdraw::pageUpEnabled(m_curPage));
    m_ui->btnPageDown->setEnabled(luckdraw::pageDownEnabled(int(members.size()), m_pageSize));
    QTableWidget* table = m_ui->tableWidget;
    table->setRowCount(int(members.size()));
    for (int row = 0; row < int(members.size()); ++row) {
        const auto& m = members[size_t(row)];
        table->setItem(row, 0, new QTableWidgetItem(QString::fromStdString(m.name)));
        table->setItem(row, 1, new QTableWidgetItem(QString::fromStdString(m.number)));
        table->setRowHeight(row, luckdraw::kRowHeight);
    }
}

void LuckDrawMemberDlg::slot_clearClicked() { getBroadCastInstance()->clearLuckyDrawMembers(m_listType); }

bool LuckDrawMemberDlg::acceptTarget(const QString& file) {
    if (!luckdraw::fileIsInFolder(file, qtutil::getAppDirPath()))
        return true;
    ui_controls::NBMsgBox::information(luckMemberBoxParent(this), tr("Tips"),
                                       tr("Please choose another path."));
    return false;
}

void LuckDrawMemberDlg::slot_downloadTmpClicked() {
    UIInterface* ui = UIInterface::instance();
    const QString start = (ui ? ui->lastSavePath() : QString()) + QLatin1String(kLuckMemberDefaultFile);
    const QString file = chooseFile(true, tr("Download to..."), start);
    if (file.isEmpty() || !acceptTarget(file))
        return;
    if (copyTemplate(file))
        ui_controls::NBMsgBox::information(luckMemberBoxParent(this), tr("Tips"),
                                           tr("Successed to download excel file!"));
    else
        ui_controls::NBMsgBox::critical(luckMemberBoxParent(this), tr("Critical"),
                                        tr("Failed to download excel file!"));
}

bool LuckDrawMemberDlg::copyTemplate(const QString& target) {
    // A copy under a temporary name beside the target replaces it only once it is whole, so a
    // failed copy leaves the user's file as it was.
    QFile source(LuckDrawMemExcel::templateFile());
    if (!source.open(QIODevice::ReadOnly))
        return false;
    const QFileInfo info(target);
    QTemporaryFile temp(info.absolutePath() + QStringLiteral("/.%1.XXXXXX").arg(info.fileName()));
    if (!temp.open())
        return false;
    const QByteArray bytes = source.readAll();
    if (temp.write(bytes) != bytes.size() || !temp.flush())
        return false;
    temp.close();
    temp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                        QFileDevice::ReadOther);
    if (::rename(QFile::encodeName(temp.fileName()).constData(),
                 QFile::encodeName(info.absoluteFilePath()).constData()) != 0)
        return false;
    temp.setAutoRemove(false);
    return QFileInfo(target).isFile();
}

void LuckDrawMemberDlg::slot_uploadClicked() {
    if (m_progressDlg) {
        ui_controls::NBMsgBox::information(luckMemberBoxParent(this), tr("Upload"),
                                           tr("current already has uoloading"));
        return;
    }
    UIInterface* ui = UIInterface::instance();
    const QString file = chooseFile(false, tr("Upload file"), ui ? ui->lastOpenDir() : QString());
    if (file.isEmpty())
        return;
    createProgressDlg(tr("Upload"));
    startTrans(file, LuckDrawMemExcel::ReadMode, {}, QVariant());
}

void LuckDrawMemberDlg::slot_exportClicked() {
    if (m_progressDlg) {
        ui_controls::NBMsgBox::information(luckMemberBoxParent(this), tr("Export"),
                                           tr("current already has exporting"));
        return;
    }
    UIInterface* ui = UIInterface::instance();
    const QString start = (ui ? ui->lastSavePath() : QString()) + QLatin1String(kLuckMemberDefaultFile);
    const QString file = chooseFile(true, tr("Export to..."), start);
    if (file.isEmpty() || !acceptTarget(file))
        return;
    m_exportPath = file;
    // The file is replaced whole when the export has been written, not removed up front.
    createProgressDlg(tr("Exported"));
    m_progressDlg->setLabelText(tr("Exported(%1)").arg(0));
    askPage(m_paging.startExport());
}

void LuckDrawMemberDlg::startTrans(const QString& path, int mode,
                                   const QList<Plenova::LuckyDrawMember>& members, const QVariant& cookie) {
    auto* worker = new LuckDrawMemExcel(path, mode);
    // An export makes the file anew from the template; what was there goes only when it is written.
    worker->setStartFromTemplate(mode == LuckDrawMemExcel::AppendMode);
    connect(worker, &LuckDrawMemExcel::s_progress, this, &LuckDrawMemberDlg::slot_progress);
    connect(worker, &LuckDrawMemExcel::s_success, this, &LuckDrawMemberDlg::slot_success);
    connect(worker, &LuckDrawMemExcel::s_failed, this, &LuckDrawMemberDlg::slot_failed);
    emit worker->s_startTrans(members, cookie);
}

void LuckDrawMemberDlg::createProgressDlg(const QString& title) {
    auto* dlg = new QProgressDialog(tr("Processing..."), QString(), 0, 0, this);
    dlg->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    dlg->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->setModal(false);
    dlg->setCancelButton(nullptr);
    dlg->setWindowTitle(title);
    dlg->show();
    m_progressDlg = dlg;
}

void LuckDrawMemberDlg::closeProgressDlg() {
    if (!m_progressDlg)
        return;
    QProgressDialog* dlg = m_progressDlg;
    m_progressDlg = nullptr;
    dlg->close();
    dlg->deleteLater();
}

void LuckDrawMemberDlg::slot_progress(int, int, QString text, QVariant) {
    if (m_progressDlg)
        m_progressDlg->setLabelText(text);
}

void LuckDrawMemberDlg::slot_success(QList<Plenova::LuckyDrawMember> members, QVariant) {
    auto* worker = qobject_cast<LuckDrawMemExcel*>(sender());
    if (!worker)
        return;
    closeProgressDlg();
    if (worker->type() != LuckDrawMemExcel::ReadMode)
        return;
    if (members.isEmpty()) {
        ui_controls::NBMsgBox::critical(luckMemberBoxParent(this), tr("Critical"),
                                        tr("No data, Please check excel!"));
        return;
    }
    getBroadCastInstance()->addLuckyDrawMembers(Plenova::LuckyDrawMembers(members.begin(), members.end()),
                                                luckdraw::kListLocal);
}

void LuckDrawMemberDlg::slot_failed(QString error, QVariant) {
    auto* worker = qobject_cast<LuckDrawMemExcel*>(sender());
    if (!worker)
        return;
    closeProgressDlg();
    if (worker->type() == LuckDrawMemExcel::ReadMode)
        ui_controls::NBMsgBox::information(luckMemberBoxParent(this), tr("Tips"),
                                           tr("Failed to upload members (%1)").arg(error));
    else
        ui_controls::NBMsgBox::information(luckMemberBoxParent(this), tr("Tips"),
                                           tr("Failed to export members (%1)").arg(error));
}

#include "updater/MainDlg.h"

#include <sys/statvfs.h>

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include "CmdParamDeal.h"
#include "base/Paths.h"
#include "base/Texts.h"
#include "base/TraceManager.h"
#include "updater/UpdaterContext.h"
#include "updater/UpdaterText.h"

namespace launchet {

namespace {

constexpr int kCaptionHeight = 40;
const char kSpinner[4] = {'|', '/', '-', '\\'};

QColor FromRgb(unsigned rgb) { return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }

bool DefaultAsk(QWidget* owner, const QString& caption, const QString& text, bool question) {
    if (question)
        return QMessageBox::warning(owner, caption, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
               QMessageBox::Yes;
    QMessageBox::critical(owner, caption, text, QMessageBox::Ok);
    return true;
}

}  // namespace

unsigned DialogColour(const std::string& colours, const std::string& key) {
    CmdParamDeal table;
    table.Parse(colours, ';', '=');
    std::string value;
    if (!table.GetValue(key, value)) return 0;
    return ParseRgb(value);
}

CMainDlg::CMainDlg(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Dialog) {
    ask_ = DefaultAsk;
    setFixedSize(380, 112);
    setWindowTitle(QString::fromStdString(FormatText(1, GetMeetingNoun())));
    statusLabel_ = new QLabel(this);
    statusLabel_->setGeometry(9, 52, 362, 18);
    bar_ = new QProgressBar(this);
    bar_->setGeometry(22, 76, 336, 20);
    bar_->setRange(0, 100);
    bar_->setValue(0);
    bar_->setTextVisible(false);
    closeButton_ = new QToolButton(this);
    closeButton_->setGeometry(width() - 24, 2, 22, 22);
    closeButton_->setText(QStringLiteral("×"));
    closeButton_->setAutoRaise(true);
    connect(closeButton_, &QToolButton::clicked, this, &QDialog::close);
    status_ = QString::fromStdString(FormatText(19, GetMeetingNoun()));
    RefreshStatus();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
    engine_.SetUi(this);
    QTimer::singleShot(10, this, &CMainDlg::StartEngine);
    spinTimer_ = new QTimer(this);
    connect(spinTimer_, &QTimer::timeout, this, [this] {
        spinner_ = (spinner_ + 1) % 4;
        RefreshStatus();
    });
    spinTimer_->start(300);
    stallTimer_ = new QTimer(this);
    connect(stallTimer_, &QTimer::timeout, this, &CMainDlg::OnStallCheck);
    QTimer::singleShot(0, this, [this] { stallTimer_->start(stallMs_); });
}

CMainDlg::~CMainDlg() = default;

void CMainDlg::StartEngine() {
    std::string folder, name;
    SplitPath(Context().programPath.empty() ? GetModulePath() : Context().programPath, folder, name);
    struct statvfs vfs;
    if (statvfs(folder.c_str(), &vfs) == 0 &&
        static_cast<unsigned long long>(vfs.f_bavail) * vfs.f_frsize < 104857600ull)
        ask_(this, QString::fromStdString(GetText(5)), QString::fromStdString(FormatText(21, GetDrive(folder))), false);
    engine_.Start();
}

void CMainDlg::finished(int code) {
    QMetaObject::invokeMethod(this, [this, code] { OnFinished(code); }, Qt::QueuedConnection);
}

void CMainDlg::progress(int position) {
    QMetaObject::invokeMethod(this, [this, position] {
        lastPosition_ = position;
        bar_->setValue(position);
    }, Qt::QueuedConnection);
}

void CMainDlg::show(int command) {
    QMetaObject::invokeMethod(this, [this, command] { setVisible(command != 0); }, Qt::QueuedConnection);
}

void CMainDlg::status(const std::string& text) {
    QString copy = QString::fromStdString(text);
    QMetaObject::invokeMethod(this, [this, copy] {
        status_ = copy;
        RefreshStatus();
    }, Qt::QueuedConnection);
}

void CMainDlg::serverMessage(const std::string& text) {
    // Written by the engine before it posts finished, read when finished is handled.
    serverMessage_ = QString::fromStdString(text);
}

QString CMainDlg::StatusText() const { return statusLabel_->text(); }
int CMainDlg::Position() const { return bar_->value(); }

void CMainDlg::RefreshStatus() { statusLabel_->setText(status_ + QChar(kSpinner[spinner_])); }

QString CMainDlg::FailureText(int code) const {
    if (code == 0 || code > 14) return {};
    int row = 2;
    switch (code) {
    case 2: row = 9; break;
    case 3: row = 10; break;
    case 4: row = 11; break;
    case 6: row = 12; break;
    case 7:
        if (!serverMessage_.isEmpty()) return serverMessage_;
        row = 13;
        break;
    case 8: row = 14; break;
    case 9: row = 15; break;
    case 10: row = 16; break;
    case 11: row = 17; break;
    case 12: row = 18; break;
    case 13: return QString::fromStdString(FormatText(22, GetMeetingNoun()));
    default: break;
    }
    return QString::fromStdString(GetText(row));
}

void CMainDlg::OnFinished(int code) {
    if (done_) return;
    done_ = true;
    if (code == 0)
        DownInfo("Update successful finished! (exitCode:%d)", code);
    else if (code > 14)
        DownInfo("start a new update to continue! (pid:%d)", code);
    else {
        DownInfo("Update failed! (exitCode:%d)", code);
        ask_(this, QString::fromStdString(GetText(6)), FailureText(code), false);
    }
    DownInfo("Update Process exit(%d)!", code);
    done(code);
}

void CMainDlg::OnStallCheck() {
    if (lastPosition_ == seenPosition_) {
        stallTimer_->stop();
        DownWarn("Update percent not change for a long time! (percent:%d)", lastPosition_);
        done_ = true;
        DownInfo("Update Process exit(%d)!", URC_DOWNLOAD_ERR);
        if (end_) end_(URC_DOWNLOAD_ERR);
        return;
    }
    seenPosition_ = lastPosition_;
}

void CMainDlg::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const std::string& colours = Context().dialogColours;
    QRect r = rect();
    QLinearGradient band(0, 0, 0, kCaptionHeight);
    band.setColorAt(0, FromRgb(DialogColour(colours, "Caption1")));
    band.setColorAt(1, FromRgb(DialogColour(colours, "Caption2")));
    p.fillRect(QRect(0, 0, r.width(), kCaptionHeight), band);
    p.fillRect(QRect(0, kCaptionHeight, r.width(), r.height() - kCaptionHeight), FromRgb(DialogColour(colours, "Client")));
    QIcon icon = windowIcon();
    if (!icon.isNull()) icon.paint(&p, QRect(8, 4, 32, 32));
    p.setPen(Qt::white);
    p.drawText(QRect(44, 12, r.width() - 100, kCaptionHeight - 12), Qt::AlignLeft | Qt::AlignTop, windowTitle());
    QColor border = FromRgb(DialogColour(colours, "Border"));
    p.fillRect(QRect(0, 0, r.width(), 2), border);
    p.fillRect(QRect(0, r.height() - 2, r.width(), 2), border);
    p.fillRect(QRect(0, 0, 2, r.height()), border);
    p.fillRect(QRect(r.width() - 2, 0, 2, r.height()), border);
}

void CMainDlg::keyPressEvent(QKeyEvent* e) {
    // Enter and Escape do not close the window.
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return;
    QDialog::keyPressEvent(e);
}

void CMainDlg::closeEvent(QCloseEvent* e) {
    e->ignore();
    if (done_) return;
    if (!ask_(this, QString::fromStdString(GetText(5)), QString::fromStdString(GetText(7)), true)) return;
    DownInfo("***User close update!");
    done_ = true;
    DownInfo("Update Process exit(%d)!", -1);
    if (end_) end_(-1);
}

void CMainDlg::mousePressEvent(QMouseEvent* e) {
    if (e->pos().y() < kCaptionHeight) dragFrom_ = e->globalPos() - frameGeometry().topLeft();
}

void CMainDlg::mouseMoveEvent(QMouseEvent* e) {
    if ((e->buttons() & Qt::LeftButton) && !dragFrom_.isNull()) move(e->globalPos() - dragFrom_);
}

}  // namespace launchet

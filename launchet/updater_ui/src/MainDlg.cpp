/*
 * Shows a small frameless progress window for an update and carries the run from start to end. The
 * constructor builds the widgets, hands the window to the service as its UI and lets the event
 * loop call StartEngine shortly after. The service reports back through finished, progress, show
 * and status, which post their work to the window's thread; serverMessage stores its text
 * directly. A run ends through OnFinished, through OnStallCheck when the percentage stands still,
 * or through closeEvent when the user confirms. These paths share done_, which makes later finish
 * and close requests do nothing.
 */
#include "updater_ui/MainDlg.h"

#include <sys/statvfs.h>

#include <cstdio>

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include "updater_ui/UpdaterBox.h"

// The icons are compiled into this static library: register them before first use.
static void InitUpdaterResources() { Q_INIT_RESOURCE(updater); }

namespace launchet {

namespace {

constexpr int kCaptionHeight = 40;
// The timer in the constructor wraps spinner_ at 4, so the array length and that modulus have to
// change together.
const char kSpinner[4] = {'|', '/', '-', '\\'};

constexpr int kMaxTitleChars = 260;

// Only the top corners are rounded: a rounded band over the top with the plain body below it.
QRegion RoundedTopRegion(const QSize& size) {
    // The band has all four corners rounded; the rectangle from y = 10 covers its lower two, so
    // just the top pair stays round. For 380 x 112 the rectangle spans rows 10 to 112.
    QPainterPath band;
    band.addRoundedRect(QRectF(0, 0, size.width() + 1, 20), 4.5, 4.5);
    return QRegion(band.toFillPolygon().toPolygon())
        .united(QRect(0, 10, size.width() + 1, size.height() - 9));
}

// A log line with one number.
std::string Line(const char* format, int value) {
    // snprintf cuts the text at 159 characters and still terminates it. The format must hold
    // exactly one int conversion.
    char text[160];
    snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

CMainDlg::CMainDlg(std::unique_ptr<IUpdaterService> service, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Dialog),
      service_(std::move(service)) {
    // Q_INIT_RESOURCE cannot be used inside a namespace, which is why the helper sits at global
    // scope. It has to run before the icons below are loaded.
    InitUpdaterResources();
    // The boxes in the window's own looks; the caption names the kind (row 5 "Warning", row 6 "Error").
    ask_ = [this](QWidget* owner, const QString& caption, const QString& text, bool question) {
        // A question gets the warning look whatever its caption. Otherwise the caption is compared
        // with row 5, so a caller wanting a warning must pass that text unchanged.
        const bool warning = question || caption == QString::fromStdString(service_->Text(5));
        return CUpdaterBox::Ask(
            owner, DialogBoxColours([this](const std::string& key) { return service_->DialogColour(key); }),
            warning ? CUpdaterBox::Warning : CUpdaterBox::Error, caption, text, question);
    };
    setFixedSize(380, 112);
    // The mask is computed from size(), so the fixed size has to be set first.
    setMask(RoundedTopRegion(size()));
    setWindowTitle(QString::fromStdString(service_->FormatText(1, service_->MeetingNoun())));
    QIcon icon;
    icon.addFile(QStringLiteral(":/launchet/updater/128-32.png"), QSize(32, 32));
    icon.addFile(QStringLiteral(":/launchet/updater/128-16.png"), QSize(16, 16));
    setWindowIcon(icon);
    statusLabel_ = new QLabel(this);
    statusLabel_->setGeometry(9, 52, 362, 18);
    bar_ = new QProgressBar(this);
    bar_->setGeometry(22, 76, 336, 20);
    bar_->setRange(0, 100);
    bar_->setValue(0);
    bar_->setTextVisible(false);
    closeButton_ = new QToolButton(this);
    closeButton_->setGeometry(width() - 24, 2, 22, 22);
    // 210 at rest, 211 under the mouse.
    QIcon closeIcon;
    closeIcon.addFile(QStringLiteral(":/launchet/updater/210.png"), QSize(14, 14), QIcon::Normal);
    closeIcon.addFile(QStringLiteral(":/launchet/updater/211.png"), QSize(14, 14), QIcon::Active);
    closeButton_->setIcon(closeIcon);
    closeButton_->setIconSize(QSize(14, 14));
    closeButton_->setAutoRaise(true);
    closeButton_->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    closeButton_->setFocusPolicy(Qt::NoFocus);
    connect(closeButton_, &QToolButton::clicked, this, &QDialog::close);
    status_ = QString::fromStdString(service_->FormatText(19, service_->MeetingNoun()));
    RefreshStatus();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
    // The layers take copies of the title, the icon and the window rectangle's measures, so all
    // three must be set by now.
    BuildLayers();
    // Registered after the label and bar exist, because the callbacks write to them.
    service_->SetUi(this);
    QTimer::singleShot(10, this, &CMainDlg::StartEngine);
    spinTimer_ = new QTimer(this);
    connect(spinTimer_, &QTimer::timeout, this, [this] {
        spinner_ = (spinner_ + 1) % 4;
        RefreshStatus();
    });
    spinTimer_->start(300);
    stallTimer_ = new QTimer(this);
    connect(stallTimer_, &QTimer::timeout, this, &CMainDlg::OnStallCheck);
    // stallMs_ is read on the first turn of the event loop, not here, so a value set between
    // construction and that turn still counts.
    QTimer::singleShot(0, this, [this] { stallTimer_->start(stallMs_); });
}

CMainDlg::~CMainDlg() = default;

// Warns when the program folder's disk has less than 100 MiB available, then starts the service
// whatever the user does with the box. If statvfs fails, the warning is skipped. The cast makes
// the product 64 bits wide: with 4096-byte fragments, 25599 available ones warn and 25600 do not.
void CMainDlg::StartEngine() {
    std::string folder = service_->ProgramFolder();
    struct statvfs vfs;
    if (statvfs(folder.c_str(), &vfs) == 0 &&
        static_cast<unsigned long long>(vfs.f_bavail) * vfs.f_frsize < 104857600ull)
        ask_(this, QString::fromStdString(service_->Text(5)),
             QString::fromStdString(service_->FormatText(21, service_->DriveOf(folder))), false);
    service_->Start();
}

// The queued connection defers the work even when the caller is already on the window's thread, so
// the caller never waits for a box. Calls posted from one thread are handled in the order they
// were made, so progress sent before finished is applied first.
void CMainDlg::finished(int code) {
    QMetaObject::invokeMethod(
        this, [this, code] { OnFinished(code); }, Qt::QueuedConnection);
}

void CMainDlg::progress(int position) {
    QMetaObject::invokeMethod(
        this,
        [this, position] {
            // Kept beside the bar's own value for OnStallCheck to compare.
            lastPosition_ = position;
            bar_->setValue(position);
        },
        Qt::QueuedConnection);
}

void CMainDlg::show(int command) {
    QMetaObject::invokeMethod(
        this, [this, command] { setVisible(command != 0); }, Qt::QueuedConnection);
}

void CMainDlg::status(const std::string& text) {
    // Copied before posting, since the caller's string may be gone when the lambda runs.
    QString copy = QString::fromStdString(text);
    QMetaObject::invokeMethod(
        this,
        [this, copy] {
            status_ = copy;
            RefreshStatus();
        },
        Qt::QueuedConnection);
}

void CMainDlg::serverMessage(const std::string& text) {
    // Written by the engine before it posts finished, read when finished is handled.
    serverMessage_ = QString::fromStdString(text);
}

QString CMainDlg::StatusText() const { return statusLabel_->text(); }
int CMainDlg::Position() const { return bar_->value(); }

void CMainDlg::RefreshStatus() { statusLabel_->setText(status_ + QChar(kSpinner[spinner_])); }

// Turns an exit code into the text for the error box. Codes 0 and above 14 are not failures and
// give an empty string. Code 4 gives row 11, while codes without a case, such as 1, 5 and 14, keep
// the general row 2. Code 7 prefers the server's own message and falls back to row 13 when that is
// empty.
QString CMainDlg::FailureText(int code) const {
    if (code == 0 || code > 14)
        return {};
    int row = 2;
    switch (code) {
    case 2: row = 9; break;
    case 3: row = 10; break;
    case 4: row = 11; break;
    case 6: row = 12; break;
    case 7:
        if (!serverMessage_.isEmpty())
            return serverMessage_;
        row = 13;
        break;
    case 8: row = 14; break;
    case 9: row = 15; break;
    case 10: row = 16; break;
    case 11: row = 17; break;
    case 12: row = 18; break;
    case 13: return QString::fromStdString(service_->FormatText(22, service_->MeetingNoun()));
    default: break;
    }
    return QString::fromStdString(service_->Text(row));
}

void CMainDlg::OnFinished(int code) {
    if (done_)
        return;
    // Set before ReportEnd, because its box runs a nested event loop in which another finish or a
    // close request can arrive.
    done_ = true;
    ReportEnd(code);
    done(code);
}

// Sorts the code into three outcomes: 0 is success, above 14 is logged as a process id, and the
// rest is a failure with a box. The exit line is logged after the box returns.
void CMainDlg::ReportEnd(int code) {
    if (code == 0)
        service_->Log(IUpdaterService::LOG_INFO, Line("Update successful finished! (exitCode:%d)", code));
    else if (code > 14)
        service_->Log(IUpdaterService::LOG_INFO, Line("start a new update to continue! (pid:%d)", code));
    else {
        service_->Log(IUpdaterService::LOG_INFO, Line("Update failed! (exitCode:%d)", code));
        ask_(this, QString::fromStdString(service_->Text(6)), FailureText(code), false);
    }
    service_->Log(IUpdaterService::LOG_INFO, Line("Update Process exit(%d)!", code));
}

// Compares the position with the one seen at the previous tick. If 30 was seen and the position is
// now 45, 45 is remembered; a next tick still at 45 counts as a stall. Any change, even downwards,
// keeps the run alive.
void CMainDlg::OnStallCheck() {
    if (lastPosition_ == seenPosition_) {
        // Stopped first, as the timer would otherwise keep firing while the error box is open.
        stallTimer_->stop();
        service_->Log(IUpdaterService::LOG_WARN,
                      Line("Update percent not change for a long time! (percent:%d)", lastPosition_));
        // Ends as a run that failed to download, box included; the engine still runs, so the
        // process ends here.
        done_ = true;
        ReportEnd(URC_DOWNLOAD_ERR);
        if (end_)
            end_(URC_DOWNLOAD_ERR);
        return;
    }
    seenPosition_ = lastPosition_;
}

void CMainDlg::BuildLayers() {
    // Starting from an empty list keeps a second call from stacking duplicates. Later layers lie
    // on top, so the border goes last.
    Clear();
    QRect r = rect();
    const BoxColours colours =
        DialogBoxColours([this](const std::string& key) { return service_->DialogColour(key); });
    AddCaptionBand(*this, r, colours, kCaptionHeight);
    AddIcon(QRect(8, (kCaptionHeight - 32) / 2, 32, 32), windowIcon());
    // At a width of 380 the title runs from x = 44 to 280, clear of the icon on the left and the
    // close button on the right.
    AddText(QRect(32 + 12, 12, r.width() - 100 - 44, kCaptionHeight - 12),
            windowTitle().left(kMaxTitleChars));
    AddBorderBars(*this, r, colours);
}

void CMainDlg::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Target and source are the same rectangle, so nothing is stretched; a stretched text layer
    // would be left out.
    Draw(p, rect(), rect());
}

void CMainDlg::keyPressEvent(QKeyEvent* e) {
    // Enter and Escape do not close the window.
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(e);
}

void CMainDlg::closeEvent(QCloseEvent* e) {
    // Qt never closes the window itself: a confirmed close ends through end_ with code -1, and a
    // declined one leaves the update running.
    e->ignore();
    if (done_)
        return;
    if (!ask_(this, QString::fromStdString(service_->Text(5)), QString::fromStdString(service_->Text(7)),
              true))
        return;
    service_->Log(IUpdaterService::LOG_INFO, "***User close update!");
    done_ = true;
    service_->Log(IUpdaterService::LOG_INFO, Line("Update Process exit(%d)!", -1));
    if (end_)
        end_(-1);
}

void CMainDlg::mousePressEvent(QMouseEvent* e) {
    if (e->pos().y() < kCaptionHeight)
        dragFrom_ = e->globalPos() - frameGeometry().topLeft();
}

void CMainDlg::mouseMoveEvent(QMouseEvent* e) {
    if ((e->buttons() & Qt::LeftButton) && !dragFrom_.isNull())
        move(e->globalPos() - dragFrom_);
}

}  // namespace launchet

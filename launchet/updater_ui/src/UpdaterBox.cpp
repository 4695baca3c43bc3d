/*
 * Builds and runs the updater's modal message box, and supplies the colour and frame helpers that
 * the main window also paints with. Ask creates a box on the stack, runs it and turns its result
 * into a bool. The constructor lays out the child widgets, fixes the size and position and then
 * calls BuildLayers; paintEvent draws those layers behind the children, and resizeEvent rebuilds
 * them.
 */
#include "updater_ui/UpdaterBox.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace launchet {

namespace {

constexpr int kWidth = 380;
constexpr int kIconSize = 32;

}  // namespace

// Red is in the lowest byte: 0xC08040 gives red 64, green 128 and blue 192. Bits above the lower
// 24 are ignored.
QColor ColourFromRgb(unsigned rgb) { return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }

BoxColours DialogBoxColours(const std::function<unsigned(const std::string& key)>& colour) {
    // The values fill BoxColours by position, so their order matters. The callback is used only
    // during this call and is not kept.
    return {ColourFromRgb(colour("Caption1")), ColourFromRgb(colour("Caption2")),
            ColourFromRgb(colour("Client")), ColourFromRgb(colour("Border"))};
}

// Only the size of r counts; both areas start at the window's origin. The final false makes the
// gradient run from top to bottom.
void AddCaptionBand(CLayerDraw& layers, const QRect& r, const BoxColours& colours, int captionHeight) {
    layers.AddGradient(QRect(0, 0, r.width(), captionHeight), colours.caption1, colours.caption2, false);
    layers.AddSolidColor(QRect(0, captionHeight, r.width(), r.height() - captionHeight), colours.client);
}

// Must be added after the caption and client areas, which would otherwise cover the bars.
void AddBorderBars(CLayerDraw& layers, const QRect& r, const BoxColours& colours) {
    layers.AddSolidColor(QRect(0, 0, r.width(), 2), colours.border);
    layers.AddSolidColor(QRect(0, r.height() - 2, r.width(), 2), colours.border);
    layers.AddSolidColor(QRect(0, 0, 2, r.height()), colours.border);
    layers.AddSolidColor(QRect(r.width() - 2, 0, 2, r.height()), colours.border);
}

CUpdaterBox::CUpdaterBox(QWidget* owner, const BoxColours& colours, Kind kind, const QString& caption,
                         const QString& text, bool question)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      colours_(colours),
      caption_(caption) {
    setObjectName(QStringLiteral("UpdaterBox"));
    setWindowTitle(caption);
    setModal(true);
    icon_ =
        style()->standardIcon(kind == Error ? QStyle::SP_MessageBoxCritical : QStyle::SP_MessageBoxWarning);
    auto* iconLabel = new QLabel(this);
    iconLabel->setPixmap(icon_.pixmap(kIconSize, kIconSize));
    iconLabel->setAlignment(Qt::AlignTop);
    message_ = new QLabel(text, this);
    message_->setObjectName(QStringLiteral("message"));
    message_->setWordWrap(true);
    // Plain text shows any markup in a message literally, which matters for text that comes from
    // the server.
    message_->setTextFormat(Qt::PlainText);
    // 380 less two side margins, the gap beside the icon and the icon itself leaves 300 pixels for
    // the text.
    message_->setMinimumWidth(kWidth - 3 * 16 - kIconSize);
    // Dark text on the client colour, whatever the desktop's palette.
    message_->setStyleSheet(QStringLiteral("color: #202020;"));
    buttons_ = new QDialogButtonBox(
        question ? QDialogButtonBox::Yes | QDialogButtonBox::No : QDialogButtonBox::Ok, this);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->setSpacing(16);
    row->addWidget(iconLabel, 0, Qt::AlignTop);
    row->addWidget(message_, 1);
    auto* layout = new QVBoxLayout(this);
    // The caption is painted, not a widget, so the layout has to leave its height free at the top.
    layout->setContentsMargins(16, kCaptionHeight + 14, 16, 12);
    layout->setSpacing(14);
    layout->addLayout(row);
    layout->addWidget(buttons_);
    setFixedWidth(kWidth);
    // Taken once the children are in the layout, so that the height follows the wrapped message.
    setFixedHeight(sizeHint().height());
    // A hidden or absent owner gives no place to centre on, so the primary screen is used; without
    // a screen the box stays where it is.
    QWidget* over = owner && owner->isVisible() ? owner->window() : nullptr;
    if (over) {
        move(over->frameGeometry().center() - rect().center());
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    // A question starts on No.
    if (QPushButton* start = buttons_->button(question ? QDialogButtonBox::No : QDialogButtonBox::Ok))
        start->setDefault(true);
    BuildLayers();
}

CUpdaterBox::~CUpdaterBox() = default;

// Blocks until the box is closed. True means Yes or OK; No, Escape or a missing QApplication,
// without which no widget can be created, gives false.
bool CUpdaterBox::Ask(QWidget* owner, const BoxColours& colours, Kind kind, const QString& caption,
                      const QString& text, bool question) {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return false;
    CUpdaterBox box(owner, colours, kind, caption, text, question);
    return box.exec() == QDialog::Accepted;
}

void CUpdaterBox::BuildLayers() {
    Clear();
    const QRect r = rect();
    AddCaptionBand(*this, r, colours_, kCaptionHeight);
    AddText(QRect(12, 12, r.width() - 24, kCaptionHeight - 12), caption_);
    AddBorderBars(*this, r, colours_);
}

void CUpdaterBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    Draw(p, rect(), rect());
}

void CUpdaterBox::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    // The layers hold fixed rectangles, so a new size needs them built again.
    BuildLayers();
}

void CUpdaterBox::mousePressEvent(QMouseEvent* e) {
    if (e->pos().y() < kCaptionHeight)
        dragFrom_ = e->globalPos() - frameGeometry().topLeft();
}

void CUpdaterBox::mouseMoveEvent(QMouseEvent* e) {
    // Subtracting the offset stored at the press keeps the grabbed point under the cursor.
    if ((e->buttons() & Qt::LeftButton) && !dragFrom_.isNull())
        move(e->globalPos() - dragFrom_);
}

}  // namespace launchet

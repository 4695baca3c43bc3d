/*
 * Shows the link and its QR code once, at construction, and serves the two buttons from a fresh
 * reading of the engine's address. Both paths go through shareUrl, so copying and opening follow a
 * changed address while the label and the picture keep the one they were built with.
 */
#include "confera_share_windows/CShareQRCode.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "confera_share_logic/ShareLinkRules.h"
#include "confera_share_windows/CShareTitleBar.h"
#include "plenova/Plenova.h"
#include "qrhelper/QrHelper.h"
#include "qtutil/ScreenHelpers.h"
#include "qtutil/ShellHelpers.h"
#include "ui_controls/CToolTip.h"
#include "ui_shareQRCode.h"

CShareQRCode::CShareQRCode(QWidget* parent) : QNoNCDialog(parent), m_ui(new Ui::shareQRCode) {
    setObjectName(QStringLiteral("share"));
    // Must run before initConnect, since setupUi creates the buttons that are connected there.
    initUi();
    initConnect();
}

// Frees only the struct of pointers; the widgets themselves belong to the client widget and go
// with it.
CShareQRCode::~CShareQRCode() { delete m_ui; }

QString CShareQRCode::shareUrl() const {
    return confera::liveUrlOf(getMemberInstance()->getMeetInfo(QStringLiteral("url")));
}

QLabel* CShareQRCode::urlLabel() const { return m_ui->url; }

QLabel* CShareQRCode::qrPictureLabel() const { return m_ui->lbQrPic; }

QPushButton* CShareQRCode::copyButton() const { return m_ui->btnCopyUrl; }

QPushButton* CShareQRCode::openButton() const { return m_ui->btnOpenUrl; }

void CShareQRCode::initUi() {
    m_titleBar = new CShareTitleBar(this);
    m_titleBar->setObjectName(QStringLiteral("shareQRCodeTitleBar"));
    setTitleBar(m_titleBar, true);
    auto* client = new QWidget(this);
    m_ui->setupUi(client);
    setClientWidget(client, true);

    const QString link = shareUrl();
    m_ui->url->setText(tr("Url:%1").arg(link));
    // At a scale of 1.25 the code is 250 px wide and its label 270. The fast transformation does
    // not blend neighbouring pixels, which keeps the edges of the modules sharp for a scanner.
    const int side = int(200 * qtutil::getScreenScale());
    const QImage code =
        qrhelper::encodeText(link).scaled(side, side, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    m_ui->lbQrPic->setFixedSize(code.width() + 20, code.height() + 20);
    m_ui->lbQrPic->setPixmap(QPixmap::fromImage(code));

    m_titleBar->setSubject(getMemberInstance()->getMeetInfo(QStringLiteral("subject")));
}

void CShareQRCode::initConnect() {
    connect(m_ui->btnCopyUrl, &QPushButton::clicked, this, &CShareQRCode::slot_copyUrl);
    connect(m_ui->btnOpenUrl, &QPushButton::clicked, this, &CShareQRCode::slot_openUrl);
}

void CShareQRCode::slot_copyUrl() {
    // Puts the bare link on the clipboard, without the "Url:" prefix that the label shows.
    QApplication::clipboard()->setText(shareUrl());
    ui_controls::ToolTipStyle style;
    style.arrowMode = 0;
    ui_controls::CToolTip::showText(this, QCursor::pos(), tr("Successfully copied it to windows Clipboard."),
                                    style);
}

void CShareQRCode::slot_openUrl() {
    const QString link = shareUrl();
    // A link that the rule turns down is dropped without a message.
    if (confera::shareLinkMayOpen(link))
        qtutil::openUrl(link);
}

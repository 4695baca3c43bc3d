// The modal dialog with the meeting's live-watch link as text and QR code, to copy or open it.
// Everything is built in the constructor; the link is read from the engine afresh on every use.
// GUI thread only.
#pragma once

#include "ui_controls/QNoNCDialog.h"

class QLabel;
class QPushButton;
class CShareTitleBar;
namespace Ui {
class shareQRCode;
}

class CShareQRCode : public ui_controls::QNoNCDialog {
    Q_OBJECT
public:
    explicit CShareQRCode(QWidget* parent);
    ~CShareQRCode() override;

    // The engine's meeting address "url" with "/live" put in after the host.
    QString shareUrl() const;

    CShareTitleBar* shareTitleBar() const { return m_titleBar; }
    QLabel* urlLabel() const;
    QLabel* qrPictureLabel() const;
    QPushButton* copyButton() const;
    QPushButton* openButton() const;

public slots:
    void slot_copyUrl();
    // Opens only http, https and ftp links.
    void slot_openUrl();

private:
    void initUi();
    void initConnect();

    Ui::shareQRCode* m_ui;
    CShareTitleBar* m_titleBar = nullptr;
};

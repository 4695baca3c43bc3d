// The title bar of the share-link dialog: "Share Live：" with the meeting's subject, and a close
// button. GUI thread only.
#pragma once

#include "ui_controls/TitleBar.h"

class QLabel;
namespace Ui {
class shareTitleBar;
}

class CShareTitleBar : public ui_controls::TitleBar {
    Q_OBJECT
public:
    explicit CShareTitleBar(QWidget* window);
    ~CShareTitleBar() override;

    // Shown as plain text.
    void setSubject(const QString& text);

    QLabel* captionLabel() const;
    QLabel* subjectLabel() const;

private:
    Ui::shareTitleBar* m_ui;
};

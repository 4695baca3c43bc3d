// The entry to questions and answers: while questions are open to the audience it shows the
// question list, otherwise a small dialog that opens them. One per process, made on first use of
// the main window's question button. GUI thread only.
#pragma once

#include <QObject>

class QLabel;
class QPushButton;
class QWidget;

namespace ui_controls {
class QNoNCDialog;
}

class openQA : public QObject {
    Q_OBJECT
public:
    static openQA* instance();
    static openQA* existing();
    ~openQA() override;

    void showQA();
    ui_controls::QNoNCDialog* dialog() const { return m_dialog; }
    QPushButton* openCloseButton() const { return m_btnOpenClose; }
    QLabel* description() const { return m_labelDesc; }

public slots:
    void slot_btnClicked(bool checked);
    void slot_QAVisibleChanged(bool visible);
    void slot_closeQuestion();

private:
    openQA();
    void switchWindow();
    void updateUi();

    ui_controls::QNoNCDialog* m_dialog = nullptr;
    QWidget* m_form = nullptr;
    QPushButton* m_btnOpenClose = nullptr;
    QLabel* m_labelDesc = nullptr;
};

// The one window of the telephone-meeting plug-in: which meeting it was started for, and a close
// button.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

class DialvaneWindow : public QDialog {
public:
    // number: the meeting's number, empty when the command named none.
    explicit DialvaneWindow(const QString& number);

    // The number of the meeting a URL command names (its "-MEET" up to the first ';'), empty when
    // it names none or is no URL command.
    static QString meetingNumber(const QString& command);

    QLabel* numberLabel() const { return m_number; }
    QPushButton* closeButton() const { return m_close; }

private:
    QLabel* m_number = nullptr;
    QPushButton* m_close = nullptr;
};

/*
 * Decodes the meeting's number from a URL command and shows it in a small dialog. The static
 * parser runs first, and its result, possibly empty, goes to the constructor, which picks the text
 * from it. The close button accepts the dialog, which ends the caller's exec.
 */
#include "DialvaneWindow.h"

#include <QByteArray>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

DialvaneWindow::DialvaneWindow(const QString& number) : QDialog(nullptr, Qt::Dialog) {
    // The style sheet's "#Dialvane" rule matches this name; without it the white background is
    // lost.
    setObjectName(QStringLiteral("Dialvane"));
    const QString title = QStringLiteral("电话会议");
    setWindowTitle(title);
    // Its own colours: readable whatever the desktop's palette (or none, on a bare X server).
    setStyleSheet(
        QStringLiteral("#Dialvane { background: #FFFFFF; }"
                       "QLabel { color: #333333; }"
                       "#heading { font-size: 18px; font-weight: bold; color: #2F6FD0; }"
                       "QPushButton { background: #4A8AF4; color: #FFFFFF; border: none;"
                       " border-radius: 3px; padding: 6px 24px; }"
                       "QPushButton:hover { background: #3A78E0; }"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 24, 32, 24);
    layout->setSpacing(14);
    // The window manager may show no title: the heading says what the window is.
    auto* heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("heading"));
    layout->addWidget(heading);
    m_number = new QLabel(number.isEmpty() ? QStringLiteral("这个电话会议没有会议号。")
                                           : QStringLiteral("会议号：%1").arg(number),
                          this);
    m_number->setObjectName(QStringLiteral("meetingNumber"));
    m_number->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_number);
    m_close = new QPushButton(QStringLiteral("关闭"), this);
    m_close->setObjectName(QStringLiteral("closeButton"));
    m_close->setDefault(true);
    layout->addWidget(m_close, 0, Qt::AlignRight);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    setMinimumWidth(320);
}

// Base64 of "-MEETTYPE=PSTN\n-MEET=812;24;A" after the colon gives "812": the "=" in the prefix
// keeps "-MEETTYPE" from matching, and the first match decides, even when its value is empty.
QString DialvaneWindow::meetingNumber(const QString& command) {
    // Refuses both a missing colon (-1) and an empty protocol (0).
    const int colon = command.indexOf(QLatin1Char(':'));
    if (colon <= 0)
        return QString();
    const QByteArray lines = QByteArray::fromBase64(command.mid(colon + 1).toLatin1());
    for (const QByteArray& line : lines.split('\n')) {
        // Trimming also drops the carriage return of a line ended by "\r\n".
        const QByteArray item = line.trimmed();
        if (item.startsWith("-MEET="))
            return QString::fromUtf8(item.mid(6)).section(QLatin1Char(';'), 0, 0).trimmed();
    }
    return QString();
}

// Drawing of the chat rows, special messages, pass marks and resend badges.
#include <QDateTime>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>

#include "confera_chat_logic/ChatDisplayRules.h"
#include "confera_chat_windows/IMRecvTexthEdit.h"
#include "confera_chat_windows/IMUI.h"
#include "plenova/CFileTransfer.h"
#include "plenova/Plenova.h"
#include "qtutil/ScreenHelpers.h"
#include "qtutil/TextHelpers.h"

using namespace confera_chat;

namespace {

const QString kRowsHostHead = QStringLiteral("npic_head_host");
const QString kRowsMemberHead = QStringLiteral("npic_head_normal");
const QString kRowsHostBadge = QStringLiteral("npic_role_host");
const QString kRowsPassPrefix = QStringLiteral("npic_state_pass");

QImage rowsScaled(const QString& path, int side) {
    const int scaled = int(side * qtutil::getScreenScale());
    return QImage(path).scaled(scaled, scaled, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QFont rowsBadgeFont() { return QFont(QStringLiteral("SimSun"), 9); }

void rowsPrepare(QPainter& painter) {
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
}

}  // namespace

// The images must be made before addImageResources, which registers them with the document. The
// resend badge is left out of that step: setResendState registers it under a name of its own for
// each row.
void IMUI::loadImages() {
    m_placeholder = rowsScaled(QStringLiteral(":/Res/DefaultIcon.png"), 16);
    m_hostHead = rowsScaled(QStringLiteral(":/Res/Member/member_host.png"), 36);
    m_memberHead = rowsScaled(QStringLiteral(":/Res/Member/member_normal.png"), 36);
    m_hostBadge = makeRoleBadge(tr("Host"));
    m_passIcon = QImage(QStringLiteral(":/Res/IM/im_passed.png"));
    m_resendBadge = makeTagImage(tr("Resend"));
    addImageResources();
}

// Clearing the document drops its resources too: a cleared view takes them again.
void IMUI::addImageResources() {
    QTextDocument* doc = m_recv->document();
    doc->addResource(QTextDocument::ImageResource, QUrl(kRowsHostHead), m_hostHead);
    doc->addResource(QTextDocument::ImageResource, QUrl(kRowsMemberHead), m_memberHead);
    doc->addResource(QTextDocument::ImageResource, QUrl(kRowsHostBadge), m_hostBadge);
}

// The 4 extra pixels are a margin of 2 on each side, taken off again when the text is drawn. A
// text of 24 by 12 gives an image of 28 by 16, and the adjusted rectangle is 24 by 12 again. This
// holds only while measuring and drawing use the same font.
QImage IMUI::makeTagImage(const QString& text) const {
    const QFontMetrics metrics(rowsBadgeFont());
    QImage image(metrics.horizontalAdvance(text) + 4, metrics.height() + 4, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, and the corners outside the rounded shape are never
    // painted, so they have to be cleared first.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    rowsPrepare(painter);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xFF, 0x61, 0x60));
    painter.drawRoundedRect(image.rect(), 2, 2);
    painter.setPen(QPen(Qt::white, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setFont(rowsBadgeFont());
    painter.drawText(image.rect().adjusted(2, 2, -2, -2), Qt::AlignCenter, text);
    return image;
}

QImage IMUI::makeRoleBadge(const QString& text) const {
    const QFontMetrics metrics(rowsBadgeFont());
    QImage image(metrics.horizontalAdvance(text) + 4, metrics.height() + 4, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    rowsPrepare(painter);
    const QColor blue(0x3A, 0xAB, 0xF7);
    painter.setPen(QPen(blue, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    // A 1-pixel pen is centred on the outline. Drawn at the image's edge, half of it would fall
    // outside; moved in by 0.5 it covers exactly the outermost pixels. In a badge 28 wide the
    // outline runs from 0.5 to 27.5.
    painter.drawRoundedRect(QRectF(image.rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    painter.setFont(rowsBadgeFont());
    painter.drawText(image.rect().adjusted(2, 2, -2, -2), Qt::AlignCenter, text);
    return image;
}

// Card size and font sizes follow the screen scale, while the paddings of 5 and 10 stay fixed. At
// scale 1 the card is 200 by 50 with radius 25 and the icon is 40 by 40 at (5, 5). QRect::right()
// is the last pixel inside, here 44, so the text runs from x 54 to 190.
QImage IMUI::makeRewardCard(const QString& title, const QString& detail) const {
    const float scale = qtutil::getScreenScale();
    QImage image(int(200 * scale), int(50 * scale), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    rowsPrepare(painter);
    painter.setPen(Qt::NoPen);
    QLinearGradient gradient(0, 0, image.width(), 0);
    gradient.setColorAt(0, QColor(0xFA, 0x9E, 0x3A));
    gradient.setColorAt(1, QColor(0xED, 0x6A, 0x6A));
    painter.setBrush(gradient);
    const int radius = image.height() / 2;
    painter.drawRoundedRect(image.rect(), radius, radius);
    const QRect icon(5, 5, image.height() - 10, image.height() - 10);
    painter.drawImage(icon, QImage(QStringLiteral(":/Res/reward.png")));
    const QRect textArea(QPoint(icon.right() + 10, icon.top()), QPoint(image.width() - 10, icon.bottom()));
    painter.setPen(Qt::white);
    QFont font = m_recv->font();
    font.setPixelSize(int(16 * scale));
    painter.setFont(font);
    painter.drawText(textArea, Qt::AlignLeft | Qt::AlignTop, title);
    font.setPixelSize(int(12 * scale));
    painter.setFont(font);
    // Measured after the font has been set to the smaller size, since the cut has to match the
    // font that draws the detail. Title and detail share one rectangle, one aligned to its top and
    // the other to its bottom.
    const QString elided = QFontMetrics(font).elidedText(detail, Qt::ElideRight, textArea.width());
    painter.drawText(textArea, Qt::AlignLeft | Qt::AlignBottom, elided);
    return image;
}

// Turns a resource name back into its image for the export. Pass and resend names differ from row
// to row, so they are matched by a part of the name, the fixed ones by the whole. A pass name
// gives the passed icon even if that row's own resource is still blank. Any name not known here
// gives the host's head.
QImage IMUI::imageByName(const QString& name) const {
    if (name == kRowsHostHead)
        return m_hostHead;
    if (name == kRowsMemberHead)
        return m_memberHead;
    if (name.startsWith(kRowsPassPrefix))
        return m_passIcon;
    if (name == kRowsHostBadge)
        return m_hostBadge;
    if (name.contains(QLatin1String("npic_resend")))
        return m_resendBadge;
    return m_hostHead;
}

// More than a conversion: it also hands the faces to the receive view and starts the downloads the
// content needs, so call it only for text that is really going to be shown.
QString IMUI::msgToHtml(const QString& text) {
    const ChatDisplayHtml shown = chatContentToHtml(text, tmpFolder());
    for (const QString& face : shown.faces)
        m_recv->insertImg(face);
    CFileTransfer* files = getFileTransferInstance();
    for (const ChatDownload& download : shown.downloads)
        files->downloadFile(this, download.remote, download.local, 0);
    return shown.html;
}

// Builds a table of three rows and two columns: the head on the left across all rows, and name,
// text and time on the right. statusCursor must not be null, as both kinds of row write to it. It
// is left behind the waiting picture for a pending row and behind the pass picture for any other.
QTextFrame* IMUI::insertMsgRow(QTextCursor& cursor, const ChatShownMsg& msg, bool isPending,
                               QTextCursor* statusCursor, int rowId) {
    Q_UNUSED(rowId);
    const bool isHost = chatSenderIsHost(msg.actor);
    const bool passed = chatMsgPassed(msg);
    const QString uuid = qtutil::createUuidString();
    const QString timeText =
        chatRowTimeText(QDateTime::fromSecsSinceEpoch(msg.msgInfo.sendTime), QDate::currentDate());
    QTextDocument* doc = m_recv->document();

    QTextTableFormat rowFormat;
    // The head column keeps the head's width; the text takes the rest.
    rowFormat.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    // The wider of the two heads sets the column, so the texts of host and member rows line up.
    // The extra 5 is the right margin given to the head's block below: a head 36 wide makes a
    // column of 41.
    rowFormat.setColumnWidthConstraints(
        {QTextLength(QTextLength::FixedLength, qMax(m_hostHead.width(), m_memberHead.width()) + 5),
         QTextLength()});
    rowFormat.setBorder(0);
    rowFormat.setCellSpacing(5);
    rowFormat.setMargin(5);
    rowFormat.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    // The marks are stored in the table's own format, so a frame found in the document can be told
    // from a separator and traced to its message without a lookup.
    rowFormat.setProperty(kChatSnMarker, msg.sn);
    rowFormat.setProperty(kChatRowMarker, kChatMarkRow);
    QTextTable* table = cursor.insertTable(3, 2, rowFormat);
    table->mergeCells(0, 0, 3, 1);

    QTextCursor head = table->cellAt(0, 0).firstCursorPosition();
    QTextBlockFormat headBlock = head.blockFormat();
    headBlock.setRightMargin(5);
    head.setBlockFormat(headBlock);
    QTextImageFormat headImage;
    headImage.setName(isHost ? kRowsHostHead : kRowsMemberHead);
    head.insertImage(headImage);

    QTextCursor nameCell = table->cellAt(0, 1).firstCursorPosition();
    QTextTableFormat innerFormat;
    innerFormat.setBorder(0);
    innerFormat.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    innerFormat.setCellSpacing(3);
    innerFormat.setMargin(0);
    // The badge column is 0 wide for a member, who has no badge.
    innerFormat.setColumnWidthConstraints(
        {QTextLength(QTextLength::FixedLength, isHost ? m_hostBadge.width() : 0), QTextLength(),
         QTextLength(QTextLength::FixedLength, 0)});
    QTextTable* inner = nameCell.insertTable(1, 3, innerFormat);
    if (isHost) {
        QTextImageFormat badge;
        badge.setName(kRowsHostBadge);
        inner->cellAt(0, 0).firstCursorPosition().insertImage(badge);
    }
    QTextCursor name = inner->cellAt(0, 1).firstCursorPosition();
    if (!isHost) {
        QTextBlockFormat indent = name.blockFormat();
        // The cell spacing of 3 beside the empty badge column remains, and the negative indent
        // pulls a member's name back by the same amount.
        indent.setTextIndent(-3);
        name.setBlockFormat(indent);
    }
    QTextCharFormat nameFormat;
    nameFormat.setForeground(QColor(0x3A, 0xAB, 0xF7));
    name.insertText(msg.fromNickname, nameFormat);

    // A document keeps one image per name. The uuid gives each row a pass picture of its own, so
    // markPassed can replace one without changing the others.
    const QString passName = kRowsPassPrefix + QLatin1Char('_') + uuid;
    if (passed) {
        doc->addResource(QTextDocument::ImageResource, QUrl(passName), m_passIcon);
    } else {
        // As large as the real icon, so the row keeps its layout when markPassed swaps the
        // picture. An image can't be made in Format_Invalid, hence the other format when the icon
        // failed to load.
        QImage blank(m_passIcon.size(), m_passIcon.format() == QImage::Format_Invalid ? QImage::Format_ARGB32
                                                                                      : m_passIcon.format());
        blank.fill(Qt::transparent);
        doc->addResource(QTextDocument::ImageResource, QUrl(passName), blank);
    }
    QTextCursor state = inner->cellAt(0, 2).firstCursorPosition();
    QTextImageFormat passImage;
    passImage.setName(passName);
    state.insertImage(passImage);
    if (!isPending)
        *statusCursor = state;

    // Sender 0 is the system, whose text skips msgToHtml and so starts no downloads. For the
    // others, msgToHtml has finished before insertHtml runs, so the faces are registered by the
    // time the HTML refers to them.
    table->cellAt(1, 1).firstCursorPosition().insertHtml(
        QStringLiteral("<span style=\"color:#ffffff;\">%1</span>")
            .arg(msg.fromTermId == 0 ? chatSystemTextToHtml(msg.msgInfo.content)
                                     : msgToHtml(msg.msgInfo.content)));

    QTextCursor time = table->cellAt(2, 1).firstCursorPosition();
    QTextCharFormat timeFormat;
    timeFormat.setForeground(QColor(80, 80, 90));
    time.insertText(timeText, timeFormat);
    if (isPending) {
        QTextImageFormat waiting;
        waiting.setName(m_waitingName);
        time.insertImage(waiting, QTextFrameFormat::FloatRight);
        *statusCursor = time;
    }

    // The table's last position is still inside its last cell. One character further is outside,
    // so the separator follows the row and doesn't become part of it.
    QTextCursor after = table->lastCursorPosition();
    after.movePosition(QTextCursor::NextCharacter);
    QTextFrameFormat separator;
    separator.setHeight(1);
    separator.setLeftMargin(10);
    separator.setBackground(QColor(53, 54, 69));
    separator.setProperty(kChatRowMarker, kChatMarkSeparator);
    after.insertFrame(separator);
    return table;
}

// The table gets neither the row mark nor an sn, and no frame is returned, so the caller has
// nothing to file it under. Whatever is not a red packet is drawn as a reward card.
void IMUI::insertSpecialMsg(QTextCursor& cursor, const ChatShownMsg& msg) {
    QTextTableFormat format;
    format.setAlignment(Qt::AlignHCenter);
    format.setBorder(0);
    format.setCellSpacing(5);
    format.setMargin(5);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    QTextTable* table = cursor.insertTable(1, 1, format);
    QTextCursor cell = table->cellAt(0, 0).firstCursorPosition();
    const QString text = msg.msgInfo.content;
    if (chatSpecialKind(msg.fromTermId, text) == ChatSpecialKind::RedPacket) {
        QTextCharFormat grey;
        grey.setForeground(QColor(128, 128, 128));
        cell.insertText(chatRedPacketText(QTime::currentTime()), grey);
        return;
    }
    const ChatReward reward = chatRewardOf(text, msg.fromNickname);
    // Each card is a drawing of its own; under a shared name a later card would replace the
    // picture of the earlier ones.
    const QString name = QStringLiteral("npic_reward") + qtutil::createUuidString();
    m_recv->document()->addResource(QTextDocument::ImageResource, QUrl(name),
                                    makeRewardCard(reward.title, reward.detail));
    QTextImageFormat card;
    card.setName(name);
    cell.insertImage(card);
}

// The swap happens once, when a row not yet passed gets a message that is. The new icon goes in
// under the row's existing picture name, so the text is not edited; replacing a resource doesn't
// redraw anything by itself, which is why relayout follows.
void IMUI::markPassed(const MsgRowRef& ref, const ChatShownMsg& msg) {
    if (ref.rowFrame && !IMRecvTexthEdit::rowPassed(ref.rowFrame) && chatMsgPassed(msg)) {
        m_recv->document()->addResource(QTextDocument::ImageResource, QUrl(ref.stateIconName), m_passIcon);
        ref.rowFrame->setProperty("IsPassed", true);
    }
    relayout();
}

// Switches a pending row's picture between waiting and resend; a rowId no longer in m_pendingRows
// is ignored.
void IMUI::setResendState(int rowId, bool on) {
    auto row = m_pendingRows.find(rowId);
    if (row == m_pendingRows.end())
        return;
    // A reference, because the moves below must last: insertImage leaves the stored cursor behind
    // the new picture, where the next call expects it.
    QTextCursor& icon = row->iconCursor;
    // Read before the removal: a cursor's charFormat is that of the character in front of it, here
    // the picture itself.
    QTextImageFormat format = icon.charFormat().toImageFormat();
    // An inline picture counts as one character in the text, so one step back with the anchor kept
    // selects just that picture.
    icon.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
    icon.removeSelectedText();
    if (on) {
        // The name depends on rowId and doubles as the link target, so a click on the badge tells
        // which row to send again.
        const QString name = chatResendName(rowId);
        format.setName(name);
        format.setAnchor(true);
        format.setAnchorHref(name);
        m_recv->document()->addResource(QTextDocument::ImageResource, QUrl(name), m_resendBadge);
    } else {
        format.setName(m_waitingName);
        // The format was copied from the picture being replaced; with the anchor left on, the
        // waiting picture would still act as a link.
        format.setAnchor(false);
        format.setAnchorHref(QString());
    }
    icon.insertImage(format, QTextFrameFormat::FloatRight);
    relayout();
}

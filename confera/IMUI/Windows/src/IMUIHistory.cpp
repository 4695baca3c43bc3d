// History pages and the HTML export of the chat page.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QProgressDialog>
#include <QTextDocumentFragment>
#include <QUrl>

#include "confera_chat_logic/ChatExportRules.h"
#include "confera_chat_logic/ChatLog.h"
#include "confera_chat_windows/IMRecvTexthEdit.h"
#include "confera_chat_windows/IMUI.h"
#include "confera_chat_windows/WidgetLoadMore.h"
#include "confera_services/UIInterface.h"
#include "plenova/Plenova.h"
#include "qtutil/PathText.h"

using namespace confera_chat;

// The starting point of the request is worked out from the sns of the rows now on view, so no
// separate paging position is kept: what is drawn decides what is asked for next.
void IMUI::slot_loadMoreMsg() {
    if (!m_loadMore->canLoadMore())
        return;
    const int beforeSn = chatHistoryBeforeSn(m_rowsBySn.keys());
    // Set before the request, so that a state change made during getLastMsg is not overwritten
    // with the loading state.
    m_loadMore->setState(kChatLoading);
    getIMMgrInstance()->getLastMsg(beforeSn, kChatHistoryPage);
}

void IMUI::slot_exportAllMsg() {
    UIInterface* ui = UIInterface::instance();
    // Without a UIInterface the meeting part is empty, and the suggested name in untranslated form
    // becomes "_Chat Log.html".
    const QString meeting = ui ? qtutil::toNativePathNoSlash(ui->meetingDirName()) : QString();
    const QString suggested = meeting + QLatin1Char('_') + tr("Chat Log") + QStringLiteral(".html");
    const QString path = QFileDialog::getSaveFileName(this, tr("Export IM"), suggested, tr("Html (*.html)"));
    if (path.isEmpty())
        return;
    exportTo(path);
}

// Writes the head, one fragment for each passed row, then the tail. An existing file at path is
// emptied on opening. Cancelling keeps the rows written so far and still adds the tail.
bool IMUI::exportTo(const QString& path) {
    const QString pictureFolder = chatExportPictureFolder(path);
    if (!QDir().mkpath(pictureFolder)) {
        chatLogWarn("exportAllMsg makepath(%s) failed!", pictureFolder.toUtf8().constData());
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray head = chatExportHead();
    if (file.write(head) < head.size()) {
        chatLogWarn("exportAllMsg head failed!");
        return false;
    }
    const QList<QTextFrame*> rows = rowFrames();
    QProgressDialog progress(tr("processing..."), tr("Cancel"), 0, rows.size(), this);
    progress.setWindowModality(Qt::WindowModal);
    // Shows the dialog at once; by default QProgressDialog waits some seconds first.
    progress.setMinimumDuration(0);
    QPointer<IMUI> alive(this);
    for (int i = 0; i < rows.size(); ++i) {
        QTextFrame* row = rows[i];
        if (!IMRecvTexthEdit::rowPassed(row))
            continue;
        QTextCursor selection = row->firstCursorPosition();
        selection.setPosition(row->lastPosition(), QTextCursor::KeepAnchor);
        // toHtml gives a complete HTML document even for a fragment, so it goes through
        // chatExportBodyOf before it is put between the shared head and tail.
        const QString fragment = chatExportBodyOf(QTextDocumentFragment(selection).toHtml());
        if (!saveMsgToFile(file, pictureFolder, fragment))
            break;
        QApplication::processEvents();
        if (!alive)
            break;
        if (progress.wasCanceled())
            break;
        progress.setValue(i + 1);
    }
    file.write(chatExportTail());
    file.close();
    return true;
}

// The rewrite calls the lambda with a picture's source and its target in the picture folder. A
// picture that can't be saved is only logged; a short write of the text returns false, which ends
// the loop in exportTo.
bool IMUI::saveMsgToFile(QFile& file, const QString& pictureFolder, const QString& fragment) {
    const QString tmp = tmpFolder();
    const QString rewritten =
        chatRewriteExportFragment(fragment, pictureFolder, [&](const QString& source, const QString& target) {
            // Rows share pictures such as the heads, so a target that is already there is kept and
            // not produced again.
            if (QFile::exists(target))
                return;
            const QString local = chatExportSourcePath(source);
            // A file URL, a Qt resource path starting with ':' and an absolute path count as
            // local. A bare name such as npic_head_host is none of these: it exists only as an
            // image in memory, so imageByName supplies it and it is saved as PNG.
            const bool isLocal = QUrl(source).isLocalFile() || local.startsWith(QLatin1Char(':')) ||
                                 QDir::isAbsolutePath(local);
            // Stays false for a local source that chatExportSourceAllowed turns down, so that
            // picture is not copied and ends in the log.
            bool saved = false;
            if (!isLocal)
                saved = imageByName(source).save(target, "PNG");
            else if (chatExportSourceAllowed(source, tmp))
                saved = QFile::copy(local, target);
            if (!saved)
                chatLogWarn("save imInfo:copy file %s to %s fail. ", source.toUtf8().constData(),
                            target.toUtf8().constData());
        });
    const QByteArray bytes = rewritten.toUtf8();
    // The count is compared in UTF-8 bytes, not characters; the -1 of a failed write is also below
    // it.
    if (file.write(bytes) < bytes.size()) {
        chatLogWarn("save msg to file failed! (err:%d)", int(file.error()));
        return false;
    }
    return true;
}

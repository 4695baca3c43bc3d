/*
 * Redirects the application folder to a temporary directory and answers modal windows for tests.
 * TempAppFolder installs its own module record and puts the previous handle back at the end, so
 * nested instances must be destroyed in reverse order. ModalAnswerer polls with a timer, because a
 * modal window blocks the test's own code while its event loop still runs timers.
 */
#include "TempAppFolder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include "qtutil/AppFolder.h"
#include "testing/FileDialogs.h"
#include "ui_controls/NBMsgBox.h"

namespace kittest {

TempAppFolder::TempAppFolder()
    : m_program((m_env.root() / "launchet").string()), m_before(qtutil::moduleHandle()) {
    m_module.magic = LAUNCHET_MODULE_MAGIC;
    m_module.size = sizeof m_module;
    // Points into m_program's buffer, so that string must stay unchanged while the record is
    // installed.
    m_module.path = m_program.c_str();
    for (auto& s : m_module.strings)
        s = "";
    qtutil::setModuleHandle(&m_module);
}

TempAppFolder::~TempAppFolder() { qtutil::setModuleHandle(m_before); }

QString TempAppFolder::path() const { return qtutil::getAppDirPath(); }

ModalAnswerer::ModalAnswerer(const QString& fileName) : m_fileName(fileName), m_timer(new QTimer) {
    QObject::connect(m_timer, &QTimer::timeout, [this] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            vt::test::TypeFileName(dialog, m_fileName);
            // Called by name because accept is protected in QFileDialog, and queued so that it
            // runs after this callback has returned.
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            box->button(QMessageBox::Yes)->click();
        } else if (auto* box = qobject_cast<ui_controls::NBMsgBox*>(modal)) {
            for (QLabel* label : box->findChildren<QLabel*>())
                messages.append(label->text());
            box->done(ui_controls::NBMsgBox::Ok);
        }
    });
    m_timer->start(50);
}

ModalAnswerer::~ModalAnswerer() { delete m_timer; }

}  // namespace kittest

// Driving Qt's file dialogs from a test the way a user does: wait for the dialog, type a name.
#pragma once

#include <functional>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QString>
#include <QTimer>

namespace vt::test {

// Puts a file name or path into the dialog's name field. QFileDialog::selectFile leaves that field
// alone while it has the keyboard focus, and whether it has it yet depends on when the window
// manager activated the dialog.
inline void TypeFileName(QFileDialog* dialog, const QString& name) {
    if (auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit"))
        edit->setText(name);
    else
        dialog->selectFile(name);
}

// Runs act once, on the next file dialog that is shown.
inline void WhenFileDialogShown(std::function<void(QFileDialog*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, act = std::move(act)] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        act(dialog);
    });
    timer->start();
}

}  // namespace vt::test

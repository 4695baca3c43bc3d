#include "updater_ui/CriticalBox.h"

#include <QApplication>
#include <QMessageBox>

namespace launchet {

void ShowCriticalBox(const std::string& caption, const std::string& text) {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return;
    QMessageBox::critical(nullptr, QString::fromStdString(caption), QString::fromStdString(text),
                          QMessageBox::Ok);
}

}  // namespace launchet

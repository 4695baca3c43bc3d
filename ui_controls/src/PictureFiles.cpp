#include "PictureFiles.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>

#include "KitLog.h"
#include "ui_controls/NBMsgBox.h"

namespace UICTL_HIDDEN ui_controls {

bool saveImageFile(const QImage& image, const QString& path) {
    if (image.isNull())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray format = QFileInfo(path).suffix().toLatin1();
    if (!image.save(&file, format.isEmpty() ? nullptr : format.constData())) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

void savePictureAs(const QString& source, QWidget* parent, const char* context) {
    if (source.isEmpty())
        return;
    const QString name = QFileDialog::getSaveFileName(
        parent, QCoreApplication::translate(context, "Save pictures"), QStringLiteral("Unnamed.jpg"),
        QCoreApplication::translate(context, "Image files (*.jpg);; Image files (*.bmp)"));
    if (name.isEmpty())
        return;
    const QString target = QFileInfo(name).absoluteFilePath();
    if (!saveImageFile(QImage(source), target)) {
        imLogWarn("save image %s to %s fail.", source.toLocal8Bit().constData(),
                  target.toLocal8Bit().constData());
        NBMsgBox::information(parent, QCoreApplication::translate(context, "Err"),
                              QCoreApplication::translate(context, "Failed to save picture!"), NBMsgBox::Ok);
    }
}

}  // namespace ui_controls

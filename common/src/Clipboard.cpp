#include "utilix/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QThread>

namespace {

QClipboard* UiClipboard() {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app || QThread::currentThread() != app->thread())
        return nullptr;
    return QGuiApplication::clipboard();
}

}  // namespace

int CopyBitmapToClipBoard(const std::string& imagePath) {
    try {
        QClipboard* clipboard = UiClipboard();
        if (!clipboard)
            return 0;
        QImage image;
        QImageReader reader(QString::fromStdString(imagePath));
        if (!reader.read(&image) || image.isNull())
            return 0;
        clipboard->setImage(image);
        return 1;
    } catch (...) {
        return 0;
    }
}

int WriteTextToClipboard(const std::string& text) {
    try {
        QClipboard* clipboard = UiClipboard();
        if (!clipboard)
            return 0;
        clipboard->setText(QString::fromStdString(text));
        return 1;
    } catch (...) {
        return 0;
    }
}

std::string ReadTextFromClipboard() {
    try {
        QClipboard* clipboard = UiClipboard();
        if (!clipboard)
            return std::string();
        return clipboard->text().toStdString();
    } catch (...) {
        return std::string();
    }
}

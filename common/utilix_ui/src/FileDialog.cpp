#include "utilix_ui/FileDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QThread>

#include "UiThread.h"
#include "dui/WindowApi.h"

namespace {

QString FromUtf8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }
std::string ToUtf8(const QString& s) { return s.toUtf8().toStdString(); }

// Turns "text\0*.a;*.b\0...\0" pairs into Qt's "text (*.a *.b)" filters.
QStringList NameFilters(const std::string& filter) {
    QStringList out;
    std::vector<std::string> parts;
    size_t start = 0;
    while (start < filter.size()) {
        size_t end = filter.find('\0', start);
        if (end == std::string::npos)
            end = filter.size();
        if (end == start)
            break;  // the list's closing zero
        parts.push_back(filter.substr(start, end - start));
        start = end + 1;
    }
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& p : FromUtf8(parts[i + 1]).split(';', Qt::SkipEmptyParts)) {
            QString pattern = p.trimmed();
            // "*.*" means every file, also names without a dot.
            patterns << (pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern);
        }
        out << FromUtf8(parts[i]) + QStringLiteral(" (") + patterns.join(' ') + QStringLiteral(")");
    }
    if (out.isEmpty())
        out << QStringLiteral("所有文件 (*)");
    return out;
}

// The owner's window; without one the active window stands in.
QWidget* Parent(HWND owner) {
    QWidget* widget = WidgetOfWindow(owner);
    return widget ? widget : QApplication::activeWindow();
}

void SetFilters(QFileDialog& dialog, const std::string& filter) {
    QStringList filters = NameFilters(filter);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.first());
}

// Runs a dialog made on the heap, never on the stack: a parent that goes while it runs (a menu
// that closes) deletes its children, and the dialog then ends as cancelled. The files chosen;
// none when cancelled.
QStringList Run(QFileDialog* made) {
    QPointer<QFileDialog> dialog = made;
    const bool accepted = dialog->exec() == QDialog::Accepted;
    QStringList files;
    if (dialog) {
        if (accepted)
            files = dialog->selectedFiles();
        delete dialog.data();
    }
    return files;
}

// fn() on the UI thread; 0 elsewhere or when it throws.
template <class Fn>
int OnUiThreadOnly(Fn fn) {
    if (!OnUiThread())
        return 0;
    try {
        return fn();
    } catch (...) {
        return 0;
    }
}

// The files the user chose in a dialog of the modes and the filter, proposing the file proposed;
// none when the user cancelled.
QStringList ChooseFiles(HWND owner, QFileDialog::AcceptMode accept, QFileDialog::FileMode mode,
                        const std::string& filter, const QString& proposed = QString()) {
    auto* dialog = new QFileDialog(Parent(owner));
    dialog->setAcceptMode(accept);
    dialog->setFileMode(mode);
    SetFilters(*dialog, filter);
    if (!proposed.isEmpty()) {
        QString name = proposed.mid(proposed.lastIndexOf('/') + 1);
        int dot = name.lastIndexOf('.');
        if (dot >= 0)
            dialog->setDefaultSuffix(name.mid(dot + 1));
        dialog->selectFile(proposed);
    }
    return Run(dialog);
}

}  // namespace

int GetSaveFileNameUtil(std::string& path, std::string filter, HWND owner) {
    return OnUiThreadOnly([&] {
        const QStringList files =
            ChooseFiles(owner, QFileDialog::AcceptSave, QFileDialog::AnyFile, filter, FromUtf8(path));
        if (files.isEmpty())
            return 0;
        path = ToUtf8(files.first());
        return 1;
    });
}

int GetOpenFileNameUtil(std::string& path, const std::string& filter, HWND owner) {
    return OnUiThreadOnly([&] {
        const QStringList files =
            ChooseFiles(owner, QFileDialog::AcceptOpen, QFileDialog::ExistingFile, filter);
        if (files.isEmpty())
            return 0;
        path = ToUtf8(files.first());
        return 1;
    });
}

int GetMultiFileNameUtil(std::vector<std::pair<std::string, std::string>>& files, const std::string& filter,
                         HWND owner) {
    return OnUiThreadOnly([&] {
        const QStringList chosen =
            ChooseFiles(owner, QFileDialog::AcceptOpen, QFileDialog::ExistingFiles, filter);
        std::vector<std::pair<std::string, std::string>> picked;
        for (const QString& f : chosen)
            picked.emplace_back(ToUtf8(QFileInfo(f).fileName()), ToUtf8(f));
        files.insert(files.end(), picked.begin(), picked.end());
        return picked.empty() ? 0 : 1;
    });
}

namespace {

// The chosen folder, or nothing when the user cancelled; the picker opens in start when it is a
// folder.
bool PickFolder(QWidget* parent, const QString& title, QString* folder, const QString& start = QString()) {
    auto* dialog = new QFileDialog(parent, title);
    if (!start.isEmpty() && QFileInfo(start).isDir())
        dialog->setDirectory(start);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly, true);
    const QStringList chosen = Run(dialog);
    if (chosen.isEmpty())
        return false;
    *folder = chosen.first();
    return true;
}

}  // namespace

int BrowseForFolderUtil(std::string& path, HWND owner, std::string title, const std::string& startFolder) {
    return OnUiThreadOnly([&] {
        QString folder;
        if (PickFolder(Parent(owner), FromUtf8(title), &folder, FromUtf8(startFolder)))
            path = ToUtf8(folder);
        return 1;
    });
}

int BrowseFolder(std::string& path) {
    return OnUiThreadOnly([&] {
        QString folder;
        if (!PickFolder(nullptr, QStringLiteral("请选择路径: "), &folder))
            return 0;
        path = ToUtf8(folder);
        return 1;
    });
}

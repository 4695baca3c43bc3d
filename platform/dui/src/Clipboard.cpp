/*
 * Maps numeric clipboard formats to mime types and carries text, images, file lists and raw bytes
 * between QMimeData and the system clipboard. Formats beyond the few standard ones are names in
 * one process-wide table under a mutex, and their mime type is "application/x-" plus the name. The
 * functions that take a QMimeData need no clipboard; those that work on the clipboard itself wrap
 * them or Qt's own calls. New content goes out through SetClipboardMimeData, which takes over the
 * object whether it succeeds or not.
 */
#include "dui/Clipboard.h"

#include <cctype>
#include <map>
#include <mutex>
#include <string_view>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

namespace DuiLib {

namespace {

// Both maps gain an entry together under the lock and none is removed, so names.size() is also the
// number of ids handed out.
struct Registry {
    std::mutex lock;
    std::map<std::string, UINT> byName;  // lower-case name
    std::map<UINT, std::string> names;   // as first registered
};

Registry& Formats() {
    // Built on first use, so formats can be registered even from static initialisers elsewhere.
    static Registry r;
    return r;
}

// A name becomes part of a mime type, so blanks, control characters, non-ASCII bytes and mime
// separators are refused: "My Format" fails on its space. The loop uses unsigned char so that
// bytes above 0x7F compare as large, not negative.
bool ValidName(const std::string& name) {
    if (name.empty() || name.size() > 200)
        return false;
    for (unsigned char c : name)
        if (c <= 0x20 || c >= 0x7F ||
            std::string_view("()<>@,;:\\\"/[]?=").find(char(c)) != std::string_view::npos)
            return false;
    return true;
}

// The clipboard needs a QGuiApplication. With none, or with only a QCoreApplication, the cast
// gives null, and the callers treat that as failure.
QClipboard* Board() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard()
                                                                        : nullptr;
}

}  // namespace

// Names are matched without regard to case: "MyData" and then "MYDATA" give the same id, and the
// stored spelling stays "MyData". Returns 0 for an invalid name or a full table.
UINT RegisterClipboardFormat(const std::string& name) {
    if (!ValidName(name))
        return 0;
    std::string key;
    for (char c : name)
        key += char(std::tolower(static_cast<unsigned char>(c)));
    Registry& r = Formats();
    std::lock_guard<std::mutex> g(r.lock);
    auto it = r.byName.find(key);
    if (it != r.byName.end())
        return it->second;
    if (r.names.size() >= 0x3FFF)
        return 0;
    // Ids are dense, so the first name gets kFirstRegisteredFormat and the last possible one lies
    // 0x3FFE above it. Removing an entry would make a later id collide with an existing one.
    UINT id = kFirstRegisteredFormat + UINT(r.names.size());
    r.byName.emplace(key, id);
    r.names.emplace(id, name);
    return id;
}

std::string GetClipboardFormatName(UINT format) {
    Registry& r = Formats();
    std::lock_guard<std::mutex> g(r.lock);
    auto it = r.names.find(format);
    return it == r.names.end() ? std::string() : it->second;
}

// An id that is neither standard nor registered gives an empty string, which callers must test
// before using it as a mime type.
QString ClipboardFormatMime(UINT format) {
    switch (format) {
    case CF_TEXT:
    case CF_UNICODETEXT: return QStringLiteral("text/plain");
    case CF_HDROP: return QStringLiteral("text/uri-list");
    case CF_BITMAP:
    case CF_DIB: return QStringLiteral("application/x-qt-image");
    default: break;
    }
    std::string name = GetClipboardFormatName(format);
    return name.empty() ? QString() : QStringLiteral("application/x-") + QString::fromStdString(name);
}

bool HasClipboardFormat(const QMimeData* data, UINT format) {
    if (!data)
        return false;
    switch (format) {
    case CF_TEXT:
    case CF_UNICODETEXT: return data->hasText();
    // A list that holds only web addresses does not count as files, since GetMimeFiles keeps local
    // ones alone.
    case CF_HDROP: return !GetMimeFiles(data).empty();
    case CF_BITMAP:
    case CF_DIB: return data->hasImage();
    default: break;
    }
    QString mime = ClipboardFormatMime(format);
    return !mime.isEmpty() && data->hasFormat(mime);
}

bool GetMimeFormatData(const QMimeData* data, UINT format, std::string* bytes) {
    // Presence is checked first, so a true result with empty bytes means that the format is there
    // with an empty payload.
    if (!data || !bytes || !HasClipboardFormat(data, format))
        return false;
    // Both text formats give UTF-8 bytes, the wide one included.
    if (format == CF_TEXT || format == CF_UNICODETEXT) {
        *bytes = data->text().toStdString();
        return true;
    }
    if (format == CF_HDROP || format == CF_BITMAP || format == CF_DIB)
        return false;  // GetMimeFiles / the image
    QByteArray b = data->data(ClipboardFormatMime(format));
    // Copies by length, so zero bytes inside the payload survive.
    bytes->assign(b.constData(), size_t(b.size()));
    return true;
}

bool SetMimeFormatData(QMimeData* data, UINT format, const std::string& bytes) {
    if (!data)
        return false;
    if (format == CF_TEXT || format == CF_UNICODETEXT) {
        data->setText(QString::fromStdString(bytes));
        return true;
    }
    // Of the standard formats only text can be set from bytes; files and images have functions of
    // their own.
    if (format < kFirstRegisteredFormat)
        return false;
    QString mime = ClipboardFormatMime(format);
    if (mime.isEmpty())
        return false;
    data->setData(mime, QByteArray(bytes.data(), int(bytes.size())));
    return true;
}

std::vector<std::string> GetMimeFiles(const QMimeData* data) {
    std::vector<std::string> out;
    if (!data || !data->hasUrls())
        return out;
    for (const QUrl& u : data->urls())
        if (u.isLocalFile())
            out.push_back(u.toLocalFile().toStdString());
    return out;
}

void SetMimeFiles(QMimeData* data, const std::vector<std::string>& paths) {
    if (!data)
        return;
    QList<QUrl> urls;
    for (const auto& p : paths)
        urls.push_back(QUrl::fromLocalFile(QString::fromStdString(p)));
    data->setUrls(urls);
}

bool IsClipboardFormatAvailable(UINT format) {
    QClipboard* cb = Board();
    return cb && HasClipboardFormat(cb->mimeData(), format);
}

// The caller must not touch or delete data after this call: it is deleted on failure and belongs
// to the clipboard on success.
bool SetClipboardMimeData(QMimeData* data) {
    QClipboard* cb = Board();
    if (!cb || !data) {
        delete data;
        return false;
    }
    cb->setMimeData(data);
    return true;
}

bool SetClipboardText(const std::string& text) {
    auto* d = new QMimeData;
    d->setText(QString::fromStdString(text));
    return SetClipboardMimeData(d);
}

std::string GetClipboardText() {
    QClipboard* cb = Board();
    return cb ? cb->text().toStdString() : std::string();
}

bool SetClipboardImage(const QImage& image) {
    if (image.isNull())
        return false;
    auto* d = new QMimeData;
    d->setImageData(image);
    return SetClipboardMimeData(d);
}

QImage GetClipboardImage() {
    QClipboard* cb = Board();
    return cb ? cb->image() : QImage();
}

bool SetClipboardFiles(const std::vector<std::string>& paths) {
    auto* d = new QMimeData;
    SetMimeFiles(d, paths);
    return SetClipboardMimeData(d);
}

std::vector<std::string> GetClipboardFiles() {
    QClipboard* cb = Board();
    return cb ? GetMimeFiles(cb->mimeData()) : std::vector<std::string>();
}

bool SetClipboardData(UINT format, const std::string& bytes) {
    auto* d = new QMimeData;
    // Until SetClipboardMimeData is called the object is still owned here, hence the delete on
    // this path only.
    if (!SetMimeFormatData(d, format, bytes)) {
        delete d;
        return false;
    }
    return SetClipboardMimeData(d);
}

bool GetClipboardData(UINT format, std::string* bytes) {
    QClipboard* cb = Board();
    return cb && GetMimeFormatData(cb->mimeData(), format, bytes);
}

bool EmptyClipboard() {
    QClipboard* cb = Board();
    if (!cb)
        return false;
    cb->clear();
    return true;
}

}  // namespace DuiLib

// Pieces shared by the web engine module's sources.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QList>
#include <QWebEnginePage>
#include <QWebEngineScript>

#include "BrowserEngine.h"

class QWebEngineDownloadItem;
class QWebEngineProfile;

namespace browser::detail {

// The profile every control uses, with CCefAutoInit's settings applied on first use.
QWebEngineProfile* Profile();

// The scripts injected into every page: qwebchannel.js with the query function, then one per
// extension with its page functions.
QList<QWebEngineScript> PageScripts();

// The object a page reaches over the web channel, as "vtBridge". Slots are called by the page.
class PageBridge : public QObject {
    Q_OBJECT
public:
    explicit PageBridge(QObject* parent) : QObject(parent) {}

    std::function<void()> onDocumentReady;
    std::function<void(int, const QString&, bool)> onQuery;
    std::function<void(int)> onCancel;
    std::function<void(int, const QString&, const QString&, const QVariantList&)> onCallNative;

public slots:
    void documentReady() {
        if (onDocumentReady)
            onDocumentReady();
    }
    void query(int id, const QString& request, bool persistent) {
        if (onQuery)
            onQuery(id, request, persistent);
    }
    void cancel(int id) {
        if (onCancel)
            onCancel(id);
    }
    void callNative(int id, const QString& extension, const QString& function, const QVariantList& args) {
        if (onCallNative)
            onCallNative(id, extension, function, args);
    }

signals:
    void queryAnswer(int id, bool success, int code, const QString& text, bool done);
    void nativeAnswer(int id, bool success, const QVariant& value, const QString& error);
};

// The page of a control: reports main-frame navigations and new-window requests.
class BrowserPage : public QWebEnginePage {
    Q_OBJECT
public:
    BrowserPage(QWebEngineProfile* profile, QObject* parent) : QWebEnginePage(profile, parent) {}

    std::function<void(const QUrl&)> onNavigate;
    std::function<void(const QUrl&)> onNewWindow;
    std::function<void(QWebEngineDownloadItem*)> onDownload;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;
};

}  // namespace browser::detail

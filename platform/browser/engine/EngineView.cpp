// The web engine module: the pages of the browser controls over Qt WebEngine.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEngineDownloadItem>
#include <QWebEngineHistory>
#include <QWebEngineProfile>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "EngineInternal.h"
#include "browser/CEFWebBrowserUI.h"
#include "browser/CefAutoInit.h"
#include "browser/ClientHandler.h"
#include "browser/HostRules.h"
#include "browser/V8BaseHandler.h"

using namespace browser::detail;

namespace {

// Stands in for a new window only long enough to learn its address.
class NewWindowCatcher : public QWebEnginePage {
public:
    NewWindowCatcher(QWebEngineProfile* profile, QObject* parent, std::function<void(const QUrl&)> onUrl)
        : QWebEnginePage(profile, parent), onUrl_(std::move(onUrl)) {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
        if (onUrl_) {
            auto f = std::move(onUrl_);
            onUrl_ = nullptr;
            f(url);
        }
        deleteLater();
        return false;
    }

private:
    std::function<void(const QUrl&)> onUrl_;
};

void RouteDownloads(QWebEngineProfile* profile) {
    static bool connected = false;
    if (connected)
        return;
    connected = true;
    QObject::connect(profile, &QWebEngineProfile::downloadRequested, [](QWebEngineDownloadItem* item) {
        auto* page = qobject_cast<BrowserPage*>(item->page());
        if (!page || !page->onDownload)
            item->cancel();
        else
            page->onDownload(item);
    });
}

// A free name in the folder: "name", "name (1)", "name (2)", ...
QString UniqueName(const QDir& dir, const QString& name) {
    if (!dir.exists(name))
        return name;
    const QFileInfo info(name);
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : "." + info.suffix();
    for (int i = 1; i < 10000; ++i) {
        const QString candidate = QString("%1 (%2)%3").arg(base).arg(i).arg(suffix);
        if (!dir.exists(candidate))
            return candidate;
    }
    return {};
}

}  // namespace

namespace browser::detail {

bool BrowserPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
    if (isMainFrame && onNavigate)
        onNavigate(url);
    return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
}

QWebEnginePage* BrowserPage::createWindow(WebWindowType) {
    QPointer<BrowserPage> self(this);
    // Parented to this page, so a window that never navigates goes with it.
    return new NewWindowCatcher(profile(), this, [self](const QUrl& url) {
        if (self && self->onNewWindow)
            self->onNewWindow(url);
    });
}

QWebEngineProfile* Profile() {
    static QWebEngineProfile* profile = [] {
        QWebEngineProfile* p = QWebEngineProfile::defaultProfile();
        if (CCefAutoInit* init = CCefAutoInit::Instance()) {
            const CCefSettings& s = init->GetSettings();
            if (!s.userAgent.empty())
                p->setHttpUserAgent(QString::fromStdString(s.userAgent));
            if (!s.dataPath.empty()) {
                QDir().mkpath(QString::fromStdString(s.dataPath));
                p->setPersistentStoragePath(QString::fromStdString(s.dataPath));
            }
            if (!s.cachePath.empty()) {
                QDir().mkpath(QString::fromStdString(s.cachePath));
                p->setCachePath(QString::fromStdString(s.cachePath));
            }
            const std::string& lang = s.acceptLanguage.empty() ? s.locale : s.acceptLanguage;
            if (!lang.empty())
                p->setHttpAcceptLanguage(QString::fromStdString(lang));
        }
        return p;
    }();
    return profile;
}

}  // namespace browser::detail

namespace {

class CEngineView final : public IEngineView {
public:
    explicit CEngineView(EngineViewHost host) : host_(std::move(host)) { Build(); }
    ~CEngineView() override;

    QWidget* Widget() override { return holder_; }
    void Load(const std::string& url) override;
    void GoBack() override { page_->triggerAction(QWebEnginePage::Back); }
    void GoForward() override { page_->triggerAction(QWebEnginePage::Forward); }
    void Reload(bool ignoreCache) override {
        page_->triggerAction(ignoreCache ? QWebEnginePage::ReloadAndBypassCache : QWebEnginePage::Reload);
    }
    bool CanGoBack() const override { return page_->history()->canGoBack(); }
    bool CanGoForward() const override { return page_->history()->canGoForward(); }
    bool IsLoading() const override { return loading_; }
    std::string Url() const override { return page_->url().toString().toStdString(); }
    void Run(const std::string& code, bool wantResult) override;

private:
    void Build();
    // Returns false when the control, and this page with it, went away during the notification.
    bool Notify(const char* type, const std::string& text, LPARAM lParam = 0) {
        std::weak_ptr<int> guard = alive_;
        return host_.notify(type, text, lParam) && !guard.expired();
    }
    void DocumentArrived();
    void CallNative(int id, const QString& extension, const QString& function, const QVariantList& args);
    void Download(QWebEngineDownloadItem* item);
    void ShowMenu(const QPoint& pos);

    EngineViewHost host_;
    QPointer<QWidget> holder_;
    QPointer<QWebEngineView> view_;
    BrowserPage* page_ = nullptr;
    PageBridge* bridge_ = nullptr;
    QUrl navigatingTo_;
    bool loading_ = false;
    // Between the start of a load and its new document: scripts wait for the document.
    bool awaitingDocument_ = false;
    std::vector<std::pair<std::string, bool>> queued_;  // script, wants its result
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

void CEngineView::Load(const std::string& url) {
    QUrl u(QString::fromStdString(url));
    if (u.scheme().isEmpty())
        u = QUrl::fromUserInput(QString::fromStdString(url));
    page_->load(u);
}

void CEngineView::Run(const std::string& code, bool wantResult) {
    if (awaitingDocument_) {
        queued_.emplace_back(code, wantResult);
        return;
    }
    if (!wantResult) {
        page_->runJavaScript(QString::fromStdString(code));
        return;
    }
    std::weak_ptr<int> guard = alive_;
    page_->runJavaScript(QString::fromStdString(code), [guard, this, code](const QVariant& result) {
        if (!guard.expired())
            host_.scriptReturned(code, result);
    });
}

void CEngineView::DocumentArrived() {
    awaitingDocument_ = false;
    auto scripts = std::move(queued_);
    queued_.clear();
    for (const auto& [code, wantResult] : scripts)
        Run(code, wantResult);
}

void CEngineView::CallNative(int id, const QString& extension, const QString& function,
                             const QVariantList& args) {
    if (!CClientHandler::IsUrlAuthorized(Url())) {
        emit bridge_->nativeAnswer(id, false, QVariant(), "unauthorized");
        return;
    }
    CV8BaseHandler* handler = FindExtensionHandler(extension.toStdString());
    if (!handler) {
        emit bridge_->nativeAnswer(id, false, QVariant(), "unknown extension");
        return;
    }
    QVariant retval;
    std::string exception;
    bool handled = false;
    std::weak_ptr<int> guard = alive_;
    {
        CurrentBrowserScope scope(host_.control);
        handled = handler->Execute(function.toStdString(), args, retval, exception);
    }
    if (guard.expired())
        return;
    if (!exception.empty())
        emit bridge_->nativeAnswer(id, false, QVariant(), QString::fromStdString(exception));
    else if (!handled)
        emit bridge_->nativeAnswer(id, false, QVariant(), "not handled");
    else
        emit bridge_->nativeAnswer(id, true, retval, QString());
}

void CEngineView::Download(QWebEngineDownloadItem* item) {
    const std::string downloadPath = host_.downloadPath();
    if (downloadPath.empty()) {
        item->cancel();
        return;
    }
    QDir dir(QString::fromStdString(downloadPath));
    if (!dir.mkpath(".")) {
        item->cancel();
        return;
    }
    const QString name = UniqueName(
        dir, QString::fromStdString(browser::SafeDownloadFileName(item->downloadFileName().toStdString())));
    if (name.isEmpty()) {
        item->cancel();
        return;
    }
    item->setDownloadDirectory(dir.absolutePath());
    item->setDownloadFileName(name);
    item->accept();
}

void CEngineView::ShowMenu(const QPoint& pos) {
    if (!page_->hasSelection())
        return;
    QMenu menu(view_);
    QAction* copy = menu.addAction(QString::fromUtf8("复制"));
    std::weak_ptr<int> guard = alive_;
    QAction* chosen = menu.exec(view_->mapToGlobal(pos));
    if (!guard.expired() && chosen == copy)
        Notify("MenuCopySelection", page_->selectedText().toStdString());
}

void CEngineView::Build() {
    QWebEngineProfile* profile = Profile();
    RouteDownloads(profile);

    holder_ = new QWidget;
    auto* layout = new QVBoxLayout(holder_);
    layout->setContentsMargins(0, 0, 0, 0);
    view_ = new QWebEngineView(holder_);
    layout->addWidget(view_);
    page_ = new BrowserPage(profile, view_);
    view_->setPage(page_);
    // Pages may ask for new windows; the owner hears of them through "MSG_OPENURL".
    page_->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(view_, &QWidget::customContextMenuRequested,
                     [this](const QPoint& pos) { ShowMenu(pos); });

    page_->scripts().insert(PageScripts());
    bridge_ = new PageBridge(page_);
    auto* channel = new QWebChannel(page_);
    channel->registerObject("vtBridge", bridge_);
    page_->setWebChannel(channel);

    CClientHandler* client = host_.client;
    client->SetAnswerSender(
        [this](int jsId, bool ok, int code, const std::string& text, bool done, bool refusal) {
            // Only a page the router serves hears a handler's answer.
            if (!refusal && !CClientHandler::IsUrlAuthorized(Url()))
                return;
            emit bridge_->queryAnswer(jsId, ok, code, QString::fromStdString(text), done);
        });
    bridge_->onDocumentReady = [this, client] {
        client->CancelAll();
        DocumentArrived();
    };
    bridge_->onQuery = [this, client](int id, const QString& request, bool persistent) {
        client->OnPageQuery(id, Url(), request.toStdString(), persistent);
    };
    bridge_->onCancel = [client](int id) { client->OnPageCancel(id); };
    bridge_->onCallNative = [this](int id, const QString& ext, const QString& fn, const QVariantList& args) {
        CallNative(id, ext, fn, args);
    };

    page_->onNavigate = [this](const QUrl& url) { navigatingTo_ = url; };
    page_->onNewWindow = [this](const QUrl& url) { Notify("MSG_OPENURL", url.toString().toStdString()); };
    page_->onDownload = [this](QWebEngineDownloadItem* item) { Download(item); };
    QObject::connect(page_, &QWebEnginePage::loadStarted, [this] {
        loading_ = true;
        awaitingDocument_ = true;
        const QUrl url = navigatingTo_.isEmpty() ? page_->requestedUrl() : navigatingTo_;
        Notify("UrlLoadStart", url.toString().toStdString());
    });
    QObject::connect(page_, &QWebEnginePage::urlChanged,
                     [this](const QUrl& url) { Notify("AddressChange", url.toString().toStdString()); });
    QObject::connect(page_, &QWebEnginePage::loadFinished, [this](bool ok) {
        loading_ = false;
        navigatingTo_.clear();
        std::weak_ptr<int> guard = alive_;
        DocumentArrived();
        if (!guard.expired())
            Notify("UrlLoadEnd", Url(), ok ? 1 : 0);
    });
}

CEngineView::~CEngineView() {
    alive_.reset();
    page_->disconnect();
    page_->onNavigate = nullptr;
    page_->onNewWindow = nullptr;
    page_->onDownload = nullptr;
    bridge_->onDocumentReady = nullptr;
    bridge_->onQuery = nullptr;
    bridge_->onCancel = nullptr;
    bridge_->onCallNative = nullptr;
    host_.client->SetAnswerSender([](int, bool, int, const std::string&, bool, bool) {});
    // The view may be in the middle of one of its own signals: let it go once that has returned.
    if (view_) {
        view_->disconnect();
        view_->hide();
        view_->setParent(nullptr);
        view_->deleteLater();
    }
}

class CEngine final : public IEngine {
public:
    std::unique_ptr<IEngineView> MakeView(const EngineViewHost& host) override {
        return std::make_unique<CEngineView>(host);
    }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) IEngine* VtBrowserEngine() {
    static CEngine engine;
    return &engine;
}

#include "browser/CEFWebBrowserUI.h"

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

#include "BrowserInternal.h"
#include "browser/CefAutoInit.h"
#include "browser/ClientHandler.h"
#include "browser/HostRules.h"
#include "browser/JavascriptReturn.h"
#include "browser/V8BaseHandler.h"
#include "dui/DialogBuilder.h"
#include "dui/PaintManagerUI.h"

using namespace browser::detail;

namespace {

[[maybe_unused]] const bool kRegistered = [] {
    DuiLib::CDialogBuilder::RegisterControl("CEFWebBrowser",
                                            []() -> DuiLib::CControlUI* { return new CCEFWebBrowserUI; });
    return true;
}();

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

}  // namespace browser::detail

struct CCEFWebBrowserUI::Impl {
    CCEFWebBrowserUI* self = nullptr;
    QPointer<QWidget> holder;
    QPointer<QWebEngineView> view;
    BrowserPage* page = nullptr;
    PageBridge* bridge = nullptr;
    std::unique_ptr<CClientHandler> client;
    IJavascriptReturn* jsReturn = nullptr;
    std::string downloadPath;
    QUrl navigatingTo;
    bool loading = false;
    // Between the start of a load and its new document: scripts wait for the document.
    bool awaitingDocument = false;
    std::vector<std::pair<std::string, bool>> queued;  // script, wants its result
    std::shared_ptr<int> alive = std::make_shared<int>(0);
    const std::string* notifying = nullptr;  // the text of the notification being delivered

    std::string PageUrl() const { return page ? page->url().toString().toStdString() : std::string(); }

    // Returns false when the control went away during the notification.
    bool Notify(const char* type, const std::string& text, LPARAM lParam = 0) {
        DuiLib::CPaintManagerUI* manager = self->GetManager();
        if (!manager)
            return true;
        std::weak_ptr<int> guard = alive;
        std::string payload = text;
        const std::string* outer = notifying;
        notifying = &payload;
        manager->SendNotify(self, type, reinterpret_cast<WPARAM>(&payload), lParam, false);
        if (guard.expired())
            return false;
        notifying = outer;
        return true;
    }

    void Run(const std::string& code, bool wantResult) {
        if (!page)
            return;
        if (awaitingDocument) {
            queued.emplace_back(code, wantResult);
            return;
        }
        if (!wantResult) {
            page->runJavaScript(QString::fromStdString(code));
            return;
        }
        std::weak_ptr<int> guard = alive;
        CCEFWebBrowserUI* owner = self;
        page->runJavaScript(QString::fromStdString(code), [guard, owner, code](const QVariant& result) {
            if (guard.expired())
                return;
            if (IJavascriptReturn* r = owner->d->jsReturn)
                r->OnExecuteJsCodeReturn(code, result);
        });
    }

    void DocumentArrived() {
        awaitingDocument = false;
        auto scripts = std::move(queued);
        queued.clear();
        for (const auto& [code, wantResult] : scripts)
            Run(code, wantResult);
    }

    void CallNative(int id, const QString& extension, const QString& function, const QVariantList& args) {
        if (!CClientHandler::IsUrlAuthorized(PageUrl())) {
            emit bridge->nativeAnswer(id, false, QVariant(), "unauthorized");
            return;
        }
        CV8BaseHandler* handler = FindExtensionHandler(extension.toStdString());
        if (!handler) {
            emit bridge->nativeAnswer(id, false, QVariant(), "unknown extension");
            return;
        }
        QVariant retval;
        std::string exception;
        bool handled = false;
        std::weak_ptr<int> guard = alive;
        {
            CurrentBrowserScope scope(self);
            handled = handler->Execute(function.toStdString(), args, retval, exception);
        }
        if (guard.expired())
            return;
        if (!exception.empty())
            emit bridge->nativeAnswer(id, false, QVariant(), QString::fromStdString(exception));
        else if (!handled)
            emit bridge->nativeAnswer(id, false, QVariant(), "not handled");
        else
            emit bridge->nativeAnswer(id, true, retval, QString());
    }

    void Download(QWebEngineDownloadItem* item) {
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
            dir,
            QString::fromStdString(browser::SafeDownloadFileName(item->downloadFileName().toStdString())));
        if (name.isEmpty()) {
            item->cancel();
            return;
        }
        item->setDownloadDirectory(dir.absolutePath());
        item->setDownloadFileName(name);
        item->accept();
    }

    void ShowMenu(const QPoint& pos) {
        if (!page || !page->hasSelection())
            return;
        QMenu menu(view);
        QAction* copy = menu.addAction(QString::fromUtf8("复制"));
        std::weak_ptr<int> guard = alive;
        QAction* chosen = menu.exec(view->mapToGlobal(pos));
        if (!guard.expired() && chosen == copy && page)
            Notify("MenuCopySelection", page->selectedText().toStdString());
    }

    void Build();
};

void CCEFWebBrowserUI::Impl::Build() {
    CCefAutoInit* init = CCefAutoInit::Instance();
    if (!init || !init->IsInitSucc() || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    QWebEngineProfile* profile = Profile();
    RouteDownloads(profile);

    holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    view = new QWebEngineView(holder);
    layout->addWidget(view);
    page = new BrowserPage(profile, view);
    view->setPage(page);
    // Pages may ask for new windows; the owner hears of them through "MSG_OPENURL".
    page->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(view, &QWidget::customContextMenuRequested,
                     [this](const QPoint& pos) { ShowMenu(pos); });

    page->scripts().insert(PageScripts());
    bridge = new PageBridge(page);
    auto* channel = new QWebChannel(page);
    channel->registerObject("vtBridge", bridge);
    page->setWebChannel(channel);

    client->SetAnswerSender(
        [this](int jsId, bool ok, int code, const std::string& text, bool done, bool refusal) {
            // Only a page the router serves hears a handler's answer.
            if (!refusal && !CClientHandler::IsUrlAuthorized(PageUrl()))
                return;
            emit bridge->queryAnswer(jsId, ok, code, QString::fromStdString(text), done);
        });
    bridge->onDocumentReady = [this] {
        client->CancelAll();
        DocumentArrived();
    };
    bridge->onQuery = [this](int id, const QString& request, bool persistent) {
        client->OnPageQuery(id, PageUrl(), request.toStdString(), persistent);
    };
    bridge->onCancel = [this](int id) { client->OnPageCancel(id); };
    bridge->onCallNative = [this](int id, const QString& ext, const QString& fn, const QVariantList& args) {
        CallNative(id, ext, fn, args);
    };

    page->onNavigate = [this](const QUrl& url) { navigatingTo = url; };
    page->onNewWindow = [this](const QUrl& url) { Notify("MSG_OPENURL", url.toString().toStdString()); };
    page->onDownload = [this](QWebEngineDownloadItem* item) { Download(item); };
    QObject::connect(page, &QWebEnginePage::loadStarted, [this] {
        loading = true;
        awaitingDocument = true;
        const QUrl url = navigatingTo.isEmpty() ? page->requestedUrl() : navigatingTo;
        Notify("UrlLoadStart", url.toString().toStdString());
    });
    QObject::connect(page, &QWebEnginePage::urlChanged,
                     [this](const QUrl& url) { Notify("AddressChange", url.toString().toStdString()); });
    QObject::connect(page, &QWebEnginePage::loadFinished, [this](bool ok) {
        loading = false;
        navigatingTo.clear();
        std::weak_ptr<int> guard = alive;
        DocumentArrived();
        if (!guard.expired())
            Notify("UrlLoadEnd", PageUrl(), ok ? 1 : 0);
    });
}

CCEFWebBrowserUI::CCEFWebBrowserUI() : d(std::make_unique<Impl>()) {
    d->self = this;
    d->client = std::make_unique<CClientHandler>(this);
    d->Build();
    if (d->holder)
        SetWidget(d->holder);
}

CCEFWebBrowserUI::~CCEFWebBrowserUI() {
    d->alive.reset();
    d->client->CancelAll();
    if (d->page) {
        d->page->disconnect();
        d->page->onNavigate = nullptr;
        d->page->onNewWindow = nullptr;
        d->page->onDownload = nullptr;
        d->bridge->onDocumentReady = nullptr;
        d->bridge->onQuery = nullptr;
        d->bridge->onCancel = nullptr;
        d->bridge->onCallNative = nullptr;
        d->client->SetAnswerSender([](int, bool, int, const std::string&, bool, bool) {});
    }
    // The view may be in the middle of one of its own signals: let it go once that has returned.
    if (d->view) {
        d->view->disconnect();
        d->view->hide();
        d->view->setParent(nullptr);
        d->view->deleteLater();
    }
}

const char* CCEFWebBrowserUI::GetClass() const { return "CEFWebBrowserUI"; }

void* CCEFWebBrowserUI::GetInterface(const std::string& name) {
    if (name == "CEFWebBrowser")
        return static_cast<CCEFWebBrowserUI*>(this);
    return CWidgetHostUI::GetInterface(name);
}

void CCEFWebBrowserUI::SetAttribute(const std::string& name, const std::string& value) {
    if (name == "url")
        LoadUrl(value);
    else
        CWidgetHostUI::SetAttribute(name, value);
}

bool CCEFWebBrowserUI::IsValid() const { return d->page != nullptr; }

void CCEFWebBrowserUI::LoadUrl(const std::string& url) {
    if (!d->page || url.empty())
        return;
    QUrl u(QString::fromStdString(url));
    if (u.scheme().isEmpty())
        u = QUrl::fromUserInput(QString::fromStdString(url));
    d->page->load(u);
}

void CCEFWebBrowserUI::GoBack() {
    if (d->page)
        d->page->triggerAction(QWebEnginePage::Back);
}

void CCEFWebBrowserUI::GoForward() {
    if (d->page)
        d->page->triggerAction(QWebEnginePage::Forward);
}

void CCEFWebBrowserUI::Reload() {
    if (d->page)
        d->page->triggerAction(QWebEnginePage::Reload);
}

void CCEFWebBrowserUI::ReloadIgnoreCache() {
    if (d->page)
        d->page->triggerAction(QWebEnginePage::ReloadAndBypassCache);
}

bool CCEFWebBrowserUI::CanGoBack() const { return d->page && d->page->history()->canGoBack(); }

bool CCEFWebBrowserUI::CanGoForward() const { return d->page && d->page->history()->canGoForward(); }

bool CCEFWebBrowserUI::IsLoading() const { return d->loading; }

std::string CCEFWebBrowserUI::GetUrl() const { return d->PageUrl(); }

void CCEFWebBrowserUI::ExecuteJsCode(const std::string& code) { d->Run(code, false); }

void CCEFWebBrowserUI::ExecuteJsCodeAsync(const std::string& code) { d->Run(code, true); }

void CCEFWebBrowserUI::SetDownloadPath(const std::string& path) { d->downloadPath = path; }

std::string CCEFWebBrowserUI::GetDownloadPath() const { return d->downloadPath; }

void CCEFWebBrowserUI::SetJavascriptReturn(IJavascriptReturn* receiver) { d->jsReturn = receiver; }

IJavascriptReturn* CCEFWebBrowserUI::GetJavascriptReturn() const { return d->jsReturn; }

CClientHandler* CCEFWebBrowserUI::GetClientHandler() const { return d->client.get(); }

std::string CCEFWebBrowserUI::NotifyText(const DuiLib::TNotifyUI& msg) {
    const auto* browser = dynamic_cast<const CCEFWebBrowserUI*>(msg.pSender);
    if (!browser || !browser->d->notifying || reinterpret_cast<WPARAM>(browser->d->notifying) != msg.wParam)
        return std::string();
    return *browser->d->notifying;
}

void CCEFWebBrowserUI::SendProcessMessage(const std::string& name,
                                          const std::vector<std::string>& arguments) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    std::weak_ptr<int> guard = d->alive;
    QMetaObject::invokeMethod(
        app,
        [guard, this, name, arguments] {
            if (guard.expired())
                return;
            if (name == kJsCallCppMessage && !arguments.empty() && d->jsReturn)
                d->jsReturn->OpenUrl(arguments.front(), arguments);
        },
        Qt::QueuedConnection);
}

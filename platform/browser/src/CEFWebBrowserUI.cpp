/*
 * Embeds a web page in a DuiLib control. The constructor asks the engine for a view; navigation
 * and script calls are forwarded to it, and become no-ops or empty answers when there is none.
 * What the page reports travels back as notifications through the paint manager or as calls on the
 * IJavascriptReturn receiver. A receiver may delete the control in the middle of a notification,
 * so code that continues afterwards, or runs later from the event queue, first tests a weak
 * pointer to the alive token.
 */
#include "browser/CEFWebBrowserUI.h"

#include <QApplication>

#include "BrowserEngine.h"
#include "browser/CefAutoInit.h"
#include "browser/ClientHandler.h"
#include "browser/JavascriptReturn.h"
#include "dui/DialogBuilder.h"
#include "dui/PaintManagerUI.h"
#include "win/Module.h"

using namespace browser::detail;

namespace {

// Exists for its side effect: the lambda runs during static initialisation, so the dialog builder
// knows the tag before main starts.
[[maybe_unused]] const bool kRegistered = [] {
    DuiLib::CDialogBuilder::RegisterControl("CEFWebBrowser",
                                            []() -> DuiLib::CControlUI* { return new CCEFWebBrowserUI; });
    return true;
}();

}  // namespace

namespace browser::detail {

IEngine* Engine() {
    static CModuleFacade<IEngine> engine(kEngineModule, kEngineEntry);
    return engine.Get();
}

}  // namespace browser::detail

struct CCEFWebBrowserUI::Impl {
    CCEFWebBrowserUI* self = nullptr;
    std::unique_ptr<CClientHandler> client;
    std::unique_ptr<IEngineView> view;
    IJavascriptReturn* jsReturn = nullptr;
    std::string downloadPath;
    // The number is meaningless, only the lifetime counts: weak pointers to it expire as soon as
    // the destructor begins.
    std::shared_ptr<int> alive = std::make_shared<int>(0);
    const std::string* notifying = nullptr;  // the text of the notification being delivered

    // Returns false when the control went away during the notification.
    bool Notify(const char* type, const std::string& text, LPARAM lParam) {
        DuiLib::CPaintManagerUI* manager = self->GetManager();
        // Without a manager there is no window to tell. The result is still true, because it
        // reports only whether the control exists.
        if (!manager)
            return true;
        std::weak_ptr<int> guard = alive;
        // The copy lives in this stack frame, so its address stays good during delivery even if
        // the receiver destroys the owner of text.
        std::string payload = text;
        // Notifications can nest: a receiver may trigger another one. The outer pointer is put
        // back afterwards so that NotifyText works again for the outer message.
        const std::string* outer = notifying;
        notifying = &payload;
        manager->SendNotify(self, type, reinterpret_cast<WPARAM>(&payload), lParam, false);
        // Once the token has expired this Impl is going or gone, so no member, notifying included,
        // may be touched.
        if (guard.expired())
            return false;
        notifying = outer;
        return true;
    }

    // Leaves view null when start-up failed, when the application object is not a QApplication, or
    // when the engine is unavailable; IsValid then returns false.
    void Build() {
        CCefAutoInit* init = CCefAutoInit::Instance();
        if (!init || !init->IsInitSucc() || !qobject_cast<QApplication*>(QCoreApplication::instance()))
            return;
        IEngine* engine = Engine();
        if (!engine)
            return;
        EngineViewHost host;
        host.control = self;
        host.client = client.get();
        host.notify = [this](const char* type, const std::string& text, LPARAM lParam) {
            return Notify(type, text, lParam);
        };
        host.scriptReturned = [this](const std::string& code, const QVariant& result) {
            // The receiver is looked up when the result arrives, so a change or a reset to null
            // also applies to scripts already running.
            if (jsReturn)
                jsReturn->OnExecuteJsCodeReturn(code, result);
        };
        host.downloadPath = [this] { return downloadPath; };
        view = engine->MakeView(host);
    }
};

CCEFWebBrowserUI::CCEFWebBrowserUI() : d(std::make_unique<Impl>()) {
    d->self = this;
    d->client = std::make_unique<CClientHandler>(this);
    // Build hands self and the client to the view, so both must be set before it.
    d->Build();
    if (d->view)
        SetWidget(d->view->Widget());
}

CCEFWebBrowserUI::~CCEFWebBrowserUI() {
    // The order matters: the token goes first so pending work sees the end, then open queries are
    // cancelled, and the view goes while the client and the callbacks it was lent still exist.
    d->alive.reset();
    d->client->CancelAll();
    d->view.reset();
}

const char* CCEFWebBrowserUI::GetClass() const { return "CEFWebBrowserUI"; }

// Answers to the registered tag name, which differs from the text GetClass returns. The caller
// must cast the pointer back to CCEFWebBrowserUI.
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

bool CCEFWebBrowserUI::IsValid() const { return d->view != nullptr; }

void CCEFWebBrowserUI::LoadUrl(const std::string& url) {
    if (d->view && !url.empty())
        d->view->Load(url);
}

void CCEFWebBrowserUI::GoBack() {
    if (d->view)
        d->view->GoBack();
}

void CCEFWebBrowserUI::GoForward() {
    if (d->view)
        d->view->GoForward();
}

void CCEFWebBrowserUI::Reload() {
    if (d->view)
        d->view->Reload(false);
}

void CCEFWebBrowserUI::ReloadIgnoreCache() {
    if (d->view)
        d->view->Reload(true);
}

bool CCEFWebBrowserUI::CanGoBack() const { return d->view && d->view->CanGoBack(); }

bool CCEFWebBrowserUI::CanGoForward() const { return d->view && d->view->CanGoForward(); }

bool CCEFWebBrowserUI::IsLoading() const { return d->view && d->view->IsLoading(); }

std::string CCEFWebBrowserUI::GetUrl() const { return d->view ? d->view->Url() : std::string(); }

void CCEFWebBrowserUI::ExecuteJsCode(const std::string& code) {
    if (d->view)
        d->view->Run(code, false);
}

void CCEFWebBrowserUI::ExecuteJsCodeAsync(const std::string& code) {
    if (d->view)
        d->view->Run(code, true);
}

void CCEFWebBrowserUI::SetDownloadPath(const std::string& path) { d->downloadPath = path; }

std::string CCEFWebBrowserUI::GetDownloadPath() const { return d->downloadPath; }

void CCEFWebBrowserUI::SetJavascriptReturn(IJavascriptReturn* receiver) { d->jsReturn = receiver; }

IJavascriptReturn* CCEFWebBrowserUI::GetJavascriptReturn() const { return d->jsReturn; }

CClientHandler* CCEFWebBrowserUI::GetClientHandler() const { return d->client.get(); }

// Compares addresses before reading anything: only the payload being delivered right now gives
// text. A message kept until later, or an outer message asked about during a nested one, gives an
// empty string.
std::string CCEFWebBrowserUI::NotifyText(const DuiLib::TNotifyUI& msg) {
    const auto* browser = dynamic_cast<const CCEFWebBrowserUI*>(msg.pSender);
    if (!browser || !browser->d->notifying || reinterpret_cast<WPARAM>(browser->d->notifying) != msg.wParam)
        return std::string();
    return *browser->d->notifying;
}

// Goes through the event queue even when called on the UI thread, so the receiver runs after this
// call has returned.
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
            // For arguments {"open", "a"} the receiver gets "open" as the function and both
            // strings as the arguments. Other message names and empty argument lists are dropped.
            if (name == kJsCallCppMessage && !arguments.empty() && d->jsReturn)
                d->jsReturn->OpenUrl(arguments.front(), arguments);
        },
        Qt::QueuedConnection);
}

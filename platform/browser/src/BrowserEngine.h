// Between the browser control and the web engine, which lives in its own module
// (libvtbrowser_engine.so) loaded when the first control is made.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QVariant>

#include "vtbrowser_export.h"
#include "win/WinDef.h"

class CCEFWebBrowserUI;
class CClientHandler;
class CV8BaseHandler;
class QWidget;

namespace browser::detail {

// What a control lends its page.
struct EngineViewHost {
    CCEFWebBrowserUI* control = nullptr;
    CClientHandler* client = nullptr;
    // A notification to the control's window; false when the control went away during it.
    std::function<bool(const char* type, const std::string& text, LPARAM lParam)> notify;
    std::function<void(const std::string& code, const QVariant& result)> scriptReturned;
    std::function<std::string()> downloadPath;
};

// The page of one control; it goes with the control.
class IEngineView {
public:
    virtual ~IEngineView() = default;
    virtual QWidget* Widget() = 0;
    virtual void Load(const std::string& url) = 0;
    virtual void GoBack() = 0;
    virtual void GoForward() = 0;
    virtual void Reload(bool ignoreCache) = 0;
    virtual bool CanGoBack() const = 0;
    virtual bool CanGoForward() const = 0;
    virtual bool IsLoading() const = 0;
    virtual std::string Url() const = 0;
    // See CCEFWebBrowserUI::ExecuteJsCode; the result goes to the host's scriptReturned.
    virtual void Run(const std::string& code, bool wantResult) = 0;
};

class IEngine {
public:
    virtual std::unique_ptr<IEngineView> MakeView(const EngineViewHost& host) = 0;

protected:
    ~IEngine() = default;
};

// The engine module's file and its one entry point, `IEngine* VtBrowserEngine()`.
inline constexpr const char* kEngineModule = "libvtbrowser_engine.so";
inline constexpr const char* kEngineEntry = "VtBrowserEngine";

// The engine, loaded on the first call; null when its module cannot be loaded.
IEngine* Engine();

struct Extension {
    std::string name;
    std::string source;
    CV8BaseHandler* handler = nullptr;
};

VTBROWSER_API std::vector<Extension>& Extensions();
VTBROWSER_API CV8BaseHandler* FindExtensionHandler(const std::string& name);

// Sets the browser that GetCurrentBrowser reports while it lives.
class VTBROWSER_API CurrentBrowserScope {
public:
    explicit CurrentBrowserScope(CCEFWebBrowserUI* browser);
    ~CurrentBrowserScope();

private:
    CCEFWebBrowserUI* previous_;
};

}  // namespace browser::detail

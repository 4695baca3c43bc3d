// Page functions of an extension. An extension is a JavaScript source with a name such as
// "v8/veltis"; it runs in every page before the page's own scripts, where each
//     native function Name();
// declaration it holds becomes a function that calls Execute of the extension's handler.
//
// Qt WebEngine runs no client code in the page's process, so Execute runs in the client on the UI
// thread, after the page made the call: the page function returns a Promise that resolves with the
// value Execute sets (or rejects with the exception text). A function whose value the page needs at
// once is computed in the page itself: GetPageFunction gives its JavaScript source. Pages whose
// host is not authorised (CClientHandler::SetAuthorizedHosts) never reach Execute; their calls are
// rejected.
#pragma once

#include <string>

#include <QVariant>
#include <QVariantList>

#include "vtbrowser_export.h"

class CCEFWebBrowserUI;

class VTBROWSER_API CV8BaseHandler {
public:
    virtual ~CV8BaseHandler() = default;

    // The registration operation, run by CCefAutoInit: registers this handler's extension
    // (normally through CefRegisterExtension). The default registers nothing.
    virtual bool RegisterExtension() { return false; }

    // A native function of the page: true when handled (retval and exception may be set).
    virtual bool Execute(const std::string& name, const QVariantList& arguments, QVariant& retval,
                         std::string& exception) = 0;

    // JavaScript function expression that computes the named native function in the page, for
    // functions whose caller needs the value synchronously; empty: the function calls Execute.
    virtual std::string GetPageFunction(const std::string& name) const {
        (void)name;
        return {};
    }

    // During Execute: the browser control whose page made the call.
    static CCEFWebBrowserUI* GetCurrentBrowser();
};

// Registers an extension for the pages of browser controls made afterwards. False for an empty
// name or source, a null handler, or a name already registered. UI thread.
VTBROWSER_API bool CefRegisterExtension(const std::string& extensionName, const std::string& javascriptCode,
                                        CV8BaseHandler* handler);

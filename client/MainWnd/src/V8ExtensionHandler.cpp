/*
 * Adds a script extension to the embedded browser and answers its native calls. RegisterExtension
 * loads the script from ExtensionFile and registers it with this object as the handler, whose
 * Execute then serves the functions the script calls.
 */
#include "MainWnd/JsBridgeHandlers.h"

#include <fstream>

#include "browser/CEFWebBrowserUI.h"
#include "win/Folders.h"

// Returned by reference, so a caller can set another path, which must happen before
// RegisterExtension reads it.
std::string& CV8ExtensionHandler::ExtensionFile() {
    static std::string file = GetProgramFolder() + "/cef/extension/veltis.extension";
    return file;
}

bool CV8ExtensionHandler::RegisterExtension() {
    std::ifstream f(ExtensionFile(), std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    std::string source = s.str();
    if (!f || source.empty())
        return false;
    return CefRegisterExtension("v8/veltis", source, this);
}

bool CV8ExtensionHandler::Execute(const std::string& name, const QVariantList& arguments, QVariant& retval,
                                  std::string&) {
    // A known name returns true even when its arguments don't fit; retval is then left unset.
    // False is kept for unknown names.
    bool oneText = arguments.size() == 1 && arguments[0].type() == QVariant::String;
    if (name == "GetMd5Hex") {
        if (oneText)
            retval = QString::fromStdString(Md5Hex(arguments[0].toString().toStdString()));
        return true;
    }
    if (name == "OpenUrl") {
        if (oneText)
            if (CCEFWebBrowserUI* b = GetCurrentBrowser())
                b->SendProcessMessage(kJsCallCppMessage, {"OpenUrl", arguments[0].toString().toStdString()});
        return true;
    }
    return false;
}

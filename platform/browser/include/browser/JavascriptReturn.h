// What a browser control reports to the window that hosts it. Called on the UI thread; the
// receiver belongs to the window and must outlive the control or be reset to null first.
#pragma once

#include <string>
#include <vector>

#include <QVariant>

class IJavascriptReturn {
public:
    virtual ~IJavascriptReturn() = default;
    // Result of a script run with ExecuteJsCodeAsync: a dictionary is a QVariantMap, an array a
    // QVariantList; a script that threw or returned undefined gives an invalid value.
    virtual void OnExecuteJsCodeReturn(const std::string& code, const QVariant& result) = 0;
    virtual void OnCallJSFunctionReturn(const std::string& function, const QVariant& result) {
        (void)function;
        (void)result;
    }
    // The page called a client function: arguments are the whole message, the function name first.
    virtual void OpenUrl(const std::string& function, const std::vector<std::string>& arguments) = 0;
};

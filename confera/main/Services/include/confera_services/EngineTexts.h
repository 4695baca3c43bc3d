// The user text of an engine result code for window folders that cannot link the shell's text
// table: the plug-in hands its table over at start-up. Unset, a code reads "ErrCode:<code>".
// GUI thread only.
#pragma once

#include <functional>

#include <QString>

namespace confera {

class EngineTexts {
public:
    using ErrorTextFn = std::function<QString(int code)>;

    static void setErrorTextSource(ErrorTextFn source);
    static QString errorText(int code);
};

}  // namespace confera

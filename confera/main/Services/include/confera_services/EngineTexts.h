// The shell's user texts of engine values for window folders that cannot link the shell's text
// table: the plug-in sets the text functions at start-up. Unset, an error code reads
// "ErrCode:<code>" and a question state its number. GUI thread only (the texts are translated).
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

using EngineTextFn = QString (*)(int);

// Both texts at once; the error text is the one EngineTexts gives.
void setEngineTexts(EngineTextFn errorText, EngineTextFn questionStateText);
// The text of an engine error code (EngineTexts::errorText).
QString engineErrorText(int code);
// The text of a question state (0 to 4); empty for others.
QString questionStateText(int state);

}  // namespace confera

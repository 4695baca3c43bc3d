/*
 * Turns engine error codes and question states into text through two replaceable sources, with a
 * plain fallback while a source is unset.
 */
#include "confera_services/EngineTexts.h"

#include <utility>

namespace confera {

namespace {
EngineTexts::ErrorTextFn g_engineErrorTextSource;
EngineTextFn g_questionStateText = nullptr;
}  // namespace

void EngineTexts::setErrorTextSource(ErrorTextFn source) { g_engineErrorTextSource = std::move(source); }

QString EngineTexts::errorText(int code) {
    if (g_engineErrorTextSource)
        return g_engineErrorTextSource(code);
    // Without a source, code 5 gives "ErrCode:5".
    return QStringLiteral("ErrCode:%1").arg(code);
}

void setEngineTexts(EngineTextFn errorText, EngineTextFn questionStateText) {
    // A null errorText clears the source, which brings the fallback back.
    EngineTexts::setErrorTextSource(errorText ? EngineTexts::ErrorTextFn(errorText)
                                              : EngineTexts::ErrorTextFn());
    g_questionStateText = questionStateText;
}

QString engineErrorText(int code) { return EngineTexts::errorText(code); }

QString questionStateText(int state) {
    if (g_questionStateText)
        return g_questionStateText(state);
    // Without a source, state 3 gives "3" and state 5 an empty text.
    return state >= 0 && state <= 4 ? QString::number(state) : QString();
}

}  // namespace confera

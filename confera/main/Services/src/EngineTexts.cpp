#include "confera_services/EngineTexts.h"

namespace confera {

namespace {
EngineTextFn g_engineErrorText = nullptr;
EngineTextFn g_questionStateText = nullptr;
}  // namespace

void setEngineTexts(EngineTextFn errorText, EngineTextFn questionStateText) {
    g_engineErrorText = errorText;
    g_questionStateText = questionStateText;
}

QString engineErrorText(int code) {
    return g_engineErrorText ? g_engineErrorText(code) : QStringLiteral("ErrCode:%1").arg(code);
}

QString questionStateText(int state) {
    if (g_questionStateText)
        return g_questionStateText(state);
    return state >= 0 && state <= 4 ? QString::number(state) : QString();
}

}  // namespace confera

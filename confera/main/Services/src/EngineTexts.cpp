#include "confera_services/EngineTexts.h"

#include <utility>

namespace confera {

namespace {
EngineTexts::ErrorTextFn g_engineErrorTextSource;
}

void EngineTexts::setErrorTextSource(ErrorTextFn source) { g_engineErrorTextSource = std::move(source); }

QString EngineTexts::errorText(int code) {
    if (g_engineErrorTextSource)
        return g_engineErrorTextSource(code);
    return QStringLiteral("ErrCode:%1").arg(code);
}

}  // namespace confera

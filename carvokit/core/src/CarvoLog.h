// Log lines of the box SDK through Scrivo: module "Carvo" for discovery, framing and the session,
// "ScreenShr" for capture, analysis and encoding. Callable from any thread.
#pragma once

namespace carvo {

enum LogLevel { kDebug = 0, kInfo = 1, kWarn = 2, kError = 3 };

void CarvoLog(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));
void ShrLog(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace carvo

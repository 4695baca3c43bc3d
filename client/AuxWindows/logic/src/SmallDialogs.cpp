#include "AuxWindowsLogic/SmallDialogs.h"

std::string CountdownText(const std::string& format, unsigned count) {
    std::string out = format;
    size_t at = out.find("%u");
    if (at != std::string::npos)
        out.replace(at, 2, std::to_string(count));
    return out;
}

unsigned CountOf(unsigned remainingMs, unsigned stepMs) { return stepMs ? remainingMs / stepMs : 0; }

bool MaySendFeedback(const std::string& text) { return !text.empty() && text != kFeedbackPlaceholder; }

#include "AccountLogic/AccountTexts.h"

#include <algorithm>

std::string FieldText(const std::string& text, const std::string& placeholder) {
    return text == placeholder ? std::string() : text;
}

std::string CountdownText(int seconds) { return std::to_string(seconds) + " 秒"; }

const std::regex& ElevenDigitNumberPattern() {
    static const std::regex pattern(R"(1(\d{10}))");
    return pattern;
}

void WipeSecret(std::string& secret) { std::fill(secret.begin(), secret.end(), '\0'); }

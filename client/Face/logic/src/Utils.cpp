#include "FaceLogic/Utils.h"

#include <algorithm>

bool IsAllDigits(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string ExtractBetween(const std::string& text, const std::string& start, const std::string& end) {
    if (start.empty() || end.empty())
        return {};
    size_t a = text.find(start);
    if (a == std::string::npos)
        return {};
    a += start.size();
    size_t b = text.find(end, a);
    if (b == std::string::npos)
        return {};
    return text.substr(a, b - a);
}

int ExtractNumberBetween(const std::string& text, const std::string& start, const std::string& end, int def) {
    const std::string n = ExtractBetween(text, start, end);
    if (n.empty() || !IsAllDigits(n) || n.size() > 9)
        return def;
    return std::stoi(n);
}

void FitSizeInto(int& width, int& height, int boundWidth, int boundHeight) {
    if (width <= boundWidth && height <= boundHeight)
        return;
    if (width <= 0 || height <= 0)
        return;
    const double f = std::min(double(boundWidth) / width, double(boundHeight) / height);
    width = int(width * f);
    height = int(height * f);
}

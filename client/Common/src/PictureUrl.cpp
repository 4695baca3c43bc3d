#include "Common/PictureUrl.h"

#include <cctype>
#include <cstdint>
#include <limits>

namespace {

std::string QueryValue(const std::string& url, const std::string& item) {
    size_t at = url.find(item);
    if (at == std::string::npos)
        return std::string();
    size_t start = at + item.size();
    size_t end = url.find('&', start);
    return url.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Reads a decimal int as "%d" does (leading white space, a sign) and moves p past it; false, with
// *value 0, when there is none or it does not fit.
bool ReadInt(const char*& p, int* value) {
    *value = 0;
    const char* q = p;
    while (std::isspace(static_cast<unsigned char>(*q)))
        ++q;
    const bool negative = *q == '-';
    if (*q == '-' || *q == '+')
        ++q;
    if (!std::isdigit(static_cast<unsigned char>(*q)))
        return false;
    int64_t n = 0;
    for (; std::isdigit(static_cast<unsigned char>(*q)); ++q) {
        n = n * 10 + (*q - '0');
        if (n > int64_t(std::numeric_limits<int>::max()) + 1)
            return false;
    }
    if (negative)
        n = -n;
    if (n > std::numeric_limits<int>::max() || n < std::numeric_limits<int>::min())
        return false;
    *value = static_cast<int>(n);
    p = q;
    return true;
}

}  // namespace

std::string GetOriginalPictureUrl(const std::string& url) {
    if (url.find("FileTransfer/down?") != std::string::npos) {
        size_t underscore = url.rfind('_');
        size_t dot = url.rfind('.');
        if (underscore == std::string::npos || dot == std::string::npos || underscore > dot)
            return url;
        return url.substr(0, underscore) + url.substr(dot);
    }
    if (url.find("&srcFileId=") == std::string::npos)
        return url;
    std::string srcId = QueryValue(url, "&srcFileId=");
    std::string srcSize = QueryValue(url, "&srcPicSize=");
    size_t fileId = url.find("&fileId=");
    if (fileId == std::string::npos)
        return url;
    return url.substr(0, fileId) + "&fileId=" + srcId + "&picSize=" + srcSize;
}

void ParsePicSizeFromUrl(const std::string& url, int* width, int* height) {
    *width = 0;
    *height = 0;
    size_t at = url.find("picSize=");
    size_t len = 8;
    if (at == std::string::npos) {
        at = url.find("srcPicSize=");
        len = 11;
    }
    if (at == std::string::npos)
        return;
    // "%dx%d", but a number past the range of int (undefined for sscanf) reads as nothing
    const char* p = url.c_str() + at + len;
    if (!ReadInt(p, width))
        return;
    if (*p == 'x') {
        ++p;
        if (!ReadInt(p, height))
            *height = 0;
    }
}

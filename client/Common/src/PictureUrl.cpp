/*
 * Works on picture URLs as plain text: it derives the URL of the original from that of a reduced
 * picture and reads the picture's size from the query. Nothing is URL-decoded, and a URL without
 * the expected parts comes back unchanged.
 */
#include "Common/PictureUrl.h"

#include "utilix/StringUtil.h"

namespace {

std::string QueryValue(const std::string& url, const std::string& item) {
    size_t at = url.find(item);
    if (at == std::string::npos)
        return std::string();
    size_t start = at + item.size();
    size_t end = url.find('&', start);
    return url.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace

std::string GetOriginalPictureUrl(const std::string& url) {
    if (url.find("FileTransfer/down?") != std::string::npos) {
        size_t underscore = url.rfind('_');
        size_t dot = url.rfind('.');
        if (underscore == std::string::npos || dot == std::string::npos || underscore > dot)
            return url;
        // Cuts from the last underscore up to the last dot, so a name ending in "ab_s.png" becomes
        // "ab.png".
        return url.substr(0, underscore) + url.substr(dot);
    }
    if (url.find("&srcFileId=") == std::string::npos)
        return url;
    std::string srcId = QueryValue(url, "&srcFileId=");
    std::string srcSize = QueryValue(url, "&srcPicSize=");
    size_t fileId = url.find("&fileId=");
    if (fileId == std::string::npos)
        return url;
    // Everything from "&fileId=" on is replaced:
    // "&fileId=7&picSize=100x80&srcFileId=5&srcPicSize=800x600" ends up as
    // "&fileId=5&picSize=800x600".
    return url.substr(0, fileId) + "&fileId=" + srcId + "&picSize=" + srcSize;
}

void ParsePicSizeFromUrl(const std::string& url, int* width, int* height) {
    *width = 0;
    *height = 0;
    // The search is case-sensitive, so "srcPicSize=" does not match here and serves only as the
    // fallback below.
    size_t at = url.find("picSize=");
    size_t len = 8;
    if (at == std::string::npos) {
        at = url.find("srcPicSize=");
        len = 11;
    }
    if (at == std::string::npos)
        return;
    // a number past the range of int (undefined for sscanf) reads as nothing
    int* const fields[] = {width, height};
    ScanInts("%dx%d", url.c_str() + at + len, fields, 2);
}

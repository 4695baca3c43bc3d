/*
 * Turns clicks into pairs of service requests, information first and then the level below, and
 * builds the address of a class's editing page with the id percent-encoded.
 */
#include "LiveClassLogic/TavloPage.h"

namespace {

// Appended to the service address as it is, without a slash between, so that address has to end in
// one.
constexpr char kClassPagePath[] = "Tavlo/pc/tavlonew/index.html#/editclass?classId=";

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '~';
}

// Every byte but the unreserved ones as "%XX", a blank too.
std::string PercentEncoded(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char ch : text) {
        // Without the cast a byte above 127 could be negative, and the shift would index before
        // kHex. Byte 0xE7 gives digits 14 and 7, so "%E7".
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

}  // namespace

void AskForSchool(ILiveClassService& liveClasses, const std::string& schoolId, HWND hwnd) {
    liveClasses.RefreshSchoolInfo(schoolId, hwnd);
    liveClasses.SyncClasses(schoolId, hwnd, false);
}

void AskForClass(ILiveClassService& liveClasses, const std::string& classId, HWND hwnd) {
    liveClasses.RefreshClassInfo(classId, hwnd);
    liveClasses.SyncMembers(classId, hwnd, false);
}

std::string ClassPageAddress(const std::string& serviceAddress, const std::string& classId) {
    if (serviceAddress.empty())
        return std::string();
    return serviceAddress + kClassPagePath + PercentEncoded(classId);
}

std::string LeaveFailureText(const std::string& error) { return error.empty() ? "退出班级失败" : error; }

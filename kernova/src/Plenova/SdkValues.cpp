/*
 * Converts member ids, camera ids, texts and point lists between SDK and core types, asking
 * MemberManager directly and not the installed meeting side. The functions that fill a caller's
 * container clear it first, so old entries never mix with new ones. The point functions at the end
 * are a pair: fromPointBlob reads the layout that toPointBlob writes, so the two must change
 * together.
 */
#include "Plenova/SdkValues.h"

#include <cstring>

#include "MemberManager.h"

std::string memberProperty(const Bridgeon::Member& member, const char* key) {
    ZString value;
    // Read as a C string, so the value ends at its first zero byte.
    return member.props.find(ZString(key), value) ? std::string(value.c_str()) : std::string();
}

std::string memberIdOf(const Bridgeon::Member& member) {
    // Type 2 takes its id from the name field; for the others the result is empty when the "_jid"
    // property is absent.
    return member.memberType == 2 ? std::string(member.name.c_str()) : memberProperty(member, "_jid");
}

short toTerminalID(const std::string& idMember) { return MemberManager::instance().getTerminalID(idMember); }

std::string toMemberID(short idTerminal) { return MemberManager::instance().getMemberID(idTerminal); }

Bridgeon::UsrCamID toUsrCamID(const CVT::UserCameraID& camera) {
    Bridgeon::UsrCamID id;
    id.termID = toTerminalID(camera.memberId);
    id.camID = camera.camera;
    return id;
}

CVT::UserCameraID toUserCameraID(const Bridgeon::UsrCamID& camera) {
    return CVT::UserCameraID{toMemberID(camera.termID), camera.camID};
}

CVT::UserCameraIDList& toUserCameraIDList(const ZArray<Bridgeon::UsrCamID>& from, CVT::UserCameraIDList& to) {
    to.clear();
    for (int i = 0; i < from.size(); ++i)
        to.push_back(toUserCameraID(from[i]));
    // This is the caller's own list, returned so the call can be used inside an expression.
    return to;
}

void toSdkCameraArray(const std::vector<CVT::UserCameraID>& from, ZArray<Bridgeon::UsrCamID>& to) {
    to.clear();
    for (const auto& camera : from)
        to.push_back(toUsrCamID(camera));
}

void toSdkShortArray(const std::vector<std::string>& idMembers, ZArray<short>& to) {
    to.clear();
    for (const auto& id : idMembers)
        to.push_back(toTerminalID(id));
}

void toMemberIDs(const ZArray<short>& from, std::vector<std::string>& to) {
    to.clear();
    for (int i = 0; i < from.size(); ++i)
        to.push_back(toMemberID(from[i]));
}

void toStringVector(const ZArray<ZString>& from, std::vector<std::string>& to) {
    to.clear();
    for (int i = 0; i < from.size(); ++i)
        to.emplace_back(from[i].c_str());
}

void toSdkParamDict(const std::map<std::string, std::string>& from, ZMap<ZString, ZString>& to) {
    to.clear();
    // Key and value are passed with their sizes, so zero bytes inside them are handed over too,
    // unlike in toStringVector, which stops at the first one.
    for (const auto& entry : from)
        to.insert(ZString(entry.first.c_str(), static_cast<int>(entry.first.size())),
                  ZString(entry.second.c_str(), static_cast<int>(entry.second.size())));
}

namespace {
// Appends the four bytes as they lie in memory, so the block has the byte order of the machine
// that wrote it.
void putWord(std::string& out, int32_t value) {
    char bytes[4];
    std::memcpy(bytes, &value, 4);
    out.append(bytes, 4);
}
// The caller must make sure that at + 4 does not pass the end. memcpy is used because that
// position need not be aligned for an int32_t.
int32_t getWord(const std::string& in, size_t at) {
    int32_t value;
    std::memcpy(&value, in.data() + at, 4);
    return value;
}
}  // namespace

std::string toPointBlob(int32_t first, int32_t second, const std::vector<ElementPoint>& points) {
    std::string blob;
    // Two points need 8 + 8 * 2 = 24 bytes: the two words at 0 and 4, the points at 8 and 16.
    blob.reserve(8 + 8 * points.size());
    putWord(blob, first);
    putWord(blob, second);
    for (const auto& point : points) {
        putWord(blob, point.first);
        putWord(blob, point.second);
    }
    return blob;
}

bool fromPointBlob(const std::string& blob, int32_t& first, int32_t& second,
                   std::vector<ElementPoint>& points) {
    points.clear();
    // This must come before the subtraction below, which is unsigned and would wrap for a shorter
    // block. On false, points is empty and first and second keep their values; exactly 8 bytes
    // give true with no points.
    if (blob.size() < 8)
        return false;
    first = getWord(blob, 0);
    second = getWord(blob, 4);
    // A trailing partial point is not read.
    const size_t count = (blob.size() - 8) / 8;
    // A block of 27 bytes gives (27 - 8) / 8 = 2 points, read at 8 and 12, then at 16 and 20; the
    // last 3 bytes are ignored.
    for (size_t i = 0; i < count; ++i)
        points.emplace_back(getWord(blob, 8 + 8 * i), getWord(blob, 12 + 8 * i));
    return true;
}

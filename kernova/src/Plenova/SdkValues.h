// Conversions between the meeting SDK's values (terminal ids, ZString, ZArray, ZMap, Bridgeon
// records) and the core's (member ids, std types). The id conversions ask the member manager, which
// answers on the platform thread; never call them while that thread waits for the caller.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bridgeon/BridgeonRecords.h"
#include "kernova_records/MeetingRecords.h"

// The value of an extension property ("_jid", "_login_time"); empty when absent.
std::string memberProperty(const Bridgeon::Member& member, const char* key);
// A telephone member's number, else its "_jid" property.
std::string memberIdOf(const Bridgeon::Member& member);

template <class K, class V, class Fn>
void forEachEntry(const ZMap<K, V>& map, Fn fn) {
    for (int i = 0; i < map.size(); ++i) {
        K key;
        V value;
        map.extract(i, key, value);
        fn(key, value);
    }
}

short toTerminalID(const std::string& idMember);
std::string toMemberID(short idTerminal);
Bridgeon::UsrCamID toUsrCamID(const CVT::UserCameraID& camera);
CVT::UserCameraID toUserCameraID(const Bridgeon::UsrCamID& camera);
CVT::UserCameraIDList& toUserCameraIDList(const ZArray<Bridgeon::UsrCamID>& from, CVT::UserCameraIDList& to);
void toSdkCameraArray(const std::vector<CVT::UserCameraID>& from, ZArray<Bridgeon::UsrCamID>& to);
void toSdkShortArray(const std::vector<std::string>& idMembers, ZArray<short>& to);
void toMemberIDs(const ZArray<short>& from, std::vector<std::string>& to);
void toStringVector(const ZArray<ZString>& from, std::vector<std::string>& to);
void toSdkParamDict(const std::map<std::string, std::string>& from, ZMap<ZString, ZString>& to);

// A white-board element's points cross as one byte block: two 32-bit words, then 8 bytes per
// point. Only whole points are read; a block shorter than the two words gives false.
using ElementPoint = std::pair<int32_t, int32_t>;
std::string toPointBlob(int32_t first, int32_t second, const std::vector<ElementPoint>& points);
bool fromPointBlob(const std::string& blob, int32_t& first, int32_t& second,
                   std::vector<ElementPoint>& points);

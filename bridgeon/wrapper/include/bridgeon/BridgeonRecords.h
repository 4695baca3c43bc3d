// The plain records the wrapper's interfaces carry (namespace Bridgeon), made of ZUtils values and
// containers only, so either side of the library boundary can create, copy and free them.
#pragma once

#include "zutils/ZArray.h"
#include "zutils/ZGeometry.h"
#include "zutils/ZImage.h"
#include "zutils/ZMap.h"
#include "zutils/ZString.h"
#include "bridgeon_export.h"

namespace Bridgeon {
struct UsrCamID;
}

// Instantiations the library exports, so callers manipulate them through its code.
extern template class BRIDGEON_API ZArray<ZString>;
extern template class BRIDGEON_API ZArray<Bridgeon::UsrCamID>;
extern template class BRIDGEON_API ZMap<ZString, ZString>;

namespace Bridgeon {

// Enumerations carry the engine's values unchanged.
typedef int INVITE_TYPE;
typedef int VSTATUS;
typedef int ASTATUS;

struct UsrCamID {
    short termID = 0;
    short camID = 0;
};

inline bool operator==(const UsrCamID& a, const UsrCamID& b) {
    return a.termID == b.termID && a.camID == b.camID;
}
inline bool operator!=(const UsrCamID& a, const UsrCamID& b) { return !(a == b); }

// Statistics of one video stream.
struct VideoStreamStatic {
    short termID = 0;
    short camID = 0;
    float rate = 0;
    int bytes = 0;
    short lost = 0;
};

// texts: the telephone number first (the key invitees are filed under), then the name.
struct Contact {
    int id = 0;
    char kind = 0;
    ZString text1, text2, text3, text4;
};

struct ContactIdType {
    int id = 0;
    char kind = 0;
};

typedef ZArray<Contact> ContactSeq;

struct InvitedMember {
    Contact contact;
    int value = 0;
    int state = 0;  // -1..2 in progress, 3 answered, 4..8 and 100..102 failed
};

struct Member {
    short termID = 0;
    short value2 = 0;
    char memberType = 0;  // 2: a telephone member
    ZString memberId;
    char flags = 0;
    int int1 = 0;
    int int2 = 0;
    char byte1 = 0;
    ZArray<unsigned char> bytes;
    int int3 = 0;
    char byte2 = 0;
    ZString name;                  // UTF-8; the number of a telephone member
    ZMap<ZString, ZString> props;  // "_jid" and the other keys set at login
};

struct MemberLocalData {
    Member member;
    char byte1 = 0;
    char byte2 = 0;
    int value = 10;
    ZString data;
};

// What is playing: the member who plays, the position and the file name (UTF-8).
struct MediaInfo {
    int termId = 0;
    int state = 2;  // 0 playing, 1 paused, 2 stopped
    ZString file;
};

// A finished document conversion: three results and one text per page (the page result files).
struct DocConvertResponse {
    int result1 = 0;
    int result2 = 0;
    int result3 = 0;
    ZArray<ZString> texts;
};

// The engine's start-up record as the meeting core fills it.
struct SDKInitDat {
    ZString terminalType = "net";
    ZString deviceType = "pc";
    ZString f2, f3, f4, f5;
    ZString language = "zh_CN";
    ZString dataDir;  // ends with "/"
    ZString f8;
    ZString f9 = "0";
};

struct ProxyDat {
    int type = 0;
    ZString s1, s2, s3, s4;
};

}  // namespace Bridgeon

// The engine's records and enumerations, as its managers' operations and signals carry them.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QMetaType>
#include <QString>
#include <QVariant>

typedef unsigned char BYTE;

// 0 is success; the other values are the engine's failures.
// Fixed to int: the engine reports codes beyond the named ones (12 time-out, 18 password, 34 ...).
enum PLENOVA_ERR_DEF : int {
    PLENOVA_OK = 0,
    PLENOVA_ERR_UNKNOWN = 1,
    PLENOVA_ERR_NOT_INITED = 2,
    PLENOVA_ERR_BAD_TOKEN = 3,
    PLENOVA_ERR_NETWORK = 4,
    PLENOVA_ERR_REFUSED = 5,
};

namespace Plenova {

typedef std::map<std::string, std::string> StringStringMap;
// Member ids.
typedef std::vector<short> ShortSeq;

enum INVITE_TYPE { INVITE_PSTN = 0, INVITE_CALL = 1, INVITE_SMS = 2 };
// Fixed to int: members report statuses beyond the named ones (4 asking to speak, ...). Video and
// audio are numbered as the engine reports them to the meeting core: 3 open, 2 closed, 0 no device.
enum VSTATUS : int { V_NO_DEVICE = 0, V_CLOSED = 2, V_OPENED = 3 };
enum ASTATUS : int { A_NO_DEVICE = 0, A_CLOSED = 2, A_OPENED = 3 };

struct SDKInitDat {
    std::string terminalType = "net";
    std::string deviceType = "pc";
    std::string s2, s3, s4;
    std::string language = "zh_CN";
    std::string dataDir;
    std::string s7 = "0";
    int flag = 0;
    int value = 0;
    QString text = "";
    QMap<QString, QVariant> extra;
};

struct ProxyDat {
    int type = 0;
    std::string s1, s2, s3, s4;
};

struct UsrCamID {
    short termID = 0;
    short camID = 0;
};

// texts: the telephone number (the key the engine files invitees under), the name, and two more.
struct Contact {
    int id = 0;
    char kind = 0;
    std::string text1, text2, text3, text4;
};

struct ContactIdType {
    int id = 0;
    char kind = 0;
};

typedef std::vector<Contact> ContactSeq;

struct InvitedMember {
    Contact contact;
    int value = 0;
    int state = -1;  // -1..2 in progress, 3 answered, 4..8 and 100..102 failed
};

struct Member {
    short termID = 0;
    short value2 = 0;
    char memberType = 0;  // 2: a telephone member
    std::string memberId;
    char flags = 0;
    int int1 = 0;
    int int2 = 0;
    char byte1 = 0;
    std::vector<BYTE> bytes;
    int int3 = 0;
    char byte2 = 0;
    std::string name;  // UTF-8; the number of a telephone member
    StringStringMap props;

    // The named fields the meeting windows read.
    short bindTermID = 0;     // the telephone or computer member carrying the same person; 0 none
    BYTE termType = 0;        // 1 computer, 2 telephone
    char roleBits = 0;        // 1 presenter, 2 host, 4 telephone, 8 assistant; kept by the member manager
    int audioStatus = 0;      // 0 and 1 no device, 2 closed, 3 open, 4 requesting to speak, 5 allowed
    int videoStatus = 0;      // 0 and 1 no device, 2 closed, 3 and 4 open
    std::string phoneNumber;  // UTF-8
    bool visible = true;
    std::string sortKey;
    ContactIdType contactId;
    QByteArray localName;  // local 8-bit
};

}  // namespace Plenova

struct MemberLocalData {
    Plenova::Member member;
    char byte1 = 0;
    char byte2 = 0;
    int value = 10;
    QByteArray data;
};

typedef QHash<short, MemberLocalData> MembersMap;

Q_DECLARE_METATYPE(PLENOVA_ERR_DEF)
Q_DECLARE_METATYPE(Plenova::INVITE_TYPE)
Q_DECLARE_METATYPE(Plenova::VSTATUS)
Q_DECLARE_METATYPE(Plenova::ASTATUS)
Q_DECLARE_METATYPE(Plenova::SDKInitDat)
Q_DECLARE_METATYPE(Plenova::ProxyDat)
Q_DECLARE_METATYPE(Plenova::Contact)
Q_DECLARE_METATYPE(Plenova::ContactIdType)
Q_DECLARE_METATYPE(Plenova::ContactSeq)
Q_DECLARE_METATYPE(Plenova::InvitedMember)
Q_DECLARE_METATYPE(Plenova::Member)
Q_DECLARE_METATYPE(MemberLocalData)
Q_DECLARE_METATYPE(std::string)

// The management engine: logs a user in, lists, creates and starts the user's lives, has the
// meeting application run, reports the user's custom status and invites users to a meeting.
// GetMeetingMgr() gives the process-wide object; call it on the GUI thread. Every request answers
// later (never inside the call) through the signals named beside it, carrying the request's cookie.
#pragma once

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include "plenovamgr_export.h"

class NBlogger;

// The engine's error codes (0 is success).
enum PLENOVAMGR_ERR_DEF {
    PLENOVAMGR_ERR_SUCCESS = 0,
    PLENOVAMGR_ERR_UNSUPPORTED_VERSION = 1,
    PLENOVAMGR_ERR_ACCOUNT_NOT_EXIST = 2,
    PLENOVAMGR_ERR_ACCOUNT_PSWD = 3,
    PLENOVAMGR_ERR_MEET_PSWD = 4,
    PLENOVAMGR_ERR_UNKNOWN = 5,
    PLENOVAMGR_ERR_MEET_ENDED_OR_ID = 6,
    PLENOVAMGR_ERR_START_MEET = 7,
    PLENOVAMGR_ERR_CREATE_MEET = 8,
    PLENOVAMGR_ERR_SUBJECT_EMPTY = 9,
    PLENOVAMGR_ERR_NOT_USED = 10,
    PLENOVAMGR_ERR_NO_CREATE_RIGHT = 11,
    PLENOVAMGR_ERR_PERSISTENT_NOT_TOP = 12,
    PLENOVAMGR_ERR_PERSISTENT_TOO_MANY = 13,
    PLENOVAMGR_ERR_MEET_URL = 14,
    PLENOVAMGR_ERR_JOIN_NAME_EMPTY = 15,
    PLENOVAMGR_ERR_JOIN_RETRIES = 16,
    PLENOVAMGR_ERR_MEET_NOT_STARTED = 17,
    PLENOVAMGR_ERR_MEET_ENDED = 18,
    PLENOVAMGR_ERR_MEET_NOT_EXIST = 19,
    PLENOVAMGR_ERR_ACCOUNT_PRODUCT = 21,
    PLENOVAMGR_ERR_BUSINESS_ONLY = 22,
    PLENOVAMGR_ERR_NO_ACCESS = 23,
    PLENOVAMGR_ERR_AGENTS = 27,
    PLENOVAMGR_ERR_NEED_UPDATE = 30,
    PLENOVAMGR_ERR_NETWORK = 11000,
    PLENOVAMGR_ERR_MSG_DATA = 11001,
    PLENOVAMGR_ERR_CALL_UNKNOWN = 20001,
    PLENOVAMGR_ERR_CALL_NOT_FOUND = 20002,
    PLENOVAMGR_ERR_CALL_PEER_IN_CALL = 20003,
    PLENOVAMGR_ERR_CALL_PEER_BUSY = 20004,
    PLENOVAMGR_ERR_CALL_PEER_OFFLINE = 20005,
    PLENOVAMGR_ERR_CALL_NO_ANSWER = 20006,
    PLENOVAMGR_ERR_CALL_PARAM = 20007,
    PLENOVAMGR_ERR_CALL_USER_NOT_EXIST = 20008,
    PLENOVAMGR_ERR_CALL_PSWD = 20009,
    PLENOVAMGR_ERR_CALL_USER_BUSY = 20010,
    PLENOVAMGR_ERR_CALL_REJECTED = 20011,
    PLENOVAMGR_ERR_CALL_NETWORK = 20012,
    PLENOVAMGR_ERR_CALL_RSP_DATA = 20013,
};

class PLENOVAMGR_API MeetingMgr : public QObject {
    Q_OBJECT

public:
    // One live (meeting) of the user.
    struct MeetInfo {
        int id = 0;
        QString password;  // the MD5 form, as the server keeps it
        QString subject;
        QString extraInfo;
        int type = 0;      // 1: a live every user of the company may edit
        int pswdFlag = 0;  // 1: protected by a password
        int status = 0;    // 0 not started, 1 started, 2 ended, 3 playback, 4 record
        QString creatorName;
        int creatorId = 0;
        int startTime = 0;
        int duration = 0;
        int memberCount = 0;
        int reserved = 0;
    };
    struct MeetingRsp {
        int total = 0;
        int page = 0;
        QString companyId;
        QString companyName;
        QList<MeetInfo> meetings;
    };
    struct LoginRsp {
        QString userId;
        QString displayName;
        int userType = 0;  // 1: may edit every live
        QString token;
        QString companyName;
    };
    struct CreateInfo {
        QString subject;
        QString description;
        int kind = 1;
        QString beginTime;
        QString password;
        int persistent = 1;
    };
    // One user's presence.
    struct UserStatus {
        QString userId;
        int status = 0;
        int dndType = 0;
    };
    // The proxy the engine connects through.
    struct ProxyConfig {
        int kind = 0;  // 0 none, 1 the system's, 2 the HTTP proxy given here
        QString host;
        QString port;
        QString user;
        QString password;
    };

    explicit MeetingMgr(QObject* parent = nullptr);
    ~MeetingMgr() override;

    // False when the settings path is empty. The logger may be null.
    bool init(NBlogger* logger, const QString& settingsPath);
    void uninit();
    // Installed version, brand key, language, product kind, platform, launcher file name.
    void setClientInfo(const QString& version, const QString& brand, const QString& language,
                       const QString& product, const QString& platform, const QString& launcher);
    // servers: ';'-separated host[:port] entries.
    void setServerAddr(const QString& servers, int kind);
    QString serverAddr() const;
    void setProxy(const ProxyConfig& proxy);
    ProxyConfig proxy() const;

    // pswd is the lower-case hexadecimal MD5 of the typed password.
    void login(const QString& account, const QString& pswd, const QString& reserved1,
               const QString& reserved2, const QVariant& cookie);
    void logout();
    void getMeeting(const QVariant& cookie);
    void createMeeting(const CreateInfo& info, const QVariant& cookie);
    void creatAMeetPswd(const QVariant& cookie);
    // pswd: the MD5 form of the live's password, or empty; role 1 host, 8 assistant.
    void startMeeting(int meetId, const QString& pswd, const QString& reserved, int role,
                      const QVariant& cookie);
    // Starts the meeting application with the command text (its launcher, one argument). 0: started.
    int runMeetingApp(const QString& command);
    bool isMeetingRunning();
    void clientCustomStatusUpdate(int status, const QVariant& cookie);
    void invitation(const QString& callId, const QString& userId, const MeetInfo& meeting, int flag,
                    const QString& extra, const QVariant& cookie);
    void cancleInvitation(const QString& callId, const QVariant& cookie);

signals:
    void s_loginRsp(const MeetingMgr::LoginRsp& rsp, const QVariant& cookie);
    void s_loginEx(PLENOVAMGR_ERR_DEF code, const QVariantMap& details, const QVariant& cookie);
    void s_getMeetingRsp(const MeetingMgr::MeetingRsp& rsp, const QVariant& cookie);
    void s_getMeetingEx(PLENOVAMGR_ERR_DEF code, const QVariant& cookie);
    void s_getMeetingOneRsp(const MeetingMgr::MeetInfo& info, const QVariant& cookie);
    void s_createMeetingRsp(const MeetingMgr::MeetInfo& info, const QVariant& cookie);
    void s_createMeetingEx(PLENOVAMGR_ERR_DEF code, const QVariant& cookie);
    // text: the meeting application's command text (prefix ending in ':' and Base64 lines).
    void s_startMeetingRsp(const QString& text, const QVariant& cookie);
    void s_startMeetingEx(PLENOVAMGR_ERR_DEF code, const QVariant& cookie);
    void s_startMeetingByOldInfoRsp(const QString& text, const QVariant& cookie);
    void s_startMeetingByOldInfoEx(PLENOVAMGR_ERR_DEF code, const QVariant& cookie);
    void s_clientCustomStatusUpdateRsp(const QVariant& cookie);
    void s_clientCustomStatusUpdateEx(PLENOVAMGR_ERR_DEF code, const QVariant& cookie);
    void s_invitationRsp(const QString& callId, const QVariant& cookie);
    void s_invitationEx(const QString& callId, PLENOVAMGR_ERR_DEF code, const QVariant& cookie);
    void s_notifyAcceptInvitation(const QString& callId, const MeetingMgr::MeetInfo& meeting);
    void s_notifyDeclineInvitation(const QString& callId, PLENOVAMGR_ERR_DEF code);
    void s_releaseCallRsp(const QString& callId, const QVariant& cookie);
    void s_releaseCallEx(const QString& callId, PLENOVAMGR_ERR_DEF code, const QVariant& cookie);
    // The connection to the server was lost.
    void s_lineOff(PLENOVAMGR_ERR_DEF code);
    // The account logged in elsewhere; userId is the one logged out here.
    void s_notifyKickoutUser(const QString& userId);

private:
    friend class MeetingMgrControl;
    struct State;
    State* m_state;
};

Q_DECLARE_METATYPE(PLENOVAMGR_ERR_DEF)
Q_DECLARE_METATYPE(MeetingMgr::MeetInfo)
Q_DECLARE_METATYPE(MeetingMgr::MeetingRsp)
Q_DECLARE_METATYPE(MeetingMgr::LoginRsp)
Q_DECLARE_METATYPE(MeetingMgr::CreateInfo)
Q_DECLARE_METATYPE(MeetingMgr::UserStatus)
Q_DECLARE_METATYPE(MeetingMgr::ProxyConfig)

// The process-wide engine (created on the first call, on the calling thread).
PLENOVAMGR_API MeetingMgr* GetMeetingMgr();

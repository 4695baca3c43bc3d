// The engine's member manager: the member table, roles (an actor is a set of role bits: 1 presenter,
// 2 host, 4 telephone, 8 assistant; 0 a normal member), options, rights, meeting information and
// virtual members. Called on the
// engine's thread; its events are emitted there. Tests put members in and out with addMember and
// removeMember.
#pragma once

#include <QHash>
#include <QPair>
#include <QSet>
#include <QObject>

#include "plenova/PlenovaTypes.h"
#include "plenova_export.h"

class PLENOVA_API CMemberMgr : public QObject {
    Q_OBJECT
public:
    virtual short getMyTermId();
    virtual char getMyActor();
    virtual bool isNormalActor();
    virtual bool isHost();
    virtual bool isDemo();
    virtual bool isAssistant();
    virtual const Plenova::Contact* getMyDetail();
    virtual std::set<BYTE> getConferenceOptions();
    virtual bool getConferenceOption(BYTE option);
    virtual bool getMyRight(BYTE right);
    virtual Plenova::StringStringMap getMeetInfo();
    virtual int getCompanyID();
    virtual QString getMeetInfo(const QString& key);
    // A meeting option's text by key ("whiteboard", "meeting_mode", ...); empty when not set.
    virtual std::string getMeetOption(const std::string& key);
    // The host password must match the meeting information "hostpwd" when that is set. Scripted
    // false, the request gets no answer at all.
    virtual void setHostActorSync(short termId, const std::string& hostPassword);
    // An unknown terminal, or scripted false, fails with s_setDemoFail.
    virtual void setDemoActorSync(short termId);
    virtual void setAssistantSync(short termId, bool on);
    virtual void applyBecomeDemo();
    virtual void allowDemoActor(short termId, bool allow);
    virtual void applyBecomeAssistant();
    // Members holding every role bit of actor (actor 0: members without a role).
    virtual MembersMap getAllMember(char actor, bool flag);
    // Every member; with visibleOnly those hidden by setMembersVisible are left out.
    virtual MembersMap getAllMembers(bool visibleOnly);
    virtual bool hasMember(short termId);
    // The terminal holding that role, 0 when nobody does.
    virtual short getMemberIDByActor(char actor);
    virtual char getMemberActorByID(short termId);
    virtual const MemberLocalData* getMemberInfo(const Plenova::ContactIdType& id);
    virtual const MemberLocalData* getMemberInfo(const QString& key);
    virtual const MemberLocalData* getMemberInfo(short termId);
    virtual QString getNicknameById(short termId);
    virtual QString getNicknameByIDIncludeHistory(short termId);
    virtual void getMemberNetState(short termId, int& state, bool& flag);
    virtual std::string getMemberExtProperty(short termId, const std::string& key, bool* found);
    virtual void setNickname(short termId, const std::string& nickname);
    virtual void setOptionSync(const std::set<BYTE>* options);
    // Replaces the meeting options; announced by s_confOptionsChanged.
    virtual void setConferenceOptions(const std::set<BYTE>& options);
    virtual void kickout(short termId);
    virtual void lockRoom(bool lock);
    virtual bool isRoomLocked();
    virtual Plenova::VSTATUS getVideoStatus(short termId);
    virtual Plenova::ASTATUS getAudioStatus(short termId);
    // The record carrying a member's voice: the bound member when its voice is bound to one, else
    // the member itself; null for an unknown member.
    virtual const MemberLocalData* getAudioMember(short termId);
    // A member's audio and video status in the record's numbering (Plenova::Member); 0 unknown.
    virtual int getMemberAudioStatus(short termId);
    virtual int getMemberVideoStatus(short termId);
    // The telephone and the computer side of a record: the record itself when it is of that
    // terminal type, else its bound member when that one is; null otherwise.
    virtual const MemberLocalData* getBoundPhoneMember(const MemberLocalData* member);
    virtual const MemberLocalData* getBoundPcMember(const MemberLocalData* member);
    // Whether the meeting has virtual members at all, and whether they are shown now.
    virtual bool hasVirtualMember();
    virtual bool isShowVirtualMember();
    virtual void showVirtualMember(bool show);
    // The same switch under the names the chat page uses.
    virtual bool getShowVirtualMember();
    virtual void setShowVirtualMember(bool show);
    // Whether a member gets a row of the member list: not a virtual member while those are hidden
    // (answer "CMemberMgr::needShowMember" overrides).
    virtual bool needShowMember(short termId, bool flag);
    // Whether the meeting program is the active application (journalled only).
    virtual void reportAppState(bool active);
    // Asks for a member's system status with the newest mark received (0 at first); answered by
    // s_getUserStatusRsp with the record setUserStatus gave (else a made-up one) for a present member,
    // else by s_getUserStatusFailed.
    virtual void getUserStatus(short termId, int valueTime);
    // The member page shows termId bound to boundTermId: the engine binds the two records to each
    // other and answers s_bindConfirmed; a member that is not present, or a pair that is not one
    // computer and one telephone member, is answered by s_bindConfirmFailed and nothing changes.
    virtual void confirmBind(short termId, short boundTermId);
    // The member page has dissolved the binding of termId (the partner that stays): the engine
    // clears that record's binding, and the former partner's while it still names termId, and
    // answers s_unbindConfirmed; a member that is not present gets s_unbindConfirmFailed.
    virtual void confirmUnbind(short termId);

    // Simulation, for tests (engine's thread, PlenovaControl::runOnEngineThread).
    void setMyself(const Plenova::Contact& detail, short termId);
    // Not journalled: the other managers read these for their events.
    short myTermId() const { return m_myTermId; }
    bool hasMemberQuietly(short termId) const { return m_members.contains(termId); }
    char actorQuietly(short termId) const { return m_actors.value(termId, 0); }
    QString nicknameQuietly(short termId) const { return m_history.value(termId); }
    bool hasOptionQuietly(BYTE option) const { return m_options.count(option) > 0; }
    void addMember(const MemberLocalData& member, char actor);
    // A member's "_jid" and the member of a bare account (0: none); for the link between stand-ins.
    std::string jidQuietly(short termId) const;
    short termOfJidQuietly(const std::string& bareJid) const;
    // Another stand-in's member operator gave termId the role (as a local operation would).
    void playRemoteRole(short termId, char role, short operatorId);
    // Another stand-in's member applies for the presenter role (heard by the host), or its host
    // refused an application.
    void playRemoteApplication(short applicant);
    void playRemoteRejection(short operatorId, short applicant);
    // Another stand-in's host removed termId: the local member's login hears it, another member goes.
    void playRemoteKickout(short termId, short operatorId);
    void removeMember(short termId, const std::string& reason);
    void setMeetInfo(const Plenova::StringStringMap& info);
    void setMeetOption(const std::string& key, const std::string& value);
    void setVideoStatus(short operatorId, short termId, Plenova::VSTATUS status);
    void setMemberAudioStatus(short termId, int status);
    // A member's microphone opened or closed (by operatorId), announced by s_audioStatus.
    void setAudioStatus(short operatorId, short termId, Plenova::ASTATUS status);
    void setBindMember(short termId, short boundTermId);
    // Shows or hides members and announces the changed records with s_memberVisibleChanged.
    void setMembersVisible(const QList<short>& termIds, bool visible);
    // What getMemberNetState answers for a member (else level 5, wired); a member present is
    // announced by s_notifyNetDetectResults.
    void setMemberNetState(short termId, int level, bool wireless);
    // Announces members' windows going to the background and coming back (s_updateAppStatus).
    void playAppStatus(const Plenova::ShortSeq& added, const Plenova::ShortSeq& removed);
    void setVirtualMemberOffered(bool offered);
    void setVirtualMember(short termId, bool isVirtual);
    void clearMembers();
    void setUserStatus(short termId, const Plenova::StringStringMap& status);

signals:
    void s_actorTypeChanged(short termId, char oldActor, char newActor);
    // A role moved from one member to another (0: nobody); actor is the role bits involved.
    void s_memberActorChanged(short operatorId, short fromId, short toId, char actor);
    void s_nicknameChanged(short operatorId, short termId, const std::string& nickname);
    void s_rightChanged();
    void s_confOptionsChanged();
    void s_entered(short termId, bool flag);
    void s_left(short termId, const Plenova::Member& member, const std::string& reason);
    void s_memberVisibleChanged(const MembersMap& members);
    void s_roomStateChanged(bool locked);
    void s_videoStatus(short operatorId, short termId, Plenova::VSTATUS oldStatus,
                       Plenova::VSTATUS newStatus);
    void s_audioStatus(short operatorId, short termId, Plenova::ASTATUS oldStatus, Plenova::ASTATUS newStatus,
                       bool flag);
    void s_allAudioClose(short operatorId);
    void s_setDemoFail();
    void s_applyDemo(short termId);
    void s_applyDemoFailed();
    void s_applyDemoReject(short operatorId, short termId);
    void s_allowDemoEx(bool allow);
    void s_setHostFail(short termId, bool flag);
    void s_setAssistantFail(short termId, bool flag);
    void s_setOptionFail();
    void s_kickoutFail(short termId);
    void s_lockRoomFail(bool lock);
    void s_setNicknameFail(short termId);
    void s_serverNotifyUpdate(const QString& text);
    void s_serverNotifyUpdate(int code);
    void s_getUserStatusRsp(const Plenova::StringStringMap& status);
    void s_getUserStatusFailed(short termId);
    // Answers of confirmBind (the computer and the telephone member, in that order, for a success)
    // and confirmUnbind.
    void s_bindConfirmed(short pcTermId, short phoneTermId);
    void s_bindConfirmFailed(short termId, short boundTermId);
    void s_unbindConfirmed(short termId);
    void s_unbindConfirmFailed(short termId);
    // A member's network as its last probe found it: level 0 (none) to 5 (good), wireless or not.
    void s_notifyNetDetectResults(short termId, int level, bool wireless);
    // Members whose meeting window went to the background (added) or came back (removed).
    void s_updateAppStatus(const Plenova::ShortSeq& added, const Plenova::ShortSeq& removed);

public:
    static constexpr char kPresenter = 1;
    static constexpr char kHost = 2;
    static constexpr char kTelephone = 4;
    static constexpr char kAssistant = 8;

private:
    // Whether an actor holds every bit of role; role 0 asks for a member without any role.
    static bool Holds(char actor, char role);
    void GiveRole(short termId, char role, short operatorId);
    void SetAssistant(short termId, bool on, short operatorId);
    short HolderOf(char role) const;
    // Keeps the actor table and the record's role bits together.
    void StoreActor(short termId, char actor);
    // The member termId was bound to, unless it is keep, loses its binding when it names termId.
    void DropFormerPartner(short termId, short keep);

    short m_myTermId = 0;
    Plenova::Contact m_myDetail;
    QHash<short, MemberLocalData> m_members;
    QHash<short, QString> m_history;  // nicknames of everyone ever seen
    QHash<short, char> m_actors;
    QHash<short, Plenova::VSTATUS> m_video;
    std::set<BYTE> m_options;
    Plenova::StringStringMap m_meetInfo;
    Plenova::StringStringMap m_meetOptions;
    bool m_locked = false;
    QSet<short> m_virtual;
    QHash<short, QPair<int, bool>> m_netStates;
    bool m_virtualOffered = false;
    bool m_virtualShown = false;
    QHash<short, Plenova::StringStringMap> m_userStatus;
};

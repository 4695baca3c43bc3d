// The client's local SQLite data: the per-account "Veltis.db", the shared "defaultAvator.db" and the
// shipped "phoneticize.db". One process-wide object that owns the files and hands out its stores
// (messages, sessions, organisation, members, rooms, moments, notices, contacts, search, services,
// key-values, live classes, friends, default avatars): store.Messages().AddMessage(..). The program
// makes the process's one (GetInstance) and hands it down; a test may make more of its own.
// Every store operation is callable from any thread once Init has opened the account's files, and
// returns its failure value before.
//
// Locks: each table has its own lock in its store, held for the whole operation; locks held
// together are taken in the order of their ranks, which the checked builds verify (the ranks and
// the pairs held together are listed in Data/LockRanks.h).
//
// Results: owned values, or std::unique_ptr (null for none); never a pointer the caller deletes.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Data/ContactsStore.h"
#include "Data/DefaultAvatarsStore.h"
#include "Data/FriendsStore.h"
#include "Data/KeyValuesStore.h"
#include "Data/LiveClassesStore.h"
#include "Data/MembersStore.h"
#include "Data/MessagesStore.h"
#include "Data/MomentsStore.h"
#include "Data/NoticesStore.h"
#include "Data/OrganizationStore.h"
#include "Data/PinyinLookup.h"
#include "Data/RoomsStore.h"
#include "Data/SearchStore.h"
#include "Data/ServicesStore.h"
#include "Data/SessionStore.h"
#include "Data/SessionsStore.h"
#include "Records/AvatarRecords.h"
#include "Records/ContactRecords.h"
#include "Records/LiveClassRecords.h"
#include "Records/MemberRecords.h"
#include "Records/MessageStruct.h"
#include "Records/MomentRecords.h"
#include "Records/MomentsMessage.h"
#include "Records/ReliableNotice.h"
#include "Records/RoomRecords.h"
#include "Records/ServiceRecords.h"
#include "Records/SessionStruct.h"
#include "sql/Sql.h"

class CDataMgr final : public ISessionStore {
public:
    using TablePtr = std::shared_ptr<sql::Table>;

    // Created by the first call, which also registers it as the process's session store.
    static CDataMgr* GetInstance();
    // A store of its own, not the process's: registered nowhere, reached only through whoever holds it.
    CDataMgr();
    ~CDataMgr();
    CDataMgr(const CDataMgr&) = delete;
    CDataMgr& operator=(const CDataMgr&) = delete;

    // Opens the account's files for the user part of the JID and creates the missing tables. Called
    // on the XMPP thread when a connection is established; true when the account's file is open.
    bool Init(const char* userName);

    // A batch of store operations on one thread, in one transaction of the account's file (the
    // table layer's batch). There is no rollback: a write that fails ends the batch with what was
    // written before it committed; writes of other threads are never held or lost by the batch.
    void TransactionBegin();
    void TransactionCommit();
    // On the thread inside a batch: every write of the batch succeeded so far. A batch that
    // carries an etag or other anchor with its rows writes the anchor only when this holds, so
    // that a later sync fetches the rows again instead of skipping them.
    bool TransactionAllWritten();

    // Scoped form: ends the batch in Commit() or when left without it.
    class CTransaction {
    public:
        explicit CTransaction(CDataMgr& mgr);
        ~CTransaction();
        CTransaction(const CTransaction&) = delete;
        CTransaction& operator=(const CTransaction&) = delete;
        bool AllWritten() { return m_open && m_mgr.TransactionAllWritten(); }
        // True when every write of the batch succeeded and is committed.
        bool Commit();

    private:
        CDataMgr& m_mgr;
        bool m_open;
    };

    void CreateTableIfMissing(TablePtr table);
    void CreateDeptDeleteTrigger();

    // The per-account database, handed to the modules by the host facades.
    sql::Database* GetDatabase();
    std::string GetAccountUserName();

    // The stores, each with its tables and their locks (Data/*Store.h). Their operations work on the
    // file Init opened and return their failure value before it.
    CKeyValuesStore& KeyValues();
    CDefaultAvatarsStore& DefaultAvatars();
    COrganizationStore& Organization();
    CMembersStore& Members();
    CRoomsStore& Rooms();
    CLiveClassesStore& LiveClasses();
    CFriendsStore& Friends();
    CMessagesStore& Messages();
    CSessionsStore& Sessions();
    CSearchStore& Search();
    CMomentsStore& Moments();
    CContactsStore& Contacts();
    CNoticesStore& Notices();
    CServicesStore& Services();
    CPinyinLookup& Pinyin();

    // The operations over more than one store, or in a batch of their own.

    // A department with its member links, their members and memberships; null when it is not stored.
    std::unique_ptr<stAllMemSummaryDept> GetDepartmentTree(const std::string& deptId);
    void GetDepartmentMemberLinks(const std::string& deptId, std::set<int64_t>& profileIds,
                                  std::set<int64_t>& memberIds, std::set<int64_t>& linkIds);
    // A member's profile with its memberships; key is "profileid" or "mobile". Null when none.
    std::unique_ptr<stDetailMembers> GetMemberInfo(const std::string& value, const std::string& key);
    // A full list (first flag 0) replaces the room's members; a change list adds, modifies and
    // deletes. All of it in one batch. True only when every member was written: a member the file
    // refuses does not stop the others, and the caller keeps its change tag.
    bool SetMucRoomMembers(const stMUCRoomMembers& list);
    // The conversation's messages, then its session.
    bool DeleteConversation(const std::string& conversationId);
    // Stores a received message (Messages().AddMessage) and its conversation's session
    // (Sessions().AddOrUpdateSession), the message lock released before the session lock is taken; a
    // null record is left out.
    void SaveMessageAndSession(CMessageStruct* msg, CSessionStruct* session);
    // A draft of a conversation without a session row gets a row of its own, so it is kept. More
    // than 10 drafts are written in one batch.
    void SaveDraft(const std::map<std::string, std::string>& drafts);
    // More than 10 likes are written in one batch.
    bool SetMomentLike(const stMomentLike* likes);

    // ISessionStore: Sessions().GetSession.
    std::shared_ptr<CSessionStruct> GetSession(const std::string& peer) override;

private:
    struct CParts;

    bool TransactionEnd();
    void ReleaseTables();

    std::unique_ptr<CParts> m;
};

// The stored session of a conversation, for code that must not create the local store. The data
// manager registers itself when it is created; until then, and in programs without a store, there
// is none.
#pragma once

#include <memory>
#include <string>

class CSessionStruct;

class ISessionStore {
public:
    // The stored session row of the conversation (a bare JID), or null. Any thread.
    virtual std::shared_ptr<CSessionStruct> GetSession(const std::string& peer) = 0;

protected:
    ~ISessionStore() = default;
};

// The registered store (not owned), or null.
void SetSessionStore(ISessionStore* store);
ISessionStore* GetSessionStore();
// Clears the registration only when it is still this store.
void ResetSessionStore(ISessionStore* store);

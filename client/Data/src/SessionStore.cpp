/*
 * Holds the current session store in an atomic pointer, shared by all threads and not owned here.
 */
#include "Data/SessionStore.h"

#include <atomic>

namespace {
std::atomic<ISessionStore*> g_store{nullptr};
}

void SetSessionStore(ISessionStore* store) { g_store.store(store); }

ISessionStore* GetSessionStore() { return g_store.load(); }

// Clears the pointer only while it still names this store, so a newer one stays.
void ResetSessionStore(ISessionStore* store) { g_store.compare_exchange_strong(store, nullptr); }

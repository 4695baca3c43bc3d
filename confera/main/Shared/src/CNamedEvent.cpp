/*
 * Wraps one system event handle: create takes it, set signals it, and close or the destructor
 * releases it.
 */
#include "confera_shared/CNamedEvent.h"

#include "win/Sync.h"

namespace confera {

bool CNamedEvent::create(const char* name, bool manualReset, bool initialState) {
    // Releases an earlier handle, which a second create would otherwise leak.
    close();
    m_event = CreateEvent(nullptr, manualReset, initialState, name);
    return m_event != nullptr;
}

bool CNamedEvent::set() { return m_event && SetEvent(m_event); }

void CNamedEvent::close() {
    if (m_event)
        CloseHandle(m_event);
    // Makes a repeated close harmless and lets set return false afterwards.
    m_event = nullptr;
}

}  // namespace confera

// A named event shared by this user's processes, as the meeting processes announce a running
// meeting with it. Any thread.
#pragma once

#include "win/WinDef.h"

namespace confera {

class CNamedEvent {
public:
    CNamedEvent() = default;
    ~CNamedEvent() { close(); }
    CNamedEvent(const CNamedEvent&) = delete;
    CNamedEvent& operator=(const CNamedEvent&) = delete;

    // Creates the event or opens an existing one; false when neither works.
    bool create(const char* name, bool manualReset, bool initialState);
    bool set();
    void close();

private:
    HANDLE m_event = nullptr;
};

}  // namespace confera

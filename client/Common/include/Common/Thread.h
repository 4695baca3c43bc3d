// Runs one Runnable on a thread of its own. The runnable belongs to the caller and must outlive
// the run; the destructor waits for a run still going (a thread is never killed or abandoned).
#pragma once

#include <memory>
#include <thread>

#include "Common/Runnable.h"
#include "win/WinDef.h"

class Thread {
public:
    Thread() = default;
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // False while an earlier run of this object still runs.
    bool Start(Runnable* runnable);
    bool IsRunning() const;
    // True when there is no thread or it ended within ms (+1).
    bool JoinFor(DWORD ms);
    void Join();

private:
    struct State;
    std::shared_ptr<State> m_state;
    std::thread m_thread;
};

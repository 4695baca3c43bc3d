// Alternate signal stacks for the threads the suite starts.
#pragma once

#include "win/WinDef.h"

// Gives the calling thread an alternate signal stack of its own (freed when the thread ends),
// unless it has one: a handler installed with SA_ONSTACK then still runs after the thread's own
// stack ran out. Every thread the suite starts calls it first.
VTWIN_API void EnsureSignalStack();

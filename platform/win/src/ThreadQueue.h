// Internal: the calling thread's message queue.
#pragma once

namespace vtwin {
bool HasThreadQueue();
void PostQuitToCurrentThread(int exitCode);
}  // namespace vtwin

// A program of the host side: it sees only what the exported library carries, so every public
// header has to compile with that alone.
#include "AllPublicHeaders.h"  // every header of include/kernova, listed at configure time

int main() {
    // Taken, not called: the entry points resolve from the library alone.
    using Entry = void (*)();
    volatile Entry entries[] = {
        reinterpret_cast<Entry>(&getUniversalPlatform), reinterpret_cast<Entry>(&getMeetingManager),
        reinterpret_cast<Entry>(&getWhiteDataManager), reinterpret_cast<Entry>(&getPagelensManager),
        reinterpret_cast<Entry>(&getDocDemoManager)};
    return entries[0] == nullptr ? 1 : 0;
}

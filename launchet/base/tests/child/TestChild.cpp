// A child program for the process tests:
//   exit <n>             ends with status n
//   signal <event> <ms>  signals the named event, then waits ms and ends with 0
//   sleep <ms>           waits ms and ends with 0
//   write <file> args... writes the remaining arguments to file, one a line, and ends with 0
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "win/Sync.h"
#include "win/Thread.h"

int main(int argc, char** argv) {
    if (argc >= 3 && strcmp(argv[1], "exit") == 0)
        return atoi(argv[2]);
    if (argc >= 4 && strcmp(argv[1], "signal") == 0) {
        HANDLE event = OpenEvent(EVENT_MODIFY_STATE, FALSE, argv[2]);
        if (!event || !SetEvent(event))
            return 2;
        Sleep(static_cast<DWORD>(atoi(argv[3])));
        CloseHandle(event);
        return 0;
    }
    if (argc >= 3 && strcmp(argv[1], "sleep") == 0) {
        Sleep(static_cast<DWORD>(atoi(argv[2])));
        return 0;
    }
    if (argc >= 3 && strcmp(argv[1], "write") == 0) {
        FILE* f = fopen(argv[2], "wb");
        if (!f)
            return 2;
        for (int i = 3; i < argc; ++i)
            fprintf(f, "%s\n", argv[i]);
        fclose(f);
        return 0;
    }
    return 1;
}

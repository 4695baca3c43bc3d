// The log file's code is compiled into each module that writes its own log: its symbols stay hidden,
// so the dynamic linker never merges the copies. The standard attribute form, which GCC and clang
// both take in front of a namespace's name:
//   namespace VTLOG_HIDDEN vtlog { ... }
#pragma once

#define VTLOG_HIDDEN [[gnu::visibility("hidden")]]

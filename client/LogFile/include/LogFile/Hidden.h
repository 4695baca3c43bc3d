// The log file's code is compiled into each module that writes its own log: its symbols stay hidden,
// so the dynamic linker never merges the copies.
#pragma once

#define VTLOG_HIDDEN __attribute__((visibility("hidden")))

// The utility set is compiled into several libraries of one process. Its code lives in namespace
// qtutil with hidden visibility, so each library keeps its own copy (and its own singletons) and
// the dynamic linker never merges them or mixes them up with other classes of the same name.
//   namespace QTUTIL_HIDDEN qtutil { ... }
#pragma once

#define QTUTIL_HIDDEN __attribute__((visibility("hidden")))

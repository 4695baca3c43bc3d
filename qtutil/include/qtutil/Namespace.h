// The utility set is compiled into several libraries of one process. Its code lives in namespace
// qtutil with hidden visibility, so each library keeps its own copy (and its own singletons) and
// the dynamic linker never merges them or mixes them up with other classes of the same name.
//   namespace QTUTIL_HIDDEN qtutil { ... }
#pragma once

// The standard attribute form, which GCC and clang both take in front of the namespace's name;
// moc needs only the name.
#ifdef Q_MOC_RUN
#define QTUTIL_HIDDEN
#else
#define QTUTIL_HIDDEN [[gnu::visibility("hidden")]]
#endif

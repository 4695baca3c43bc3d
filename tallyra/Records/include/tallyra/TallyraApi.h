// What libtallyra.so exports to the client. Code compiled into static libraries first and linked
// into the shared one is marked here rather than through a generated export header.
#pragma once

#ifndef TALLYRA_API
#define TALLYRA_API __attribute__((visibility("default")))
#endif

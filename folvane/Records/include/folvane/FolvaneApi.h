// What libfolvane.so exports to the client: the facade and the file record. The record's code is
// compiled into a static library first and linked into the shared one, so the mark is written here
// rather than taken from a generated export header (which leaves static libraries unmarked).
#pragma once

#ifndef FOLVANE_API
#define FOLVANE_API __attribute__((visibility("default")))
#endif

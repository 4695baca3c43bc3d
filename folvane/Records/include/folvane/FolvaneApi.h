// What Folvane's libraries export to the client: the facade (libfolvane.so) and the file record
// (libfolvane_records.so). One mark for both, written here rather than taken from a generated
// export header.
#pragma once

#ifndef FOLVANE_API
#define FOLVANE_API __attribute__((visibility("default")))
#endif

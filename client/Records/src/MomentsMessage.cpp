/*
 * Stamps a new record with the current time in seconds.
 */
#include "Records/MomentsMessage.h"

#include <ctime>

CMomentsMessage::CMomentsMessage() : time(static_cast<int64_t>(std::time(nullptr))) {}

// The time since the user's last input anywhere on the display. UI thread only.
#pragma once

#include <cstdint>

// Milliseconds since the last key or pointer input: from the X server's screen-saver extension
// when the program runs on X11, else since the last input this program received.
int64_t InputIdleMs();

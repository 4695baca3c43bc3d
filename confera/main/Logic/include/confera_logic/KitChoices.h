// The widget kit's frame settings as the meeting chooses them.
#pragma once

namespace confera {

// Frameless dialogs stay opaque under the pressure test (PRESSURE_TEST/TESTING not 0).
inline bool kitFrameTranslucent(int pressureTesting) { return pressureTesting == 0; }

}  // namespace confera

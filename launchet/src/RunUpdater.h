// The updater role of Launchet, entered by the dispatch in this same process: it wires the
// updater's engine (updater/) to its progress window (updater_ui/).
#pragma once

#include <string>

namespace launchet {

// Runs the update described by param (an encoded URL command) with its progress dialog. Returns a
// result code 0 to 14, the process id of a newer updater that took over (above 14), or -1 when
// the updater cannot start.
int RunUpdater(void* module, const std::string& param);

}  // namespace launchet

// Qt's own messages in the program. Qt's PulseAudio backend tries a missing sound server again every
// few seconds and prints the same failure each time: that line goes out once, its repeats are
// dropped (the retries go on). Every other message goes to the handler that was installed before.
#pragma once

// Once, before the application object; later calls do nothing.
void InstallQtMessageFilter();

// Elevrun: performs one named command with administrator rights and reports through its exit
// status only: 0 when the command succeeded, 255 (the 8-bit form of -1) for everything else.
#include <csignal>

#include "CommandRegistry.h"

int main(int argc, char** argv) {
    signal(SIGPIPE, SIG_IGN);
    return elevrun::ElevrunMain(argc, argv) == 0 ? 0 : 255;
}

// The records of the audio interface (IAudio, IAudioCallback).
#pragma once

#include "bridgeon/BridgeonRecords.h"

namespace Bridgeon {

// The engine's values, unchanged.
typedef int MIC_TEST_STATE;

// The local audio configuration; names are UTF-8.
struct AudioCfg {
    ZString mic;
    ZString speaker;
    bool flag1 = false;
    bool flag2 = false;
    bool hifi = false;  // high-fidelity sound, echo cancellation off
};

// An audio configuration set for a remote member.
struct RemoteAudio {
    ZString s1;
    ZString s2;
    int values[6] = {0, 0, 0, 0, 0, 0};
};

// The audio devices of a remote member.
struct RemoteAudioInf {
    ZArray<ZString> inputs;
    ZArray<ZString> outputs;
    ZString text;
};

}  // namespace Bridgeon

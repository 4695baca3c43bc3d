// The base of every object the module hands to the host's worker pool: the pool deletes it
// through this virtual destructor after the job ran.
#pragma once

namespace Tallyra {

class CommonData {
public:
    virtual ~CommonData() = default;
};

}  // namespace Tallyra

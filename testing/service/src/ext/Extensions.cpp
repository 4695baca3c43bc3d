#include "ext/Extensions.h"

namespace vt::svc {

void RegisterExtensions(HandlerMap& handlers) {
    RegisterPing(handlers);
}

}  // namespace vt::svc

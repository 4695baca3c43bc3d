#include "ext/Extensions.h"

namespace vt::svc {

void RegisterExtensions(HandlerMap& handlers) {
    RegisterPing(handlers);
    RegisterHistory(handlers);
    RegisterPublish(handlers);
    RegisterCarbons(handlers);
    RegisterSession(handlers);
    RegisterContact(handlers);
    RegisterRelnotice(handlers);
    RegisterSec(handlers);
    RegisterEcommerce(handlers);
    RegisterUpgrade(handlers);
    RegisterMedia(handlers);
    RegisterCommand(handlers);
    RegisterFileProxy(handlers);
}

}  // namespace vt::svc

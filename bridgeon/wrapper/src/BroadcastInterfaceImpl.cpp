#include "BroadcastInterfaceImpl.h"

#include "plenova/Plenova.h"

using C = IBroadcastCallback;

namespace {

CBroadCast* Mgr() { return getBroadCastInstance(); }

}  // namespace

BroadcastInterfaceImpl::BroadcastInterfaceImpl() {
    CBroadCast* m = Mgr();
    OnEvent(m, &CBroadCast::s_modifyBroadCastRsp, "BroadcastInterfaceImpl::slot_modifyBroadCastRsp",
            [this](int type) {
                BRIDGEON_LOG(0, "BroadcastInterfaceImpl::slot_modifyBroadCastRsp", std::to_string(type));
                Notify([&](C* c) { c->modifyBroadcastResponse(type, 0); });
            });
    OnEvent(m, &CBroadCast::s_modifyBroadCastEx, "BroadcastInterfaceImpl::slot_modifyBroadCastEx",
            [this](int type, PLENOVA_ERR_DEF code) {
                BRIDGEON_LOG(0, "BroadcastInterfaceImpl::slot_modifyBroadCastEx",
                             std::to_string(type) + "," + std::to_string(code));
                Notify([&](C* c) { c->modifyBroadcastResponse(type, code); });
            });
    OnEvent(m, &CBroadCast::s_numberChanged, "BroadcastInterfaceImpl::slot_numberChanged",
            [this](int number) {
                BRIDGEON_LOG(0, "BroadcastInterfaceImpl::slot_numberChanged",
                             "number = " + std::to_string(number));
                Notify([&](C* c) { c->onAttendanceChange(number); });
            });
}

void BroadcastInterfaceImpl::setCallback(IBroadcastCallback* callback) { StoreCallback(callback); }

void BroadcastInterfaceImpl::start(const BroadcastConfig& config) {
    const Plenova::BroadcastConfig copy{config.value, config.flag};
    bridgeon::SdkCallLogged(this, "BroadcastInterfaceImpl::start",
                            std::to_string(copy.value) + "," + std::to_string(copy.flag),
                            [&] { Mgr()->start(&copy); });
}

BRIDGEON_DO(BroadcastInterfaceImpl, stop, Mgr)
BRIDGEON_ASK(BroadcastInterfaceImpl, bool, isBroadcasting, Mgr)

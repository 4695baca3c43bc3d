// Member events, called on the SDK thread; an implementation may call IMember again (the call goes
// straight to the engine) but must not wait for another thread calling into the wrapper.
#pragma once

#include "bridgeon/BridgeonRecords.h"

class IMemberCallback {
public:
    virtual void onActorChange(short /*termId*/, char /*oldActor*/, char /*newActor*/) {}
    virtual void onMemberActorChange(short /*operatorId*/, short /*termId*/, short /*oldId*/,
                                     char /*actor*/) {}
    virtual void onNicknameChange(short /*operatorId*/, short /*termId*/, const ZString& /*nickname*/) {}
    virtual void onRightChange() {}
    virtual void onEnter(short /*termId*/, bool /*flag*/) {}
    virtual void onLeft(short /*termId*/, const Bridgeon::Member& /*member*/, const ZString& /*reason*/) {}
    virtual void onRoomLockChange(bool /*locked*/) {}
    virtual void onVideoStatus(short /*operatorId*/, short /*termId*/, Bridgeon::VSTATUS /*oldStatus*/,
                               Bridgeon::VSTATUS /*newStatus*/) {}
    virtual void onAudioStatus(short /*operatorId*/, short /*termId*/, Bridgeon::ASTATUS /*oldStatus*/,
                               Bridgeon::ASTATUS /*newStatus*/, bool /*flag*/) {}
    virtual void onAllAudioClose(short /*operatorId*/) {}
    virtual void setDemonstratorFailure() {}
    virtual void onApplyDemonstrator(short termId) = 0;
    virtual void onApplyDemonstratorFailure() = 0;
    virtual void onRejectApplyDemonstrator(short operatorId, short termId) = 0;
    virtual void onAlloweDemonstratorFailure(bool allow) = 0;
    virtual void setHostFailure(short /*termId*/, bool /*flag*/) {}
    virtual void setAssistantFailure(short /*termId*/, bool /*flag*/) {}
    virtual void setOptionFailure() {}
    virtual void kickoutFailure(short /*termId*/) {}
    virtual void lockRoomFailure(bool /*lock*/) {}
    virtual void setNicknameFailure(short /*termId*/) {}
    // Never called by the wrapper.
    virtual void onReserved1(int /*value*/) {}
    virtual void onReserved2(int /*value*/) {}
    virtual void onReserved3(int /*a*/, int /*b*/, int /*c*/) {}
    virtual void onServerNotifyUpdate(const ZString& /*text*/) {}
    virtual void onServerNotifyUpdate(int /*code*/) {}

protected:
    ~IMemberCallback() = default;
};

// The call windows of the program's window factory (client/Calls): the outgoing-call window. UI thread.
#pragma once

#include "Services/CallService.h"

struct ClientServices;

class CCallOpeners : public virtual ICallOpeners {
public:
    // services: the call records and the organisation the window reads (null: it reads none).
    explicit CCallOpeners(const ClientServices* services) : m_services(services) {}

    void CallMember(HWND owner, const stCallingViewInfo& call) override;

private:
    const ClientServices* m_services;
};

// Receives data read from a socket. The projection manager reads nothing from its broadcast socket,
// so its implementation does nothing.
#pragma once

class IDataReadHandler {
public:
    virtual void OnDataRead(void* data) = 0;

protected:
    ~IDataReadHandler() = default;
};

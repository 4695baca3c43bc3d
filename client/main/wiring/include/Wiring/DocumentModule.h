// The document module (Folvane) for the program: libfolvane.so is loaded when the documents are
// first used (a chat's file icon or file, a picker, the documents row) and then bound to the host
// of the account signed in before. The exit's and the sign-out's steps load nothing. Bind runs on
// the client's connection thread at every login, the rest on the UI thread.
#pragma once

#include <mutex>

#include "folvane/DocumentModule.h"
#include "win/Module.h"

class CDocumentModule {
public:
    CDocumentModule();

    // The host of the account now signed in: handed to the module now when it is loaded, else when
    // it loads.
    void Bind(INmClient* host);
    // The host goes (the core ends); the module, loaded or not, is not told.
    void Unbind();
    // The facade, the module loaded and bound when it is not yet; null when it cannot be loaded
    // (the user is told by the program's failure handler).
    IDocumentModule* Get();
    // The facade when the module is loaded, else null.
    IDocumentModule* Loaded();

private:
    std::mutex m_lock;
    CModuleFacade<IDocumentModule> m_module;  // guarded by m_lock
    INmClient* m_host = nullptr;              // guarded by m_lock
};

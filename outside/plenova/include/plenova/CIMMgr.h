// The engine's chat manager; here only who may not chat. Called on the engine's thread.
#pragma once

#include <QObject>
#include <QSet>

#include "plenova_export.h"

class PLENOVA_API CIMMgr : public QObject {
    Q_OBJECT
public:
    // Whether the member is forbidden to chat (answer "CIMMgr::isForbidChat" overrides).
    virtual bool isForbidChat(short termId);

    // Simulation, for tests (engine's thread).
    void setForbidChat(short termId, bool forbidden);
    void clearForbidden() { m_forbidden.clear(); }

private:
    QSet<short> m_forbidden;
};

// The engine's root object (getPlenova): starts and ends the engine. Called on the thread that
// then serves as the engine's thread.
#pragma once

#include "plenova/PlenovaTypes.h"
#include "plenova_export.h"

class NBlogger;

class PLENOVA_API PlenovaEngine {
public:
    virtual ~PlenovaEngine() = default;
    // Slot 0: the calling thread becomes the engine's thread; the logger is kept, not owned.
    virtual PLENOVA_ERR_DEF init(const Plenova::SDKInitDat& data, NBlogger* logger);
    virtual bool isInited() const;
    // Slot 2.
    virtual bool uninit();
};

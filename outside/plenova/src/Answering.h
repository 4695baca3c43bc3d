// Operations of the stand-in's managers that only journal their call and give the scripted answer
// ("<Class>::<operation>") or a fixed fallback.
#pragma once

#include "plenova/PlenovaControl.h"

#define PLENOVA_ANSWERING(cls, type, name, fallback)           \
    type cls::name() {                                         \
        PlenovaRecord(#cls, #name, QString());                 \
        return PlenovaAnswer(#cls "::" #name, type(fallback)); \
    }

// An operation without arguments or answer that is only journalled.
#define PLENOVA_JOURNALLED(cls, name) \
    void cls::name() { PlenovaRecord(#cls, #name, QString()); }

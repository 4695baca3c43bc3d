// The video window's decisions without painting: its watch state, the definition label, whether a
// frame holds a whole picture and where the background picture goes.
#pragma once

#include <QRect>
#include <QSize>
#include <QString>

#include "plenova/VideoMgr.h"

namespace confera {

// 0 not watching (invalid camera), 1 bound but hidden, 2 watching.
int videoWatchState(const Plenova::UsrCamID& cam, bool visible);

// "" for definition 0 or less (label hidden), "HD" for 1, "UD" above.
QString videoDefinitionText(int definition);

// True when the frame's bytes hold width x height 32-bit pixels (a shorter frame is no frame).
bool videoFrameHasPicture(const Plenova::VideoImg& frame);

// The background picture scaled by widget width / 1920 (each side truncated) and centred.
QRect videoBackgroundRect(const QSize& widget, const QSize& picture);

}  // namespace confera

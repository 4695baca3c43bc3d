// The records that queued signals carry into the wrapper thread.
#pragma once

#include <QMetaType>

#include "carvolink/Carvolink.h"

Q_DECLARE_METATYPE(CARVOLINK::BOX_MEETING_INFO)
Q_DECLARE_METATYPE(CARVOLINK::SSCFG)

// The projection service the windows are handed: the process's projection manager.
#pragma once

#include "mirrana/ProjectionService.h"

IProjectionService& ReflectProjectionService();

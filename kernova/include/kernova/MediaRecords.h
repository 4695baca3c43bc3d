// The core's records of cameras and pictures, as hosts include them (kept in the records library).
#pragma once

#include "kernova_records/MediaRecords.h"

// The meeting core's value records, as hosts include them (kept in the records library).
#pragma once

#include "kernova_records/MeetingRecords.h"

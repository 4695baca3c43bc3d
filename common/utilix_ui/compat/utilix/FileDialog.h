// The former path of utilix_ui/FileDialog.h, for the sources that still include it.
#pragma once

#include "utilix_ui/FileDialog.h"

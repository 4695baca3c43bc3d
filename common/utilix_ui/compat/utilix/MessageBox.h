// The former path of utilix_ui/MessageBox.h, for the sources that still include it.
#pragma once

#include "utilix_ui/MessageBox.h"

// Everything Utilix exports.
#pragma once

#include "utilix/Base64.h"
#include "utilix/Clipboard.h"
#include "utilix/FileUtil.h"
#include "utilix/ImageUtil.h"
#include "utilix/MD5.h"
#include "utilix/QRCode.h"
#include "utilix/Rsa.h"
#include "utilix/StringUtil.h"
#include "utilix/SysUtil.h"
#include "utilix/TextMeasure.h"
#include "utilix/TimeUtil.h"
#include "utilix/ZipUtil.h"

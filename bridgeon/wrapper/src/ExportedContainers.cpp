// The container instantiations the library exports (declared with the export mark in
// BridgeonRecords.h).
#include "bridgeon/Bridgeon.h"

template class ZArray<ZString>;
template class ZArray<Bridgeon::UsrCamID>;
template class ZMap<ZString, ZString>;

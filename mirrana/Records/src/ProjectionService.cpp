/*
 * Defines the interface's destructor, which is protected so that holders cannot delete the
 * service.
 */
#include "mirrana/ProjectionService.h"

IProjectionService::~IProjectionService() = default;

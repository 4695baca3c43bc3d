// Installs the video view registry the panels reach through confera_services.
#pragma once

namespace confera {

void wireVideoViews();

}  // namespace confera

// The meeting's live-watch link. Pure functions; any thread.
#pragma once

#include <QString>

namespace confera {

// The meeting address with "/live" put before the first "/" after the scheme's "://" (without
// "://", before the first "/" from the third character on); unchanged when there is no such "/".
QString liveUrlOf(const QString& meetingUrl);

// Whether the link may be handed to the desktop: an http, https or ftp address with a host; a text
// without "://" counts as http, as the opener reads it.
bool shareLinkMayOpen(const QString& link);

}  // namespace confera

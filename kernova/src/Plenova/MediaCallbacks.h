// The media converters' part of the SDK start-up and the media managers' part of the core's.
#pragma once

namespace kernova::media {

// Registers the media converters with the SDK's interfaces (platform thread, SDK started).
void registerMediaCallbacks();
// Makes the media managers (platform thread, start-up).
void createMediaManagers();

}  // namespace kernova::media

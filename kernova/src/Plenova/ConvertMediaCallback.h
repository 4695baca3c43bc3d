// Receives the SDK's media-player events on the SDK thread and reports them on the platform thread
// to the media listener, member ids for terminal ids; completes a pending media start and keeps the
// demonstrating flag with the player (set on start, cleared after the listener heard of a stop).
#pragma once

#include "bridgeon/IMediaCallback.h"
#include "kernova/IMediaListener.h"

class ConvertMediaCallback : public IMediaCallback {
public:
    static ConvertMediaCallback& instance();

    // Platform thread (or before it runs).
    void setListener(IMediaListener* listener) { m_listener = listener; }

    void mediaOpened(long duration, const ZSize& size) override;
    void mediaStart(short idTerminal) override;
    void mediaStop(short idTerminal, int reason) override;
    void onMediaPause(short idTerminal, bool paused) override;
    void onSetPlayPosition(int position) override;
    void memberMediaData(short idTerminal) override;
    void speedStatic(const Bridgeon::VideoStreamStatic& statistics) override;

private:
    ConvertMediaCallback() = default;

    IMediaListener* m_listener = nullptr;
};

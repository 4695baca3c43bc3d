// Voice clips: AMR-NB files in the single-channel storage format ("#!AMR\n", then frames of a
// header byte and the speech bytes of its frame type, 20 ms each), decoded with opencore-amr into
// 8000 Hz 16-bit mono PCM and played through a sink. Playback blocks the calling thread (the chat
// window's voice task thread) for the clip's length.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// Where decoded samples go. Called on the playing thread.
class IPcmSink {
public:
    virtual ~IPcmSink() = default;
    // 0, or -1 when no device can play (the samples are then dropped, the file still read).
    virtual int Open(int rate, int bits, int channels) = 0;
    // bytes: little-endian samples. Returns the length, or -1 (the block is dropped).
    virtual int Write(const uint8_t* bytes, int length) = 0;
    // Waits until every written block has been played.
    virtual void Close() = 0;
};

// Speech bytes of frame types 0..15.
int AmrFrameBytes(int frameType);
// 0 after playing; 1 when the file cannot be opened or its magic is wrong (the reason goes to the
// standard error stream).
int PlayAmrFile(const std::string& path, IPcmSink& sink);
// 20 ms per complete frame; 0 for a file that cannot be opened or has the wrong magic. A frame cut
// short at the end is not counted.
int64_t GetAmrDurationMs(const std::string& path);
// The file's size (low 32 bits); 0 when it cannot be opened.
uint32_t GetFileLength(const std::string& path);
// The whole seconds a voice bubble shows: rounded, at least 1.
int VoiceBubbleSeconds(int64_t durationMs);

// The device sink of this process: Qt Multimedia's default output, at most 32 blocks (640 ms of
// sound) queued. Device errors go to the reporter (never a message box on this thread); the
// process priority is never changed.
std::unique_ptr<IPcmSink> MakeAudioOutputSink(std::function<void(const std::string&)> reportError);
// The task body of the voice task thread: plays the clip at path through the device sink.
int VoicePlayThread(const std::string& path, std::function<void(const std::string&)> reportError);

/*
 * Each public call opens its own connection to the PulseAudio server, looks the device up, reads
 * or changes it and disconnects, so nothing is cached between calls. The lookup fills an
 * AudioEndpointInfo snapshot; the getters answer from that snapshot, while the setters send its
 * index back to the server. The library's asynchronous replies arrive in the On... callbacks,
 * which run on the calling thread while runUntil turns the main loop, so their results can live on
 * the caller's stack without locks. Connecting, lookup and change share one deadline, and a call
 * blocks its thread until it finishes or that deadline passes.
 */
#include "confera_audio/AudioEndpoint.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include <pulse/pulseaudio.h>

namespace confera {

namespace {

// The longest a call waits for the sound server in all.
constexpr std::chrono::milliseconds kAudioServerPatience{2000};

// A device as the sound server listed it when it was looked up.
struct AudioEndpointInfo {
    // Stays false until a callback has filled the record; the getters and setters refuse a device
    // without it.
    bool found = false;
    uint32_t index = PA_INVALID_INDEX;
    std::string description;
    // Zero-initialised it has no channels, which pa_cvolume_valid rejects.
    pa_cvolume volume{};
    bool mute = false;
};

// One connection to the sound server for the length of one public call.
class AudioEndpointAccess {
public:
    AudioEndpointAccess();
    ~AudioEndpointAccess();
    AudioEndpointAccess(const AudioEndpointAccess&) = delete;
    AudioEndpointAccess& operator=(const AudioEndpointAccess&) = delete;

    bool getDefaultEndpoint(int direction, AudioEndpointInfo& out);
    bool enumEndpoints(int direction, std::vector<AudioEndpointInfo>& out);
    bool findEndpointByName(int direction, const std::string& name, AudioEndpointInfo& out);
    bool getEndpointMute(const AudioEndpointInfo& device, bool& mute);
    bool setEndpointMute(int direction, const AudioEndpointInfo& device, bool mute);
    bool getEndpointVolume(const AudioEndpointInfo& device, int& volume);
    bool setEndpointVolume(int direction, const AudioEndpointInfo& device, int volume);

private:
    // Turns the main loop until done() holds; false on timeout, loop error or a lost connection.
    template <class Done>
    bool runUntil(Done done);
    // Runs the operation to its end; false when it could not start or the server went away.
    bool finish(pa_operation* op);

    pa_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
    // True only once the context has reached the ready state, which implies that m_loop and
    // m_context are both set. Methods that talk to the server check it first.
    bool m_ready = false;
    // Fixed at construction and not renewed per operation: if connecting takes 1.5 s, lookup and
    // change together have 0.5 s left.
    std::chrono::steady_clock::time_point m_deadline;
};

// Works for sinks and sources alike because both info structs use the same field names. It copies
// everything, since the library's struct and its strings are valid only during the callback.
template <class Info>
AudioEndpointInfo EndpointOf(const Info* info) {
    AudioEndpointInfo device;
    device.found = true;
    device.index = info->index;
    device.description = info->description ? info->description : "";
    device.volume = info->volume;
    device.mute = info->mute != 0;
    return device;
}

// Collects the replies of one list request. done and failed are kept apart because an operation
// can also end by cancellation, without a closing callback.
struct EndpointList {
    std::vector<AudioEndpointInfo>* out;
    bool failed = false;
    bool done = false;
};

// Called once per sink with eol 0, then once more with eol positive at the end of the list or
// negative on an error; info must not be read in that last call.
void OnSinkListed(pa_context*, const pa_sink_info* info, int eol, void* userdata) {
    auto* list = static_cast<EndpointList*>(userdata);
    if (eol) {
        list->failed = eol < 0;
        list->done = true;
        return;
    }
    list->out->push_back(EndpointOf(info));
}

void OnSourceListed(pa_context*, const pa_source_info* info, int eol, void* userdata) {
    auto* list = static_cast<EndpointList*>(userdata);
    if (eol) {
        list->failed = eol < 0;
        list->done = true;
        return;
    }
    // A playback device's monitor is no recording device.
    if (info->monitor_of_sink == PA_INVALID_INDEX)
        list->out->push_back(EndpointOf(info));
}

struct DefaultNames {
    std::string sink;
    std::string source;
    bool done = false;
};

// info is null when the request failed. The names then stay empty, which getDefaultEndpoint treats
// as having no default device.
void OnServerInfo(pa_context*, const pa_server_info* info, void* userdata) {
    auto* names = static_cast<DefaultNames*>(userdata);
    if (info) {
        names->sink = info->default_sink_name ? info->default_sink_name : "";
        names->source = info->default_source_name ? info->default_source_name : "";
    }
    names->done = true;
}

// Target of a lookup by server name. An unknown name brings only the closing call with a negative
// eol, so out->found stays false and tells the caller.
struct OneEndpoint {
    AudioEndpointInfo* out;
    bool done = false;
};

void OnSinkByName(pa_context*, const pa_sink_info* info, int eol, void* userdata) {
    auto* one = static_cast<OneEndpoint*>(userdata);
    if (eol) {
        one->done = true;
        return;
    }
    *one->out = EndpointOf(info);
}

void OnSourceByName(pa_context*, const pa_source_info* info, int eol, void* userdata) {
    auto* one = static_cast<OneEndpoint*>(userdata);
    if (eol) {
        one->done = true;
        return;
    }
    *one->out = EndpointOf(info);
}

struct Outcome {
    bool ok = false;
    bool done = false;
};

void OnSuccess(pa_context*, int success, void* userdata) {
    auto* outcome = static_cast<Outcome*>(userdata);
    outcome->ok = success != 0;
    outcome->done = true;
}

// Each early return leaves m_ready false and the pointers either null or valid, so the destructor
// can clean up whatever stage was reached.
AudioEndpointAccess::AudioEndpointAccess()
    : m_deadline(std::chrono::steady_clock::now() + kAudioServerPatience) {
    m_loop = pa_mainloop_new();
    if (!m_loop)
        return;
    m_context = pa_context_new(pa_mainloop_get_api(m_loop), "Confera");
    if (!m_context)
        return;
    // No sound server is started for us: without one every call does nothing.
    if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        return;
    // Ends on success and on failure alike: a refused connection leaves the "good" states and need
    // not wait for the deadline. The result is ignored because the state is read again below.
    runUntil([this] {
        const pa_context_state_t state = pa_context_get_state(m_context);
        return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
    });
    m_ready = pa_context_get_state(m_context) == PA_CONTEXT_READY;
}

// The context goes first, as it still uses the API of the loop that is freed after it.
AudioEndpointAccess::~AudioEndpointAccess() {
    if (m_context) {
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
    }
    if (m_loop)
        pa_mainloop_free(m_loop);
}

template <class Done>
bool AudioEndpointAccess::runUntil(Done done) {
    // The condition is tested before the deadline, so a result that has already arrived counts
    // even if time has just run out.
    while (!done()) {
        const auto left = std::chrono::duration_cast<std::chrono::microseconds>(
            m_deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        // Prepare takes its timeout in microseconds, so the poll sleeps no longer than the time
        // left. The callbacks run inside dispatch.
        if (pa_mainloop_prepare(m_loop, int(left.count())) < 0 || pa_mainloop_poll(m_loop) < 0 ||
            pa_mainloop_dispatch(m_loop) < 0)
            return false;
        // Skipped while the constructor is still connecting, when the context is not ready yet;
        // afterwards any other state means the connection is lost.
        if (m_ready && pa_context_get_state(m_context) != PA_CONTEXT_READY)
            return false;
    }
    return true;
}

// Takes over the caller's reference to op and releases it. True also covers an operation that was
// cancelled, so callers check what their callback recorded as well.
bool AudioEndpointAccess::finish(pa_operation* op) {
    if (!op)
        return false;
    const bool ended = runUntil([op] { return pa_operation_get_state(op) != PA_OPERATION_RUNNING; });
    // Without the cancel a late reply could still write through userdata into a stack object of
    // the caller that no longer exists.
    if (!ended)
        pa_operation_cancel(op);
    pa_operation_unref(op);
    return ended;
}

// Needs two round trips: the server info gives only the default device's internal name, and a
// second request fetches the device itself.
bool AudioEndpointAccess::getDefaultEndpoint(int direction, AudioEndpointInfo& out) {
    out = {};
    if (!m_ready)
        return false;
    DefaultNames names;
    if (!finish(pa_context_get_server_info(m_context, OnServerInfo, &names)) || !names.done)
        return false;
    const std::string& name = direction == kAudioRender ? names.sink : names.source;
    if (name.empty())
        return false;
    OneEndpoint one{&out};
    pa_operation* op =
        direction == kAudioRender
            ? pa_context_get_sink_info_by_name(m_context, name.c_str(), OnSinkByName, &one)
            : pa_context_get_source_info_by_name(m_context, name.c_str(), OnSourceByName, &one);
    return finish(op) && out.found;
}

bool AudioEndpointAccess::enumEndpoints(int direction, std::vector<AudioEndpointInfo>& out) {
    out.clear();
    if (!m_ready)
        return false;
    EndpointList list{&out};
    pa_operation* op = direction == kAudioRender
                           ? pa_context_get_sink_info_list(m_context, OnSinkListed, &list)
                           : pa_context_get_source_info_list(m_context, OnSourceListed, &list);
    return finish(op) && list.done && !list.failed;
}

// Lists all devices of the direction because the server's own lookup by name uses internal names,
// not descriptions. The comparison is exact, and if two devices share a description the first one
// listed wins.
bool AudioEndpointAccess::findEndpointByName(int direction, const std::string& name, AudioEndpointInfo& out) {
    out = {};
    if (name.empty())
        return getDefaultEndpoint(direction, out);
    std::vector<AudioEndpointInfo> devices;
    if (!enumEndpoints(direction, devices))
        return false;
    const auto it = std::find_if(devices.begin(), devices.end(),
                                 [&name](const AudioEndpointInfo& d) { return d.description == name; });
    if (it == devices.end())
        return false;
    out = *it;
    return true;
}

// Answers from the snapshot without asking the server again.
bool AudioEndpointAccess::getEndpointMute(const AudioEndpointInfo& device, bool& mute) {
    mute = false;
    if (!device.found)
        return false;
    mute = device.mute;
    return true;
}

bool AudioEndpointAccess::setEndpointMute(int direction, const AudioEndpointInfo& device, bool mute) {
    if (!device.found || !m_ready)
        return false;
    Outcome outcome;
    pa_operation* op =
        direction == kAudioRender
            ? pa_context_set_sink_mute_by_index(m_context, device.index, mute, OnSuccess, &outcome)
            : pa_context_set_source_mute_by_index(m_context, device.index, mute, OnSuccess, &outcome);
    return finish(op) && outcome.ok;
}

bool AudioEndpointAccess::getEndpointVolume(const AudioEndpointInfo& device, int& volume) {
    if (!device.found)
        return false;
    if (!pa_cvolume_valid(&device.volume)) {
        volume = 0;
        return true;
    }
    // The loudest channel counts, and the cast drops the fraction: a level of 32768 is half of
    // 65536, giving 127.5 and so 127.
    const double scalar = std::min(1.0, double(pa_cvolume_max(&device.volume)) / PA_VOLUME_NORM);
    volume = int(scalar * 255);
    return true;
}

bool AudioEndpointAccess::setEndpointVolume(int direction, const AudioEndpointInfo& device, int volume) {
    if (!device.found || !m_ready)
        return false;
    // For 127 the exact level is 32639.5; rounded up to 32640 it reads back as 127, while 32639
    // would read as 126.
    const int value = std::clamp(volume, 0, 255);
    // Rounded up, so that the value reads back as given.
    const auto level = pa_volume_t(std::ceil(double(value) * PA_VOLUME_NORM / 255));
    // Starts from the device's current channels. Scaling 65536 and 32768 to a level of 32640 gives
    // 32640 and 16320. A fully silent device has no ratio to scale, so every channel gets the same
    // level, as happens when the volume is raised again from 0.
    pa_cvolume channels = device.volume;
    if (!pa_cvolume_valid(&channels))
        pa_cvolume_set(&channels, 2, level);
    else if (pa_cvolume_max(&channels) == PA_VOLUME_MUTED)
        pa_cvolume_set(&channels, channels.channels, level);
    else
        pa_cvolume_scale(&channels, level);  // keeps the balance of the channels
    Outcome outcome;
    pa_operation* op =
        direction == kAudioRender
            ? pa_context_set_sink_volume_by_index(m_context, device.index, &channels, OnSuccess, &outcome)
            : pa_context_set_source_volume_by_index(m_context, device.index, &channels, OnSuccess, &outcome);
    // finish only says that the request ended; outcome.ok says whether the server accepted it.
    return finish(op) && outcome.ok;
}

}  // namespace

bool getSpeakerMute(const QString& name) {
    AudioEndpointAccess access;
    AudioEndpointInfo device;
    bool mute = false;
    // One false stands for both "not muted" and "not reached"; callers cannot tell them apart.
    if (!access.findEndpointByName(kAudioRender, name.toStdString(), device) ||
        !access.getEndpointMute(device, mute))
        return false;
    return mute;
}

void setSpeakerMute(bool mute, const QString& name) {
    AudioEndpointAccess access;
    AudioEndpointInfo device;
    if (access.findEndpointByName(kAudioRender, name.toStdString(), device))
        access.setEndpointMute(kAudioRender, device, mute);
}

void getDevVolume(int& volume, const QString& name, int direction) {
    AudioEndpointAccess access;
    AudioEndpointInfo device;
    // Folds every value other than 0 into recording, so the lookup sees just the two known
    // directions.
    const int side = direction == kAudioRender ? kAudioRender : kAudioCapture;
    if (access.findEndpointByName(side, name.toStdString(), device))
        access.getEndpointVolume(device, volume);
}

void setDevVolume(int volume, const QString& name, int direction) {
    AudioEndpointAccess access;
    AudioEndpointInfo device;
    const int side = direction == kAudioRender ? kAudioRender : kAudioCapture;
    if (access.findEndpointByName(side, name.toStdString(), device))
        access.setEndpointVolume(side, device, volume);
}

}  // namespace confera

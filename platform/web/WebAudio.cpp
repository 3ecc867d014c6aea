/*
 * Plays clips through the browser's Web Audio, while keeping its own record of what each voice is
 * doing. Voices and their clocks work from the start, but the audio context is made only at a user
 * gesture; until then calls change the C++ side alone. OnContextReady then builds the page's nodes
 * from that record and starts whatever should be sounding. From there each call updates the voice
 * first and the page second, and calls that need the context are made only in the Running state or
 * while entering it.
 */
#include "platform/web/WebAudio.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/services/Log.h"

// The page tells the device its context runs; it holds the device's address from the device's
// making to its end (the device closes the page's side first).
extern "C" EMSCRIPTEN_KEEPALIVE void brisvan2_audio_ready(platform::WebAudio* device, int ok) {
    // The caller is a page event handler or promise, so an exception is logged here rather than
    // let out into JavaScript.
    try {
        device->OnContextReady(ok != 0);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Sound: starting Web Audio failed: ") + e.what());
    }
}

namespace platform {
namespace {

// The JavaScript in EM_JS is not C++.
// clang-format off

// Module.brisvan2Audio: the context once a gesture made it, each voice's gain node and playing
// source, and each clip's buffer.
EM_JS(int, brisvan2_audio_open, (void* device), {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    const a = {ctx : null, voices : new Map(), buffers : new Map(), told : false};
    a.events = [ "touchstart", "touchend", "pointerdown", "pointerup", "mousedown", "keydown" ];
    a.ready = () => {
        if (a.told || !a.ctx || a.ctx.state !== "running") return;
        a.told = true;
        _brisvan2_audio_ready(device, 1);
    };
    // Also after the start: a phone may suspend the context (a call), and a gesture resumes it.
    a.unlock = () => {
        if (a.ctx && a.ctx.state === "running") return;
        try {
            // Browsers hold a context suspended until the user acts, so it is made inside the
            // gesture's handler. Later gestures find it and only resume it.
            if (!a.ctx) {
                a.ctx = new Context();
                a.ctx.onstatechange = a.ready;
            }
            // The start may show first through the promise, the state change or the direct call
            // below; `told` lets just one of them reach the device.
            a.ctx.resume().then(a.ready, () => {});
            a.ready();
        } catch (e) {
            console.warn("Brisvan 2: no audio context:", e);
            // Without a context no later gesture is tried, and the device hears of the refusal
            // once.
            a.ignore();
            if (!a.told) {
                a.told = true;
                _brisvan2_audio_ready(device, 0);
            }
        }
    };
    // A page out of sight (another tab, the phone's home screen) is silent until it is back.
    a.visibility = () => {
        if (!a.ctx) return;
        if (document.hidden)
            a.ctx.suspend().catch(() => {});
        else
            a.ctx.resume().catch(() => {});
    };
    a.ignore = () => {
        for (const type of a.events) document.removeEventListener(type, a.unlock, true);
    };
    for (const type of a.events) document.addEventListener(type, a.unlock, true);
    document.addEventListener("visibilitychange", a.visibility);
    Module.brisvan2Audio = a;
    return 1;
});

// `told` is set before the context closes because a pending resume may still settle afterwards,
// and ready() would then call a device that is gone. Nothing is there to close when opening found
// no Web Audio.
EM_JS(void, brisvan2_audio_close, (), {
    const a = Module.brisvan2Audio;
    if (!a) return;
    a.ignore();
    document.removeEventListener("visibilitychange", a.visibility);
    a.told = true;
    for (const v of a.voices.values()) {
        if (v.source) try { v.source.stop(); } catch (e) {}
    }
    if (a.ctx) a.ctx.close().catch(() => {});
    delete Module.brisvan2Audio;
});

EM_JS(double, brisvan2_audio_rate, (), {
    return Module.brisvan2Audio.ctx.sampleRate;
});

EM_JS(double, brisvan2_audio_time, (), {
    return Module.brisvan2Audio.ctx.currentTime;
});

// The gain node lasts as long as the voice, while sources come and go in front of it, so the
// volume carries over from one clip to the next.
EM_JS(void, brisvan2_audio_voice, (int voice, double volume), {
    const a = Module.brisvan2Audio;
    const gain = a.ctx.createGain();
    gain.gain.value = volume;
    gain.connect(a.ctx.destination);
    a.voices.set(voice, {gain : gain, source : null});
});

EM_JS(void, brisvan2_audio_stop, (int voice), {
    const v = Module.brisvan2Audio.voices.get(voice);
    if (!v || !v.source) return;
    const source = v.source;
    v.source = null;
    try { source.stop(); } catch (e) {}
});

EM_JS(void, brisvan2_audio_drop_voice, (int voice), {
    const a = Module.brisvan2Audio;
    const v = a.voices.get(voice);
    if (!v) return;
    if (v.source) try { v.source.stop(); } catch (e) {}
    v.gain.disconnect();
    a.voices.delete(voice);
});

EM_JS(void, brisvan2_audio_gain, (int voice, double volume), {
    const v = Module.brisvan2Audio.voices.get(voice);
    if (v) v.gain.gain.value = volume;
});

EM_JS(void, brisvan2_audio_loop, (int voice, int loop), {
    const v = Module.brisvan2Audio.voices.get(voice);
    if (v && v.source) v.source.loop = loop != 0;
});

// 1 when the buffer was made; a rate the browser does not take is a 0.
EM_JS(int, brisvan2_audio_buffer, (int id, const float* samples, int count, int rate), {
    const a = Module.brisvan2Audio;
    try {
        const buffer = a.ctx.createBuffer(1, count, rate);
        // HEAPF32 is indexed in floats, not bytes: address 4096 is index 1024, and a count of 3
        // takes 1024 to 1026. set() copies them, so the buffer does not depend on the clip's
        // memory afterwards.
        buffer.getChannelData(0).set(HEAPF32.subarray(samples >> 2, (samples >> 2) + count));
        a.buffers.set(id, buffer);
        return 1;
    } catch (e) {
        console.warn("Brisvan 2: no audio buffer:", e);
        return 0;
    }
});

EM_JS(void, brisvan2_audio_drop_buffer, (int id), {
    Module.brisvan2Audio.buffers.delete(id);
});

// A source node can be started only once, so each play or resume builds a new one, `offset`
// seconds into the clip. The old source's onended may arrive after its successor is in place;
// comparing the two keeps it from clearing the new one.
EM_JS(void, brisvan2_audio_start, (int voice, int buffer, double offset, int loop), {
    const a = Module.brisvan2Audio;
    const v = a.voices.get(voice);
    const b = a.buffers.get(buffer);
    if (!v || !b) return;
    if (v.source) try { v.source.stop(); } catch (e) {}
    const source = a.ctx.createBufferSource();
    source.buffer = b;
    source.loop = loop != 0;
    source.connect(v.gain);
    source.onended = () => {
        if (v.source === source) v.source = null;
        source.disconnect();
    };
    source.start(0, Math.max(0, offset));
    v.source = source;
});
// clang-format on

} // namespace

WebAudio::WebAudio() {
    if (brisvan2_audio_open(this) == 0) {
        engine::Log::Warning("Sound: this browser has no Web Audio; the game runs silent");
        return;
    }
    // Set after the page's side is open, which only registers listeners and does not call back at
    // once. OnContextReady ignores a call in any other state.
    state_ = State::Waiting;
    engine::Log::Write("Sound: Web Audio starts at the first touch, click or key");
}

WebAudio::~WebAudio() {
    brisvan2_audio_close();
}

// Seconds on one continuous scale: page time before the start, then context time plus a shift. If
// the page stood at 12.5 and the context at 0.25, the shift is 12.25, and context time 1.25 reads
// as 13.5. A suspended context stops its time, so the voices' clocks stand still with the sound.
double WebAudio::Now() const {
    const double page = emscripten_get_now() / 1000;
    return state_ == State::Running ? brisvan2_audio_time() + contextShift_ : page;
}

WebAudio::Voice* WebAudio::Find(engine::VoiceId voice) {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

void WebAudio::OnContextReady(bool ok) {
    if (state_ != State::Waiting) return;
    if (!ok) {
        state_ = State::Silent;
        engine::Log::Warning("Sound: the browser refused an audio context; the game runs silent");
        return;
    }
    // Taken while the state is still Waiting, so this is page time; switching to Running first
    // would make Now() use a shift not yet worked out.
    const double now = Now();
    contextShift_ = now - brisvan2_audio_time();
    state_ = State::Running;
    engine::Log::Write("Sound: Web Audio at " + std::to_string(std::lround(brisvan2_audio_rate())) + " Hz");
    for (auto& [id, voice] : voices_) {
        brisvan2_audio_voice(static_cast<int>(id), voice.volume);
        // A clip begun before the gesture joins at the place its clock has reached, not at its
        // beginning.
        if (voice.clock.Playing(now)) StartSource(id, voice, now);
    }
}

engine::VoiceId WebAudio::CreateVoice() {
    const engine::VoiceId id = ++lastVoice_;
    voices_.emplace(id, Voice{});
    if (state_ == State::Running) brisvan2_audio_voice(static_cast<int>(id), 1.0);
    return id;
}

void WebAudio::DestroyVoice(engine::VoiceId voice) {
    if (!voices_.erase(voice)) return;
    if (state_ == State::Running) brisvan2_audio_drop_voice(static_cast<int>(voice));
}

// The clock starts in every state, so playback is tracked even with no sound. A null clip counts
// as zero seconds long; when the clock is not playing after the start, the clip is let go and the
// voice's earlier source is stopped.
void WebAudio::Play(engine::VoiceId voice, std::shared_ptr<const engine::AudioClip> clip, bool loop) {
    Voice* v = Find(voice);
    if (!v) return;
    const double now = Now();
    v->clip = std::move(clip);
    v->clock.Start(now, v->clip ? v->clip->LengthSeconds() : 0, loop);
    if (!v->clock.Playing(now)) v->clip.reset();
    if (state_ != State::Running) return;
    if (v->clip)
        StartSource(voice, *v, now);
    else
        brisvan2_audio_stop(static_cast<int>(voice));
}

void WebAudio::Stop(engine::VoiceId voice) {
    Voice* v = Find(voice);
    if (!v) return;
    v->clock.Stop();
    v->clip.reset();
    if (state_ == State::Running) brisvan2_audio_stop(static_cast<int>(voice));
}

// A source cannot be paused, so it is stopped and the clock keeps the place for Resume. The clock
// comes first in the condition so that it pauses without a running context too.
void WebAudio::Pause(engine::VoiceId voice) {
    Voice* v = Find(voice);
    if (v && v->clock.Pause(Now()) && state_ == State::Running) brisvan2_audio_stop(static_cast<int>(voice));
}

void WebAudio::Resume(engine::VoiceId voice) {
    Voice* v = Find(voice);
    if (!v) return;
    const double now = Now();
    if (v->clock.Resume(now) && state_ == State::Running && v->clip) StartSource(voice, *v, now);
}

void WebAudio::SetVolume(engine::VoiceId voice, float volume) {
    Voice* v = Find(voice);
    if (!v) return;
    // NaN is caught separately because clamp would let it through; 1.5 becomes 1. The stored value
    // is what OnContextReady gives a new gain node.
    v->volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (state_ == State::Running) brisvan2_audio_gain(static_cast<int>(voice), v->volume);
}

void WebAudio::SetLoop(engine::VoiceId voice, bool loop) {
    Voice* v = Find(voice);
    if (!v) return;
    v->clock.SetLoop(Now(), loop);
    if (state_ == State::Running) brisvan2_audio_loop(static_cast<int>(voice), loop ? 1 : 0);
}

// Answered from the clock, not the page's source, so it also holds while the context is still
// awaited.
bool WebAudio::IsPlaying(engine::VoiceId voice) const {
    const auto it = voices_.find(voice);
    return it != voices_.end() && it->second.clock.Playing(Now());
}

void WebAudio::StartSource(engine::VoiceId id, const Voice& voice, double now) {
    const int buffer = BufferFor(voice.clip);
    if (buffer == 0) return;
    brisvan2_audio_start(static_cast<int>(id), buffer, voice.clock.Place(now), voice.clock.Loop() ? 1 : 0);
}

// Buffers are cached by the clip's address and shared between voices; 0 means there is nothing to
// play.
int WebAudio::BufferFor(const std::shared_ptr<const engine::AudioClip>& clip) {
    if (!clip) return 0;
    auto it = buffers_.find(clip.get());
    if (it != buffers_.end()) {
        // Another clip made where a dead one was is not the dead one.
        if (it->second.clip.lock() == clip) return it->second.id;
        if (it->second.id) brisvan2_audio_drop_buffer(it->second.id);
        buffers_.erase(it);
    }
    ForgetDeadClips();
    Buffer made{clip, ++lastBuffer_};
    if (!brisvan2_audio_buffer(made.id, clip->samples.data(), static_cast<int>(clip->samples.size()),
                               clip->sampleRate)) {
        engine::Log::Warning("Sound: the browser cannot play " + clip->name + " (" +
                             std::to_string(clip->sampleRate) + " Hz); it stays silent");
        // The failure is cached as 0, so the same clip is neither tried nor warned about again
        // while its entry stands.
        made.id = 0;
    }
    buffers_.emplace(clip.get(), made);
    return made.id;
}

// Entries hold clips weakly, so the cache does not keep them alive. BufferFor runs this only when
// it is about to make a buffer, which means a dead clip's buffer can linger until then.
void WebAudio::ForgetDeadClips() {
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (!it->second.clip.expired()) {
            ++it;
            continue;
        }
        if (it->second.id) brisvan2_audio_drop_buffer(it->second.id);
        it = buffers_.erase(it);
    }
}

} // namespace platform

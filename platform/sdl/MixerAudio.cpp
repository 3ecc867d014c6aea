/*
 * Open tries the library, SDL's audio subsystem and the device in turn, and falls back to the
 * silent device if one of them fails. Play has ChunkFor convert the clip, resets the voice and
 * starts its channel; from then on the audio thread passes each piece through Effect, which scales
 * it and marks the voice ended when a pass runs out. Effect cannot halt the channel itself, so the
 * main thread does that in the next call that goes through Live. The mixer reads voices and
 * converted bytes by raw pointer, so a channel must be halted before either is freed.
 */
#include "platform/sdl/MixerAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/services/Log.h"
#include "platform/sdl/MixerLibrary.h"
#include "platform/sdl/QuietAlsa.h"

namespace platform {
namespace {

// Float samples, so the gain is a multiplication; SDL converts for the hardware if it must.
constexpr int kRate = 48000;
constexpr int kOutputChannels = 2;
// At 48000 Hz this is about 21 ms of sound, and a new volume is heard only from the next piece
// mixed.
constexpr int kBufferFrames = 1024;
constexpr int kInitialChannels = 16;

} // namespace

// `mix.abuf` points into `bytes`, so the bytes must not be resized once the chunk is handed out.
struct MixerAudio::Chunk {
    std::vector<Uint8> bytes;
    Mix_Chunk mix{};
};

std::unique_ptr<engine::IAudioDevice> MixerAudio::Open() {
    std::string missing;
    const MixerLibrary* mix = MixerLibrary::Load(missing);
    if (!mix) {
        engine::Log::Warning("Sound: " + missing + "; the game runs silent");
        return std::make_unique<engine::NullAudioDevice>();
    }
    // This has to come before SDL starts looking for an output, or the messages are already
    // printed.
    QuietAlsaErrors();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Warning(std::string("Sound: no audio output (") + SDL_GetError() +
                             "); the game runs silent");
        return std::make_unique<engine::NullAudioDevice>();
    }
    // Only the rate may differ from the request; the samples stay floats, which the cast in Effect
    // relies on.
    if (mix->OpenAudioDevice(kRate, AUDIO_F32SYS, kOutputChannels, kBufferFrames, nullptr,
                             SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) != 0) {
        engine::Log::Warning(std::string("Sound: cannot open the audio output (") + SDL_GetError() +
                             "); the game runs silent");
        // Balances the successful init above; once the device is open the destructor does it
        // instead.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<engine::NullAudioDevice>();
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    mix->QuerySpec(&rate, &format, &channels);
    engine::Log::Write("Sound: " + std::string(SDL_GetCurrentAudioDriver()) + " output at " +
                       std::to_string(rate) + " Hz");
    return std::unique_ptr<engine::IAudioDevice>(new MixerAudio(*mix, rate, channels));
}

MixerAudio::MixerAudio(const MixerLibrary& mix, int rate, int channels)
    : mix_(&mix), rate_(rate), outputChannels_(channels) {
    // The mixer answers with the number of channels it really has; the index into this list is the
    // channel number.
    channelTaken_.assign(static_cast<std::size_t>(mix_->AllocateChannels(kInitialChannels)), false);
}

MixerAudio::~MixerAudio() {
    // Channels stop first, because the audio thread may still be reading the voices and chunks
    // freed next.
    mix_->HaltChannel(-1);
    voices_.clear();
    chunks_.clear();
    mix_->CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::Effect(int, void* stream, int bytes, void* data) {
    Voice& voice = *static_cast<Voice*>(data);
    auto* samples = static_cast<float*>(stream);
    const std::size_t count = static_cast<std::size_t>(bytes) / sizeof(float);
    // The mixer goes on looping an ended clip until the main thread halts the channel, so those
    // pieces must come out silent.
    if (voice.ended.load(std::memory_order_relaxed) || voice.passBytes == 0) {
        std::fill(samples, samples + count, 0.0f);
        return;
    }
    // The mixer hands a channel's clip over in pieces that never cross the end of a pass.
    std::size_t audible = count;
    // For example, a pass of 20000 bytes may arrive as 8192, 8192 and 3616. At the third piece
    // 3616 bytes are left, so the pass is over: position returns to 0 and, with looping off, its
    // 904 samples are the last ones heard.
    const std::uint32_t left = voice.passBytes - voice.position;
    if (static_cast<std::uint32_t>(bytes) >= left) {
        voice.position = 0;
        if (!voice.loop.load(std::memory_order_relaxed)) {
            audible = left / sizeof(float);
            voice.ended.store(true, std::memory_order_relaxed);
        }
    } else {
        voice.position += static_cast<std::uint32_t>(bytes);
    }
    const float gain = voice.gain.load(std::memory_order_relaxed);
    for (std::size_t i = 0; i < audible; ++i)
        samples[i] *= gain;
    std::fill(samples + audible, samples + count, 0.0f);
}

// Reaping first means the caller sees a finished voice as stopped, so pausing it does nothing. An
// unknown id is logged and gives null, which each caller has to check.
MixerAudio::Voice* MixerAudio::Live(engine::VoiceId id, const char* op) {
    ReapEnded();
    auto it = voices_.find(id);
    if (it != voices_.end()) return it->second.get();
    engine::Log::Warning(std::string("Sound: ") + op + " on voice " + std::to_string(id) +
                         ", which does not exist");
    return nullptr;
}

// `ended` stays set until the next Play, so `started` is what keeps a voice from being halted
// again on each call.
void MixerAudio::ReapEnded() {
    for (auto& [id, voice] : voices_)
        if (voice->started && voice->ended.load(std::memory_order_relaxed)) Halt(*voice);
}

void MixerAudio::Halt(Voice& voice) {
    // Each call takes the mixer's lock, so once they return the audio thread is done with the
    // voice until the next play.
    mix_->HaltChannel(voice.channel);
    // Also removes an effect whose play failed to start, before the next play registers another.
    mix_->UnregisterAllEffects(voice.channel);
    voice.started = voice.paused = false;
    // Released only now that the mixer has stopped reading the chunk's bytes.
    voice.chunk.reset();
}

// Takes the lowest free channel, and doubles their number when none is free, for example from 16
// to 32. If the mixer grants no more, the result is 0, which is never a voice's id.
engine::VoiceId MixerAudio::CreateVoice() {
    auto free = std::find(channelTaken_.begin(), channelTaken_.end(), false);
    if (free == channelTaken_.end()) {
        const int grown = mix_->AllocateChannels(static_cast<int>(channelTaken_.size() * 2));
        channelTaken_.resize(static_cast<std::size_t>(grown), false);
        free = std::find(channelTaken_.begin(), channelTaken_.end(), false);
        if (free == channelTaken_.end()) {
            engine::Log::Error("Sound: no mixer channel left for a new voice");
            return 0;
        }
    }
    *free = true;
    auto voice = std::make_unique<Voice>();
    voice->channel = static_cast<int>(free - channelTaken_.begin());
    // Ids count up from 1 while channels are reused, so a stale id cannot reach the voice that
    // took over its channel.
    voices_.emplace(++lastVoice_, std::move(voice));
    return lastVoice_;
}

void MixerAudio::DestroyVoice(engine::VoiceId id) {
    Voice* voice = Live(id, "DestroyVoice");
    if (!voice) return;
    Halt(*voice);
    channelTaken_[static_cast<std::size_t>(voice->channel)] = false;
    voices_.erase(id);
}

std::shared_ptr<const MixerAudio::Chunk>
MixerAudio::ChunkFor(const std::shared_ptr<const engine::AudioClip>& clip) {
    // A use count of 1 means only the cache holds the chunk; a voice still playing a clip that is
    // gone keeps its entry.
    std::erase_if(chunks_,
                  [](const auto& e) { return e.second.clip.expired() && e.second.chunk.use_count() == 1; });
    auto& entry = chunks_[clip.get()];
    // The key is an address, which a new clip can get after the old one is freed; the expired weak
    // pointer shows that the chunk belongs to the old clip.
    if (entry.chunk && !entry.clip.expired()) return entry.chunk;

    auto chunk = std::make_shared<Chunk>();
    // Clips are mono floats. At a 48000 Hz stereo output, one second at 24000 Hz grows from 96000
    // bytes to about 384000.
    SDL_AudioStream* stream =
        SDL_NewAudioStream(AUDIO_F32SYS, 1, clip->sampleRate, AUDIO_F32SYS, outputChannels_, rate_);
    bool ok = stream != nullptr;
    if (ok)
        ok = SDL_AudioStreamPut(stream, clip->samples.data(),
                                static_cast<int>(clip->samples.size() * sizeof(float))) == 0 &&
             SDL_AudioStreamFlush(stream) == 0;
    if (ok) {
        chunk->bytes.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)));
        const int got =
            SDL_AudioStreamGet(stream, chunk->bytes.data(), static_cast<int>(chunk->bytes.size()));
        ok = got >= 0;
        // Whole frames only, so the pass ends on a frame.
        const std::size_t frame = sizeof(float) * static_cast<std::size_t>(outputChannels_);
        // With stereo floats a frame is 8 bytes, so 20004 bytes would be cut to 20000.
        chunk->bytes.resize(ok ? static_cast<std::size_t>(got) / frame * frame : 0);
    }
    if (stream) SDL_FreeAudioStream(stream);
    if (!ok) {
        engine::Log::Warning("Sound: cannot convert clip '" + clip->name + "': " + SDL_GetError());
        // Drops the empty entry made by the lookup above, so a later play tries the conversion
        // again.
        chunks_.erase(clip.get());
        return nullptr;
    }
    chunk->mix.allocated = 0; // the bytes are ours
    chunk->mix.abuf = chunk->bytes.data();
    chunk->mix.alen = static_cast<Uint32>(chunk->bytes.size());
    // Full volume here leaves the gain to Effect alone.
    chunk->mix.volume = MIX_MAX_VOLUME;
    entry = {clip, chunk};
    return chunk;
}

// Replaces whatever the voice was playing. With an empty or unusable clip the voice is left
// stopped, but it keeps the new loop flag.
void MixerAudio::Play(engine::VoiceId id, std::shared_ptr<const engine::AudioClip> clip, bool loop) {
    Voice* voice = Live(id, "Play");
    if (!voice) return;
    Halt(*voice);
    voice->loop = loop;
    if (!clip || clip->samples.empty() || clip->sampleRate <= 0) return;
    auto chunk = ChunkFor(clip);
    if (!chunk || chunk->bytes.empty()) return;
    // The channel is idle, so the audio thread does not read the voice until the play starts;
    // the effect goes on first, so the very first piece mixed has the voice's volume.
    voice->chunk = chunk;
    voice->position = 0;
    voice->passBytes = chunk->mix.alen;
    voice->ended = false;
    // Every play loops in the mixer; the effect ends it at the end of a pass when looping is off.
    if (mix_->RegisterEffect(voice->channel, &MixerAudio::Effect, nullptr, voice) == 0 ||
        mix_->PlayChannelTimed(voice->channel, const_cast<Mix_Chunk*>(&chunk->mix), -1, -1) < 0) {
        engine::Log::Warning("Sound: cannot play clip '" + clip->name + "': " + SDL_GetError());
        Halt(*voice);
        return;
    }
    voice->started = true;
}

void MixerAudio::Stop(engine::VoiceId id) {
    if (Voice* voice = Live(id, "Stop")) Halt(*voice);
}

// `started` stays true, so the chunk and the position are kept for Resume while IsPlaying reports
// false.
void MixerAudio::Pause(engine::VoiceId id) {
    Voice* voice = Live(id, "Pause");
    if (!voice || !voice->started) return;
    mix_->Pause(voice->channel);
    voice->paused = true;
}

void MixerAudio::Resume(engine::VoiceId id) {
    Voice* voice = Live(id, "Resume");
    if (!voice || !voice->paused) return;
    mix_->Resume(voice->channel);
    voice->paused = false;
}

void MixerAudio::SetVolume(engine::VoiceId id, float volume) {
    // Neither Play nor Halt touches the gain, so a volume set before a play holds for that play
    // and later ones.
    if (Voice* voice = Live(id, "SetVolume")) voice->gain = std::clamp(volume, 0.0f, 1.0f);
}

// Effect reads the flag when a pass runs out, so the change counts up to that moment; after it,
// only Play starts the voice again.
void MixerAudio::SetLoop(engine::VoiceId id, bool loop) {
    if (Voice* voice = Live(id, "SetLoop")) voice->loop = loop;
}

// Being const, this does not reap; it checks `ended` itself, so a finished voice reads as not
// playing before its channel is halted. An unknown id gives false without a warning.
bool MixerAudio::IsPlaying(engine::VoiceId id) const {
    auto it = voices_.find(id);
    if (it == voices_.end()) return false;
    const Voice& voice = *it->second;
    return voice.started && !voice.paused && !voice.ended.load(std::memory_order_relaxed);
}

} // namespace platform

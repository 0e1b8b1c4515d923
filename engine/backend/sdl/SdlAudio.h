#pragma once
// Sound through SDL2_mixer. Each voice gets a mixer channel and a chunk made from the clip's
// samples, converted once to the device format. SDL_mixer has no pitch: a pitched voice plays a
// copy resampled when the sound starts (cached per clip and pitch in steps of 0.01). The ends of
// sounds are found by polling the channels once a frame, never from the audio thread.
namespace engine {

class Engine;

// Opens the sound device and makes it the AudioService's backend. False when no device opens
// (a machine without a sound card, or SDL_AUDIODRIVER=dummy), or another engine holds the mixer:
// the silent backend then stays, and the game plays on without sound. Logs why itself.
bool installSdlAudio(Engine& engine);

}  // namespace engine

/*
 * Builds a song on a fixed sixteenth-step grid. The constructor sizes the dry and send buffers
 * once, At turns bar and step into a frame offset with swing, and Pattern calls back at each
 * struck step of a pattern string. Place mixes voices into both buffers, Render adds the reverb of
 * the send to the dry mix, and Loop wraps the rendered tail back onto the start.
 */
#include "Arrangement.h"

#include <cmath>
#include <cstring>

Arrangement::Arrangement(double bpm, int bars, double swing, double tail)
    : bpm(bpm), bars(bars), swing(swing) {
    // The buffers reach past the last bar by `tail`, so a note placed near the end, or its reverb,
    // still has room to ring before Loop folds it.
    const size_t frames = LoopFrames() + Synth::Frames(tail);
    dry.Resize(frames);
    send.Resize(frames);
}

size_t Arrangement::LoopFrames() const {
    return Synth::Frames(bars * 4.0 * BeatSeconds());
}

size_t Arrangement::At(int bar, double step) const {
    double position = bar * 16.0 + step;
    const double whole = std::floor(position);
    // Only whole odd steps swing. Bar 1, step 3 gives position 19, which moves to 19 + swing. Step
    // 3.5 is left where it is.
    if (position == whole && static_cast<long>(whole) % 2 == 1) {
        position += swing;
    }
    return Synth::Frames(position * StepSeconds());
}

void Arrangement::Place(const Synth::Mono& voice, size_t at, double gain, double pan,
                        double sendLevel) {
    Synth::MixInto(dry, voice, at, gain, pan);
    if (sendLevel > 0.0) {
        Synth::MixInto(send, voice, at, gain * sendLevel, pan);
    }
}

void Arrangement::Place(const Synth::Stereo& voice, size_t at, double gain, double sendLevel) {
    Synth::MixInto(dry, voice, at, gain);
    if (sendLevel > 0.0) {
        Synth::MixInto(send, voice, at, gain * sendLevel);
    }
}

void Arrangement::Pattern(int bar, const char* steps,
                          const std::function<void(size_t at, double velocity)>& hit) const {
    // The string's own length sets the step count, so a string longer than sixteen runs on into
    // the following bars through At.
    const size_t count = std::strlen(steps);
    for (size_t step = 0; step < count; ++step) {
        double velocity = 0.0;
        switch (steps[step]) {
            case 'X':
                velocity = 1.0;
                break;
            case 'x':
                velocity = 0.8;
                break;
            case 'o':
                velocity = 0.35;
                break;
            default:
                continue;
        }
        hit(At(bar, static_cast<double>(step)), velocity);
    }
}

Synth::Stereo Arrangement::Render(double roomSize, double damping, double wet) const {
    Synth::Stereo out = dry;
    Synth::MixInto(out, Synth::Reverb(send, roomSize, damping), 0, wet);
    return out;
}

Synth::Stereo Arrangement::Loop(double roomSize, double damping, double wet) const {
    const Synth::Stereo full = Render(roomSize, damping, wet);
    const size_t loop = LoopFrames();
    Synth::Stereo out(loop);
    // Folds by index modulo the loop length. With a 100-frame loop and 150 rendered frames, frames
    // 100 to 149 are added onto 0 to 49.
    for (size_t i = 0; i < full.Frames(); ++i) {
        out.left[i % loop] += full.left[i];
        out.right[i % loop] += full.right[i];
    }
    return out;
}

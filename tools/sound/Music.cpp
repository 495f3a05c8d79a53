// The four music themes. Each is a small arrangement for a synthesised band, with an A
// and a B section so it does not wear thin as a loop, and ends on a fill that leads back
// into its first bar: the game plays them looping forever.
//
// Melodies are written as text, one token a note: a name with its octave (C4 is middle C)
// and, after a slash, its length in beats (one beat when left out); "r" is a rest. A bar
// line "|" must fall on a bar boundary, which catches a miscounted phrase at once.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Arrangement.h"
#include "Audio/SoundCatalogue.h"
#include "Drums.h"
#include "Instruments.h"
#include "SoundDesign.h"

using Instruments::BassStyle;
using Instruments::Chord;
using Synth::Mono;
using Synth::Random;
using Synth::Stereo;

namespace {

struct Note {
    double beat;
    double beats;
    double midi;
};

[[noreturn]] void BadMelody(const std::string& text, const std::string& why) {
    std::fprintf(stderr, "melody \"%s\": %s\n", text.c_str(), why.c_str());
    std::exit(1);
}

std::vector<Note> Melody(const std::string& text) {
    constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    std::vector<Note> notes;
    double beat = 0.0;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = std::min(text.find(' ', at), text.size());
        const std::string token = text.substr(at, end - at);
        at = end + 1;
        if (token.empty()) {
            continue;
        }
        if (token == "|") {
            if (std::fmod(beat, 4.0) != 0.0) {
                BadMelody(text, "bar line at beat " + std::to_string(beat));
            }
            continue;
        }
        const size_t slash = token.find('/');
        const double beats = slash == std::string::npos ? 1.0 : std::stod(token.substr(slash + 1));
        const std::string pitch = token.substr(0, slash);
        if (pitch != "r") {
            if (pitch.size() < 2 || pitch[0] < 'A' || pitch[0] > 'G') {
                BadMelody(text, "no note in \"" + token + "\"");
            }
            int semitone = kSemitones[pitch[0] - 'A'];
            size_t octaveAt = 1;
            if (pitch[1] == '#' || pitch[1] == 'b') {
                semitone += pitch[1] == '#' ? 1 : -1;
                octaveAt = 2;
            }
            const int octave = std::stoi(pitch.substr(octaveAt));
            notes.push_back({beat, beats, static_cast<double>(12 * (octave + 1) + semitone)});
        }
        beat += beats;
    }
    return notes;
}

// Plays a melody from the first beat of `bar`. `legato` is the share of each note's
// length that is held.
template <typename Voice>
void PlayMelody(Arrangement& song, int bar, const std::string& text, double legato,
                const Voice& voice) {
    for (const Note& note : Melody(text)) {
        const size_t at = song.At(bar, note.beat * 4.0);
        voice(note.midi, note.beats * song.BeatSeconds() * legato, at);
    }
}

// A drummer is never exactly on the grid: a millisecond or two either way.
size_t Nudge(size_t at, Random& random, double milliseconds = 2.0) {
    const auto shift = static_cast<long>(
        std::lround(random.Range(-1.0, 1.0) * milliseconds * Synth::kRate / 1000.0));
    return static_cast<size_t>(std::max(0L, static_cast<long>(at) + shift));
}

// Distortion for a lead that should bite.
Mono Driven(Mono voice, double drive) {
    for (float& sample : voice) {
        sample = static_cast<float>(std::tanh(drive * sample) / std::tanh(drive));
    }
    return voice;
}

// A few takes of one drum, rendered once; each hit picks one, as a sampler would, so a
// pattern neither sounds machine-identical nor pays for a fresh synthesis per hit.
class Takes {
public:
    template <typename Make>
    Takes(int count, const Make& make) {
        for (int take = 0; take < count; ++take) {
            takes.push_back(make());
        }
    }
    const Mono& Pick(Random& random) const { return takes[random.Next() % takes.size()]; }

private:
    std::vector<Mono> takes;
};

// The harmony of one bar: the bass's root and the chord the band voices above it.
struct Harmony {
    double root;
    double third;  // semitones above the root: 3 minor, 4 major
    Chord chord;
};

// ---------------------------------------------------------------------------------------
// Ska: C major, 152 bpm, walking bass, offbeat guitar and organ skank, a two-horn line.

Stereo SkaTheme() {
    Random random(201);
    constexpr int kBars = 32;
    Arrangement song(152.0, kBars, 0.0, 4.0);

    const Harmony c = {36.0, 4.0, {64.0, 67.0, 72.0}};
    const Harmony am = {45.0, 3.0, {64.0, 69.0, 72.0}};
    const Harmony f = {41.0, 4.0, {65.0, 69.0, 72.0}};
    const Harmony g = {43.0, 4.0, {62.0, 67.0, 71.0}};
    const Harmony em = {40.0, 3.0, {64.0, 67.0, 71.0}};
    const Harmony dm = {38.0, 3.0, {62.0, 65.0, 69.0}};
    // Bars of four beats; a pair splits its bar in halves.
    struct BarHarmony {
        const Harmony* first;
        const Harmony* second;
    };
    const BarHarmony verse[8] = {{&c, &c}, {&am, &am}, {&f, &f}, {&g, &g},
                                 {&c, &c}, {&am, &am}, {&f, &g}, {&c, &c}};
    const BarHarmony bridge[8] = {{&f, &f}, {&g, &g}, {&em, &em}, {&am, &am},
                                  {&f, &f}, {&g, &g}, {&dm, &dm}, {&g, &g}};
    auto harmonyOf = [&](int bar) -> const BarHarmony& {
        return bar >= 16 && bar < 24 ? bridge[bar % 8] : verse[bar % 8];
    };

    Drums::Kick kickVoice;
    kickVoice.decay = 0.16;
    Drums::Snare snareVoice;
    snareVoice.tone = 210.0;
    const Takes kick(3, [&] { return Drums::MakeKick(kickVoice, random); });
    const Takes snare(4, [&] { return Drums::MakeSnare(snareVoice, random); });
    const Takes closedHat(4, [&] { return Drums::MakeHiHat(0.04, random); });
    const Takes openHat(4, [&] { return Drums::MakeHiHat(0.16, random); });
    const Takes crash(2, [&] { return Drums::MakeCrash(1.4, random); });

    for (int bar = 0; bar < kBars; ++bar) {
        const BarHarmony& harmony = harmonyOf(bar);
        const BarHarmony& next = harmonyOf((bar + 1) % kBars);
        const bool bridgeBar = bar >= 16 && bar < 24;

        // Drums: kick on one and three (four on the floor in the bridge), snare on the
        // backbeat, closed hats on the beat and open hats on every offbeat.
        song.Pattern(bar, bridgeBar ? "x---x---x---x---" : "X-------x-------",
                     [&](size_t at, double velocity) {
                         song.Place(kick.Pick(random), Nudge(at, random), 0.6 * velocity);
                     });
        const char* snarePattern = bar % 8 == 7 ? "----X-------X-xx" : "----X-------X---";
        if (bar == kBars - 1) {
            snarePattern = "----X---XoXoXXXX";
        }
        song.Pattern(bar, snarePattern, [&](size_t at, double velocity) {
            song.Place(snare.Pick(random), Nudge(at, random), 0.5 * velocity, 0.1, 0.25);
        });
        song.Pattern(bar, "x---x---x---x---", [&](size_t at, double velocity) {
            song.Place(closedHat.Pick(random), Nudge(at, random), 0.16 * velocity, 0.35);
        });
        song.Pattern(bar, "--x---x---x---x-", [&](size_t at, double velocity) {
            song.Place(openHat.Pick(random), Nudge(at, random), 0.14 * velocity, 0.35);
        });
        if (bar % 8 == 0) {
            song.Place(crash.Pick(random), song.At(bar, 0.0), 0.22, -0.4, 0.2);
        }

        // Walking bass: root, third, fifth, then a half-step into the next bar's root.
        const Harmony& first = *harmony.first;
        const Harmony& second = *harmony.second;
        const double walk[4] = {first.root, first.root + first.third, second.root + 7.0,
                                next.first->root - 1.0};
        for (int beat = 0; beat < 4; ++beat) {
            const double midi =
                beat == 2 && harmony.first != harmony.second ? second.root : walk[beat];
            song.Place(
                Instruments::Bass(BassStyle::Round, midi, song.BeatSeconds() * 0.8, 0.9, random),
                song.At(bar, beat * 4.0), 0.42);
        }

        // The skank: guitar and organ chop every offbeat.
        for (int beat = 0; beat < 4; ++beat) {
            const Harmony& now = beat < 2 ? first : second;
            const size_t at = song.At(bar, beat * 4.0 + 2.0);
            song.Place(Instruments::SkankGuitar(now.chord, 0.09, random), Nudge(at, random, 1.0),
                       0.62, -0.45, 0.2);
            song.Place(Instruments::Organ(now.chord, 0.13, random), at, 0.28, 0.45, 0.25);
        }
    }

    // The horns: the tune in the A sections, the bridge tune, then the tune again with
    // the second horn a third below instead of an octave.
    const std::string tuneA =
        "E5/1.5 D5/.5 C5 G4 | A4 C5/.5 E5/1.5 D5 | C5/1.5 A4/.5 F4 A4 | B4 D5 G5/2 | "
        "E5/1.5 D5/.5 C5 E5 | G5 E5/.5 C5/1.5 A4 | A4 C5 B4 D5 | C5/3 r";
    const std::string tuneA2 =
        "G5 E5/.5 G5/.5 C6/1.5 B5/.5 | A5/1.5 G5/.5 E5/2 | F5 A5/.5 G5/.5 F5 C5 | "
        "D5/1.5 E5/.5 D5 B4 | C5 E5/.5 G5/1.5 E5 | A5 G5/.5 E5/.5 C5/2 | F5 E5 D5 B4 | "
        "C5/2 r/1.5 G4/.5";
    const std::string tuneB =
        "A5/2 C6/2 | B5/2 G5/2 | G5/1.5 E5/.5 B4/2 | C5 E5 A5/2 | A5/1.5 G5/.5 F5 A5 | "
        "D6/2 B5/2 | A5 F5 D5/2 | G5 F5 D5 B4";
    const std::string tuneAThirds =
        "C5/1.5 B4/.5 A4 E4 | F4 A4/.5 C5/1.5 B4 | A4/1.5 F4/.5 D4 F4 | G4 B4 E5/2 | "
        "C5/1.5 B4/.5 A4 C5 | E5 C5/.5 A4/1.5 F4 | F4 A4 G4 B4 | E4/3 r";
    auto horn = [&](double gain, double pan, double shift) {
        return [&song, &random, gain, pan, shift](double midi, double hold, size_t at) {
            song.Place(Instruments::Brass(midi + shift, hold, 0.9, random), at, gain, pan, 0.3);
        };
    };
    PlayMelody(song, 0, tuneA, 0.85, horn(0.4, 0.1, 0.0));
    PlayMelody(song, 0, tuneA, 0.85, horn(0.16, -0.2, -12.0));
    PlayMelody(song, 8, tuneA2, 0.85, horn(0.4, 0.1, 0.0));
    PlayMelody(song, 8, tuneA2, 0.85, horn(0.16, -0.2, -12.0));
    PlayMelody(song, 16, tuneB, 0.9, horn(0.38, 0.1, 0.0));
    PlayMelody(song, 16, tuneB, 0.9, horn(0.18, -0.2, -12.0));
    PlayMelody(song, 24, tuneA, 0.85, horn(0.4, 0.15, 0.0));
    PlayMelody(song, 24, tuneAThirds, 0.85, horn(0.22, -0.25, 0.0));
    return song.Loop(0.5, 0.45, 0.55);
}

// ---------------------------------------------------------------------------------------
// Punk: E, 184 bpm, straight eighths of distorted power chords on two guitars, driven
// bass, a driving rock beat in the verse and a pounding two-step in the chorus.

Stereo PunkTheme() {
    Random random(202);
    constexpr int kBars = 40;
    Arrangement song(184.0, kBars, 0.0, 3.0);

    enum Section { Verse, Chorus, Bridge };
    auto sectionOf = [](int bar) {
        const int block = bar / 8;  // verse, chorus, verse, bridge, chorus
        return block == 1 || block == 4 ? Chorus : (block == 3 ? Bridge : Verse);
    };
    // Roots of the power chords, one or two a bar (E2 is the low string).
    const double verseRoots[8][2] = {{40, 40}, {40, 40}, {48, 48}, {50, 50},
                                     {40, 40}, {40, 40}, {48, 50}, {40, 40}};
    const double chorusRoots[8][2] = {{45, 45}, {48, 48}, {50, 50}, {40, 40},
                                      {45, 45}, {48, 48}, {50, 50}, {40, 47}};
    const double bridgeRoots[8][2] = {{48, 48}, {50, 50}, {40, 40}, {40, 40},
                                      {48, 48}, {50, 50}, {47, 47}, {47, 47}};

    Drums::Kick kickVoice;
    kickVoice.decay = 0.22;
    kickVoice.click = 0.6;
    Drums::Snare snareVoice;
    snareVoice.tone = 200.0;
    snareVoice.decay = 0.14;
    const Takes kick(3, [&] { return Drums::MakeKick(kickVoice, random); });
    const Takes snare(4, [&] { return Drums::MakeSnare(snareVoice, random); });
    const Takes hat(4, [&] { return Drums::MakeHiHat(0.05, random); });
    const Takes ride(3, [&] { return Drums::MakeCrash(0.5, random); });
    const Takes crash(2, [&] { return Drums::MakeCrash(1.3, random); });
    const Takes floorTom(3, [&] { return Drums::MakeTom(92.0, 0.12, random); });

    for (int bar = 0; bar < kBars; ++bar) {
        const Section section = sectionOf(bar);
        const double(*roots)[2] =
            section == Verse ? verseRoots : (section == Chorus ? chorusRoots : bridgeRoots);
        const bool lastOfBlock = bar % 8 == 7;

        const char* kickPattern = "X-----x-X-----x-";
        const char* snarePattern = "----X-------X---";
        const char* hatPattern = "x-x-x-x-x-x-x-x-";
        if (section == Chorus) {
            kickPattern = "X---x---X---x---";
            snarePattern = "--x---X---x---X-";
            hatPattern = "";
        } else if (section == Bridge) {
            kickPattern = "X-------X-x-----";
            hatPattern = "";
        }
        if (lastOfBlock) {
            snarePattern = bar == kBars - 1 ? "--------XxXxXXXX" : "----X-------XxXX";
        }
        song.Pattern(bar, kickPattern, [&](size_t at, double velocity) {
            song.Place(kick.Pick(random), Nudge(at, random, 1.0), 0.8 * velocity);
        });
        song.Pattern(bar, snarePattern, [&](size_t at, double velocity) {
            song.Place(snare.Pick(random), Nudge(at, random, 1.0), 0.55 * velocity, 0.05, 0.18);
        });
        song.Pattern(bar, hatPattern, [&](size_t at, double velocity) {
            song.Place(hat.Pick(random), Nudge(at, random, 1.0), 0.18 * velocity, 0.3);
        });
        if (section == Chorus) {
            // A crash on every beat: the chorus's wall of cymbals.
            song.Pattern(bar, "x---x---x---x---", [&](size_t at, double velocity) {
                song.Place(ride.Pick(random), at, 0.12 * velocity, 0.4, 0.1);
            });
        }
        if (section == Bridge) {
            song.Pattern(bar, "x-x-x-x-x-x-x-x-", [&](size_t at, double velocity) {
                song.Place(floorTom.Pick(random), at, 0.3 * velocity, -0.3, 0.15);
            });
        }
        if (bar % 8 == 0) {
            song.Place(crash.Pick(random), song.At(bar, 0.0), 0.3, -0.4, 0.2);
        }

        // Eighths of power chords: palm-muted in the verse, open and ringing elsewhere;
        // two guitars, left and right, each played on its own.
        for (int eighth = 0; eighth < 8; ++eighth) {
            const double root = roots[bar % 8][eighth < 4 ? 0 : 1];
            const bool muted = section == Verse && eighth % 4 != 0;
            const bool bridgeHold = section == Bridge && bar % 2 == 0 && eighth > 0;
            if (bridgeHold) {
                continue;  // the bridge lets a whole bar of chord ring on its first hit
            }
            const double hold = section == Bridge && bar % 2 == 0 ? song.BeatSeconds() * 3.8
                                                                  : song.BeatSeconds() * 0.48;
            const size_t at = song.At(bar, eighth * 2.0);
            song.Place(Instruments::PowerChord(root, hold, muted, random), Nudge(at, random, 1.5),
                       0.3, -0.65, 0.08);
            song.Place(Instruments::PowerChord(root, hold, muted, random), Nudge(at, random, 1.5),
                       0.3, 0.65, 0.08);
            song.Place(
                Instruments::Bass(BassStyle::Picked,
                                  root - 12.0 + (eighth == 7 && section == Chorus ? 12.0 : 0.0),
                                  song.BeatSeconds() * 0.45, eighth % 2 ? 0.7 : 1.0, random),
                at, 0.45);
        }
    }

    const std::string verse =
        "B4 B4 E5/1.5 D5/.5 | E5 G5 F#5 E5 | E5/1.5 D5/.5 C5 B4 | A4 D5 F#5/2 | "
        "B4 B4 E5/1.5 D5/.5 | E5 G5 A5 G5 | E5 C5 D5 F#5 | E5/3 r";
    const std::string chorus =
        "E5 E5 A5/2 | G5 E5 G5/2 | F#5 D5 A5 F#5 | E5/2 B4 D5 | "
        "E5 E5 A5/2 | B5 A5 G5/2 | A5 F#5 D5 F#5 | E5/2 r/2";
    const std::string bridge =
        "G5/4 | A5/4 | B5/2 G5/2 | E5/4 | G5/4 | A5/2 F#5/2 | F#5/4 | B4/2 D5 F#5";
    auto lead = [&](double gain, double shift) {
        return [&song, &random, gain, shift](double midi, double hold, size_t at) {
            song.Place(Driven(Instruments::Lead(midi + shift, hold, 1.0, random), 2.5), at, gain,
                       0.0, 0.25);
        };
    };
    PlayMelody(song, 0, verse, 0.9, lead(0.22, 0.0));
    PlayMelody(song, 8, chorus, 0.9, lead(0.24, 0.0));
    PlayMelody(song, 8, chorus, 0.9, lead(0.12, -12.0));
    PlayMelody(song, 16, verse, 0.9, lead(0.22, 0.0));
    PlayMelody(song, 16, verse, 0.9, lead(0.1, 12.0));
    PlayMelody(song, 24, bridge, 0.95, lead(0.24, 0.0));
    PlayMelody(song, 32, chorus, 0.9, lead(0.24, 0.0));
    PlayMelody(song, 32, chorus, 0.9, lead(0.12, -12.0));
    return song.Loop(0.35, 0.5, 0.4);
}

// ---------------------------------------------------------------------------------------
// Funk: E dorian, 104 bpm with a light sixteenth swing; slap bass, clavinet, ghost-note
// drums, electric piano in the B section and horn hits on the way home.

Stereo FunkTheme() {
    Random random(203);
    constexpr int kBars = 24;
    Arrangement song(104.0, kBars, 0.12, 4.0);

    const Harmony em7 = {40.0, 3.0, {64.0, 67.0, 71.0, 74.0}};
    const Harmony a9 = {45.0, 4.0, {61.0, 64.0, 67.0, 71.0}};
    const Harmony cmaj7 = {48.0, 4.0, {60.0, 64.0, 67.0, 71.0}};
    const Harmony bm7 = {47.0, 3.0, {59.0, 62.0, 66.0, 69.0}};
    const Harmony am7 = {45.0, 3.0, {57.0, 60.0, 64.0, 67.0}};
    const Harmony d9 = {38.0, 4.0, {54.0, 57.0, 60.0, 64.0}};
    const Harmony b7 = {47.0, 4.0, {59.0, 63.0, 66.0, 69.0}};
    const Harmony* vamp[8] = {&em7, &em7, &a9, &a9, &em7, &em7, &a9, &a9};
    const Harmony* turn[8] = {&cmaj7, &bm7, &am7, &d9, &cmaj7, &bm7, &am7, &b7};

    // Bass figures: step, semitones above the root, length in steps, velocity.
    struct Slap {
        double step;
        double offset;
        double steps;
        double velocity;
    };
    const std::vector<Slap> vampRiff = {
        {0, 0, 2, 1.0},  {3, 0, 1, 0.45},  {4, 12, 1, 0.9},   {6, 10, 1, 0.7}, {7, 0, 2, 0.85},
        {10, 7, 1, 0.8}, {11, 10, 1, 0.6}, {12, 12, 1, 0.95}, {14, 7, 1, 0.7}, {15, 5, 1, 0.5}};
    const std::vector<Slap> turnRiff = {{0, 0, 3, 1.0},  {3, 0, 1, 0.45}, {6, 7, 2, 0.8},
                                        {8, 12, 1, 0.9}, {10, 0, 2, 0.8}, {13, 10, 1, 0.7},
                                        {14, 7, 2, 0.75}};

    Drums::Kick kickVoice;
    kickVoice.decay = 0.15;
    Drums::Snare snareVoice;
    snareVoice.tone = 230.0;
    snareVoice.decay = 0.13;
    Drums::Snare ghostVoice = snareVoice;
    ghostVoice.decay = 0.06;
    const Takes kick(3, [&] { return Drums::MakeKick(kickVoice, random); });
    const Takes snare(3, [&] { return Drums::MakeSnare(snareVoice, random); });
    const Takes ghost(4, [&] { return Drums::MakeSnare(ghostVoice, random); });
    const Takes closedHat(4, [&] { return Drums::MakeHiHat(0.035, random); });
    const Takes openHat(2, [&] { return Drums::MakeHiHat(0.22, random); });
    const Takes crash(2, [&] { return Drums::MakeCrash(1.2, random); });
    const Takes shaker(2, [&] { return Drums::MakeShaker(song.BeatSeconds() * 4.0, random); });

    for (int bar = 0; bar < kBars; ++bar) {
        const bool b = bar >= 8 && bar < 16;
        const Harmony& harmony = b ? *turn[bar % 8] : *vamp[bar % 8];

        song.Pattern(bar, b ? "X-----x-X-----x-" : "X-----x---x--x--",
                     [&](size_t at, double velocity) {
                         song.Place(kick.Pick(random), Nudge(at, random), 0.65 * velocity);
                     });
        const char* snarePattern = "----X--o-o--X-o-";
        if (bar == kBars - 1) {
            snarePattern = "----X--o-o--XoXX";
        }
        song.Pattern(bar, snarePattern, [&](size_t at, double velocity) {
            const Takes& takes = velocity > 0.5 ? snare : ghost;
            song.Place(takes.Pick(random), Nudge(at, random), 0.5 * velocity, 0.08, 0.2);
        });
        song.Pattern(bar, bar == kBars - 1 ? "xoxoxoxoxoxo----" : "xoxoxoxoxoxoxo-o",
                     [&](size_t at, double velocity) {
                         song.Place(closedHat.Pick(random), Nudge(at, random), 0.17 * velocity,
                                    0.3);
                     });
        song.Pattern(bar, "--------------x-", [&](size_t at, double velocity) {
            song.Place(openHat.Pick(random), at, 0.15 * velocity, 0.3);
        });
        if (bar == kBars - 1) {
            double tom = 180.0;
            song.Pattern(bar, "------------xxx-", [&](size_t at, double velocity) {
                song.Place(Drums::MakeTom(tom, 0.12, random), at, 0.4 * velocity, -0.2, 0.2);
                tom *= 0.8;  // high, mid, floor
            });
        }
        if (bar >= 16) {
            song.Place(shaker.Pick(random), song.At(bar, 0.0), 0.05, -0.5);
        }
        if (bar % 8 == 0) {
            song.Place(crash.Pick(random), song.At(bar, 0.0), 0.2, -0.4, 0.2);
        }

        for (const Slap& slap : b ? turnRiff : vampRiff) {
            const double midi = harmony.root + slap.offset;
            song.Place(
                Instruments::Bass(BassStyle::Slap, midi, slap.steps * song.StepSeconds() * 0.8,
                                  slap.velocity, random),
                song.At(bar, slap.step), 0.42);
        }

        // Clavinet: choppy sixteenth stabs around the beat.
        song.Pattern(bar, "--X-o--X-o-X--o-", [&](size_t at, double velocity) {
            song.Place(Instruments::Clav(harmony.chord, 0.07, velocity, random),
                       Nudge(at, random, 1.0), 0.42 * velocity, 0.4, 0.15);
        });
        if (b) {
            song.Place(Instruments::Keys(harmony.chord, song.BeatSeconds() * 3.6, 0.6),
                       song.At(bar, 0.0), 0.3, -0.35, 0.35);
        }
        if (bar >= 16 && bar % 2 == 1) {
            // Horn hits on the way home.
            song.Pattern(bar, "------X---X-----", [&](size_t at, double velocity) {
                for (double midi : {71.0, 74.0, 79.0}) {
                    song.Place(Instruments::Brass(midi, 0.09, velocity, random), at, 0.16,
                               midi == 74.0 ? 0.0 : (midi < 74.0 ? -0.3 : 0.3), 0.25);
                }
            });
        }
    }

    const std::string hook =
        "B4/.5 r/.25 D5/.25 E5/.75 D5/.5 B4/.5 A4/1.25 | G4/.5 A4/.5 B4/1.5 r/1.5 | "
        "E5/.5 F#5/.25 G5/.75 F#5/.5 E5/.5 C#5/.5 B4/.5 A4/.5 | B4/2 r/2";
    const std::string turnTune =
        "G5 E5 B4 C5 | D5/1.5 F#5/.5 A5/2 | G5/.75 E5/.75 C5/.5 E5/2 | F#5 E5/.5 D5/.5 A4/2 | "
        "B4/.5 C5/.5 E5 G5 B5 | A5 F#5 D5/2 | E5/.75 G5/.75 A5/.5 C6/2 | B5 A5/.5 F#5/.5 D#5/2";
    auto lead = [&](double gain, double pan, double shift) {
        return [&song, &random, gain, pan, shift](double midi, double hold, size_t at) {
            song.Place(Instruments::Lead(midi + shift, hold, 0.8, random), at, gain, pan, 0.3);
        };
    };
    PlayMelody(song, 4, hook, 0.85, lead(0.26, 0.1, 0.0));
    PlayMelody(song, 8, turnTune, 0.9, lead(0.24, 0.1, 0.0));
    PlayMelody(song, 16, hook, 0.85, lead(0.26, 0.1, 0.0));
    PlayMelody(song, 20, hook, 0.85, lead(0.24, 0.1, 0.0));
    PlayMelody(song, 20, hook, 0.85, lead(0.1, -0.3, 12.0));
    return song.Loop(0.4, 0.5, 0.45);
}

// ---------------------------------------------------------------------------------------
// Roof: D minor, 136 bpm; a night-time chase. Pulsing eighth-note bass, a ticking
// sixteenth arpeggio of plucked strings, a steady beat with a clap on the backbeat and
// electric piano underneath; the A chord at the end of each line (the harmonic minor's
// raised seventh) keeps it leaning forward. The B section opens up into four on the floor.

Stereo RoofTheme() {
    Random random(204);
    constexpr int kBars = 32;
    Arrangement song(136.0, kBars, 0.0, 3.0);

    const Harmony dm = {38.0, 3.0, {62.0, 65.0, 69.0}};
    const Harmony bb = {46.0, 4.0, {62.0, 65.0, 70.0}};
    const Harmony c = {48.0, 4.0, {60.0, 64.0, 67.0}};
    const Harmony gm = {43.0, 3.0, {62.0, 67.0, 70.0}};
    const Harmony a = {45.0, 4.0, {61.0, 64.0, 69.0}};
    const Harmony f = {41.0, 4.0, {60.0, 65.0, 69.0}};
    const Harmony* verseChords[8] = {&dm, &dm, &bb, &c, &dm, &dm, &gm, &a};
    const Harmony* liftChords[8] = {&bb, &c, &f, &a, &bb, &c, &gm, &a};
    auto inLift = [](int bar) { return bar >= 16 && bar < 24; };
    auto harmonyOf = [&](int bar) -> const Harmony& {
        return inLift(bar) ? *liftChords[bar % 8] : *verseChords[bar % 8];
    };

    Drums::Kick kickVoice;
    kickVoice.decay = 0.18;
    kickVoice.click = 0.5;
    Drums::Snare snareVoice;
    snareVoice.tone = 185.0;
    snareVoice.decay = 0.15;
    const Takes kick(3, [&] { return Drums::MakeKick(kickVoice, random); });
    const Takes snare(3, [&] { return Drums::MakeSnare(snareVoice, random); });
    const Takes clap(3, [&] { return Drums::MakeClap(random); });
    const Takes closedHat(4, [&] { return Drums::MakeHiHat(0.03, random); });
    const Takes openHat(2, [&] { return Drums::MakeHiHat(0.2, random); });
    const Takes crash(2, [&] { return Drums::MakeCrash(1.4, random); });

    Synth::Pluck pluck;
    pluck.brightness = 0.55;
    pluck.ring = 0.6;
    pluck.muteAt = 0.09;
    // Up the chord and back: a figure of eight sixteenths, played twice a bar.
    constexpr int kArpeggio[8] = {0, 1, 2, 3, 2, 1, 0, 1};

    for (int bar = 0; bar < kBars; ++bar) {
        const Harmony& harmony = harmonyOf(bar);
        const bool lifted = inLift(bar);
        const bool intro = bar < 4;

        song.Pattern(bar, lifted ? "X---x---X---x---" : "X-----x-X-----x-",
                     [&](size_t at, double velocity) {
                         song.Place(kick.Pick(random), Nudge(at, random, 1.0), 0.7 * velocity);
                     });
        if (!intro) {
            const char* snarePattern = bar % 8 == 7 ? "----X-------X-xX" : "----X-------X---";
            if (bar == kBars - 1) {
                snarePattern = "----X---XxXxXXXX";
            }
            song.Pattern(bar, snarePattern, [&](size_t at, double velocity) {
                song.Place(snare.Pick(random), Nudge(at, random, 1.0), 0.45 * velocity, 0.05, 0.2);
            });
            song.Pattern(bar, "----x-------x---", [&](size_t at, double velocity) {
                song.Place(clap.Pick(random), Nudge(at, random, 3.0), 0.22 * velocity, -0.15, 0.3);
            });
        }
        song.Pattern(bar, "xoxoxoxoxoxoxoxo", [&](size_t at, double velocity) {
            song.Place(closedHat.Pick(random), Nudge(at, random, 1.0), 0.15 * velocity, 0.35);
        });
        if (lifted) {
            song.Pattern(bar, "--x---x---x---x-", [&](size_t at, double velocity) {
                song.Place(openHat.Pick(random), at, 0.12 * velocity, 0.35);
            });
        }
        if (bar % 8 == 0 && bar > 0) {
            song.Place(crash.Pick(random), song.At(bar, 0.0), 0.22, -0.4, 0.2);
        }

        // The bass pulses on eighths, jumping to the octave on the "and" of two and four.
        for (int eighth = 0; eighth < 8; ++eighth) {
            const double midi = harmony.root + (eighth == 3 || eighth == 7 ? 12.0 : 0.0);
            song.Place(Instruments::Bass(BassStyle::Picked, midi, song.BeatSeconds() * 0.42,
                                         eighth % 2 ? 0.7 : 1.0, random),
                       song.At(bar, eighth * 2.0), 0.4);
        }

        // The arpeggio ticks through the chord, the top note an octave up.
        Instruments::Chord notes = harmony.chord;
        notes.push_back(harmony.chord.front() + 12.0);
        for (int step = 0; step < 16; ++step) {
            const double midi = notes[kArpeggio[step % 8]];
            const double velocity = step % 4 == 0 ? 1.0 : 0.65;
            song.Place(Synth::PluckString(Synth::NoteHz(midi), 0.35, pluck, random),
                       Nudge(song.At(bar, step), random, 1.0), (intro ? 0.12 : 0.16) * velocity,
                       step % 2 ? 0.45 : 0.3, 0.35);
        }

        if (!intro) {
            song.Place(Instruments::Keys(harmony.chord, song.BeatSeconds() * 3.8, 0.5),
                       song.At(bar, 0.0), 0.22, -0.35, 0.4);
        }
    }

    // The tune: a short, questioning phrase in the verse, a longer line in the lift that
    // climbs to the top of the song and falls back onto the leading note.
    const std::string verse =
        "D5/1.5 E5/.5 F5 A5 | G5/.5 F5/.5 E5/3 | D5/1.5 E5/.5 F5 D5 | E5 G5 C5/2 | "
        "D5/1.5 E5/.5 F5 A5 | C6/.5 A5/.5 G5/1.5 F5/.5 A4 | Bb4 D5 G5 F5 | E5/2 C#5/2";
    const std::string liftTune =
        "F5/1.5 D5/.5 Bb4 D5 | E5/1.5 G5/.5 C6/2 | A5/1.5 F5/.5 C5 F5 | E5/2 C#5/2 | "
        "D5 F5 Bb5/2 | C6/.5 Bb5/.5 A5 G5 E5 | D5 G5 Bb5 D6 | C#6/3 A5";
    auto lead = [&](double gain, double pan, double shift) {
        return [&song, &random, gain, pan, shift](double midi, double hold, size_t at) {
            song.Place(Instruments::Lead(midi + shift, hold, 0.85, random), at, gain, pan, 0.35);
        };
    };
    PlayMelody(song, 8, verse, 0.88, lead(0.24, 0.05, 0.0));
    PlayMelody(song, 16, liftTune, 0.9, lead(0.24, 0.05, 0.0));
    PlayMelody(song, 16, liftTune, 0.9, lead(0.09, -0.3, -12.0));
    PlayMelody(song, 24, verse, 0.88, lead(0.24, 0.05, 0.0));
    PlayMelody(song, 24, verse, 0.88, lead(0.09, -0.3, 12.0));
    return song.Loop(0.45, 0.5, 0.5);
}

}  // namespace

std::vector<SoundDesign> ThemeDesigns() {
    return {
        {SoundNames::kMusicSkaThemeLoop, "level music: ska (looped)", true, 2, SkaTheme},
        {SoundNames::kMusicPunkTheme, "level music: punk (looped)", true, 2, PunkTheme},
        {SoundNames::kMusicFunkTheme, "after the splash, through the menus; level music: funk",
         true, 2, FunkTheme},
        {SoundNames::kMusicRoofThemeLoop, "level music: the roof at night (looped)", true, 2,
         RoofTheme},
    };
}

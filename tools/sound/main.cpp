// loudmere_soundgen <data-dir> <docs-dir>
//
// Synthesises the sounds the game's catalogue (src/Audio/SoundCatalogue.h) names into
// <data-dir>/Sounds (WAV for the effects and cues, Ogg Vorbis for the level themes) and
// lists them, with their lengths and levels, in <docs-dir>/sounds.md. Every sound comes
// from code and fixed seeds, so two runs write the same bytes. Levels are measured on what
// the game will decode, after the 16-bit rounding or the Vorbis round trip.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Audio/SoundCatalogue.h"
#include "Master.h"
#include "OggWriter.h"
#include "SoundDesign.h"
#include "Wav.h"

namespace {

constexpr double kEffectLoudnessDb = -13.0;
constexpr double kThemeLoudnessDb = -14.0;
// The loudest sample of every sound sits here: as loud as it can be with room left for
// the resampling and mixing after it.
constexpr double kPeakDb = -1.0;
// Vorbis moves peaks by a fraction of a decibel either way; the themes are mastered a
// little lower so that, decoded, they land just under the peak level. Any that still come
// out above it are turned down.
constexpr double kOggCeilingDb = -1.6;
constexpr int kOggAttempts = 4;
constexpr float kVorbisQuality = 0.35f;
// One fixed Ogg stream serial per theme: "LM" and the theme's number.
constexpr int kSerialBase = 0x4C4D0000;

// One sound of the game's catalogue and the design that makes it.
struct Planned {
    const SoundFile* file;
    const SoundDesign* design;
};

struct Written {
    const SoundFile* entry;
    const SoundDesign* design;
    bool theme;
    std::string file;
    std::string format;
    size_t bytes;
    Master::Levels levels;
};

// The catalogue's sounds in its order, each with its design. The game loads exactly the
// catalogue's files, so a sound without a design (or with two) would be a file missing
// from data/ (or a coin toss), and a design without a sound a file the game never opens:
// empty, after saying which, when the two disagree.
std::vector<Planned> Plan(const std::vector<SoundDesign>& designs) {
    std::vector<Planned> planned;
    bool agree = true;
    for (const SoundFile& file : kSoundFiles) {
        const SoundDesign* found = nullptr;
        int count = 0;
        for (const SoundDesign& design : designs) {
            if (std::string(design.name) == file.name) {
                found = &design;
                ++count;
            }
        }
        if (count != 1) {
            std::fprintf(stderr, "loudmere_soundgen: %s has %d designs instead of one\n", file.name,
                         count);
            agree = false;
        }
        planned.push_back({&file, found});
    }
    for (const SoundDesign& design : designs) {
        bool known = false;
        for (const SoundFile& file : kSoundFiles) {
            known = known || std::string(design.name) == file.name;
        }
        if (!known) {
            std::fprintf(stderr, "loudmere_soundgen: %s is not a sound of the game\n", design.name);
            agree = false;
        }
    }
    return agree ? planned : std::vector<Planned>();
}

bool WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// The theme as Ogg Vorbis, turned down until its decoded peaks keep their distance from
// full scale. Empty on failure.
std::string EncodeTheme(Synth::Stereo audio, int serial, const std::string& title,
                        Master::Levels* levels) {
    for (int attempt = 0; attempt < kOggAttempts; ++attempt) {
        const std::string bytes = Ogg::Encode(audio, kVorbisQuality, serial, title);
        if (bytes.empty()) {
            return {};
        }
        *levels = Master::Measure(Ogg::Decode(bytes));
        if (levels->peakDb <= kPeakDb) {
            return bytes;
        }
        const double gain = Synth::DbToGain(kPeakDb - levels->peakDb - 0.1);
        Synth::Scale(audio.left, gain);
        Synth::Scale(audio.right, gain);
    }
    return {};
}

std::string Number(const char* format, double value) {
    char text[32];
    std::snprintf(text, sizeof(text), format, value);
    return text;
}

// The quietest and loudest of the themes (or of everything else), as "from A to B".
std::string LoudnessRange(const std::vector<Written>& written, bool themes) {
    double quietest = 0.0;
    double loudest = -200.0;
    for (const Written& sound : written) {
        if (sound.theme == themes) {
            quietest = std::min(quietest, sound.levels.loudnessDb);
            loudest = std::max(loudest, sound.levels.loudnessDb);
        }
    }
    return "from " + Number("%.1f", quietest) + " to " + Number("%.1f", loudest);
}

std::string SoundList(const std::vector<Written>& written) {
    size_t totalBytes = 0;
    // What the themes would take decoded whole: 16-bit stereo at the mixer's rate.
    double decodedThemeBytes = 0.0;
    for (const Written& sound : written) {
        totalBytes += sound.bytes;
        if (sound.theme) {
            decodedThemeBytes += sound.levels.seconds * Synth::kRate * 4.0;
        }
    }
    std::string out =
        "# Sounds\n"
        "\n"
        "Every sound the game plays, synthesised from code (oscillators, noise, filters, a\n"
        "plucked-string model, a drum machine and a sequencer) with fixed seeds. Regenerate\n"
        "them and this list with `scripts/generate-assets.sh`; the test suite checks that the\n"
        "committed files are exactly what the generator writes.\n"
        "\n"
        "Levels are measured on the samples as the game decodes them (after the 16-bit\n"
        "rounding or the Vorbis round trip). The peak is the largest sample; the RMS is the\n"
        "plain level of the whole file, as an audio editor shows it. The loudness is what the\n"
        "sounds are balanced by: the RMS after the K-weighting of broadcast loudness meters\n"
        "(less deep bass, more presence), of the audible part only (10 ms blocks within 20 dB\n"
        "of the loudest one).\n"
        "\n"
        "Every sound is mastered so its loudest sample sits at " +
        Number("%.0f", kPeakDb) +
        " dBFS (a theme, whose peaks the\n"
        "Vorbis round trip moves, just under it): as loud as a file can be with room left for\n"
        "the mixer, and never clipped. A look-ahead limiter, not a clipper, brings each sound\n"
        "to a loudness of at least " +
        Number("%.0f", kEffectLoudnessDb) + " dB, the themes to about " +
        Number("%.0f", kThemeLoudnessDb) +
        " dB so the effects are heard\n"
        "over the music. A sound with little between its peaks and its body (a thump, a short\n"
        "blip) reaches the ceiling first and comes out a little louder rather than quieter than\n"
        "the rest. The effects and cues measure " +
        LoudnessRange(written, false) + " dB,\nthe themes " + LoudnessRange(written, true) +
        " dB. Looping sounds run from their last sample into their first\nwithout a click. The " +
        std::to_string(written.size()) + " files take " +
        Number("%.1f", static_cast<double>(totalBytes) / (1024.0 * 1024.0)) +
        " MB together.\n"
        "\n"
        "How the game plays them: the effects and the two short cues are decoded whole when the\n"
        "game starts, so a jump or a button is heard the moment it happens. The themes are\n"
        "streamed: at start-up their files are only read and checked, and the mixer decodes them\n"
        "while they play, on its one music stream. That keeps the decoding out of every launch\n"
        "and " +
        Number("%.0f", decodedThemeBytes / 1e6) +
        " MB of decoded music out of memory (see `docs/performance.md`). A\n"
        "theme still plays on a slot like any sound, with the music group's volume and pause;\n"
        "there being one stream, starting a theme cuts the theme that was playing.\n"
        "\n"
        "| Sound | File | Use in the game | Format | Length (s) | Peak (dBFS) | RMS (dBFS) "
        "| Loudness (dB) | Loops | Size (KB) |\n"
        "|---|---|---|---|---:|---:|---:|---:|---|---:|\n";
    for (const Written& sound : written) {
        out += "| " + std::string(sound.entry->name) + " | `" + sound.file + "` | " +
               sound.design->use + " | " + sound.format + " | " +
               Number("%.2f", sound.levels.seconds) + " | " + Number("%.1f", sound.levels.peakDb) +
               " | " + Number("%.1f", sound.levels.rmsDb) + " | " +
               Number("%.1f", sound.levels.loudnessDb) + " | " +
               (sound.design->loops ? "yes" : "no") + " | " +
               Number("%.0f", static_cast<double>(sound.bytes) / 1024.0) + " |\n";
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <data-dir> <docs-dir>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path soundDir = std::filesystem::path(argv[1]) / "Sounds";
    const std::filesystem::path docsDir = argv[2];
    std::error_code error;
    std::filesystem::create_directories(soundDir, error);
    std::filesystem::create_directories(docsDir, error);

    std::vector<SoundDesign> designs = EffectDesigns();
    for (SoundDesign& theme : ThemeDesigns()) {
        designs.push_back(theme);
    }

    const std::vector<Planned> plan = Plan(designs);
    if (plan.empty()) {
        return 1;
    }

    std::vector<Written> written;
    size_t totalBytes = 0;
    int themeNumber = 0;
    for (const Planned& planned : plan) {
        const SoundDesign& design = *planned.design;
        const SoundFile& file = *planned.file;
        // The Ogg files are the level themes: mastered as music and encoded as Vorbis.
        const bool theme = std::string(file.extension) == SoundFile::kOgg;
        Synth::Stereo audio = design.make();
        Master::Finish(audio,
                       theme ? Master::Target{kThemeLoudnessDb, kOggCeilingDb}
                             : Master::Target{kEffectLoudnessDb, kPeakDb},
                       design.loops);
        if (!design.loops) {
            Master::TrimTail(audio, -66.0);
        }
        Written sound{&file, &design, theme, std::string(file.name) + file.extension, "", 0, {}};
        std::string bytes;
        if (theme) {
            sound.format = "Ogg Vorbis, stereo";
            bytes = EncodeTheme(audio, kSerialBase + ++themeNumber, file.name, &sound.levels);
        } else {
            sound.format = design.channels == 2 ? "WAV 16-bit, stereo" : "WAV 16-bit, mono";
            const std::vector<int16_t> samples = Wav::Quantize(audio, design.channels);
            bytes = Wav::Encode(samples, design.channels);
            sound.levels = Master::Measure(Wav::ToStereo(samples, design.channels));
        }
        if (bytes.empty() || !WriteFile(soundDir / sound.file, bytes)) {
            std::fprintf(stderr, "loudmere_soundgen: could not make %s\n", sound.file.c_str());
            return 1;
        }
        sound.bytes = bytes.size();
        totalBytes += bytes.size();
        written.push_back(sound);
    }
    if (!WriteFile(docsDir / "sounds.md", SoundList(written))) {
        std::fprintf(stderr, "loudmere_soundgen: could not write %s\n",
                     (docsDir / "sounds.md").c_str());
        return 1;
    }
    std::printf("loudmere_soundgen: %zu sounds (%.1f MB) in %s, listed in %s\n", written.size(),
                static_cast<double>(totalBytes) / (1024.0 * 1024.0), soundDir.c_str(),
                (docsDir / "sounds.md").c_str());
    return 0;
}

#include "Game/Game.h"

#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "Audio/SoundEngine.h"
#include "Editor/Editor.h"
#include "Engine/Engine.h"
#include "Engine/GameStateFactory.h"
#include "Engine/GameStateManager.h"
#include "Engine/InputSystem.h"
#include "Engine/PlayerSettings.h"
#include "Engine/RecordedRun.h"
#include "Engine/SceneManagement.h"
#include "Engine/System.h"
#include "Engine/WindowManagement.h"
#include "Game/Demonstration.h"
#include "Game/LevelPicture.h"
#include "Game/LevelRules.h"
#include "Game/RunPlayer.h"
#include "Game/RunRecorder.h"
#include "Gameplay/CheatSystem.h"
#include "Graphics/DebugDraw.h"
#include "Graphics/Graphics.h"
#include "Physics/CollisionPass.h"
#include "Platform/Files.h"
#include "Platform/Paths.h"
#include "Platform/Ticks.h"
#include "UI/ButtonHolder.h"

namespace Game {

static_assert(kExitNoData == kExitNoGameData, "one code for missing game data");
static_assert(kExitNoWindow == kExitWindowUnavailable, "one code for a window that cannot open");

namespace {
const std::string kEditorName = "Editor";
constexpr const char* kCouldNotLoad = "Could not load ";
bool withEditor = true;
bool withWindow = true;

// What makes a recorded run's system, when one takes part. Built on first use: test programs
// install the game from a static initialiser, which may run before this file's own.
std::function<LevelRun*()>& LevelRunMaker() {
    static std::function<LevelRun*()> maker;
    return maker;
}

constexpr const char* kUsage =
    "usage: loudmere                  play\n"
    "       loudmere --record FILE    play, and write the first level played to FILE\n"
    "       loudmere --replay FILE    play a recorded run back and say how its level ended\n"
    "       loudmere --verify FILE [--rewrite | --trace]\n"
    "                                 the same without a window or sound, as fast as it goes;\n"
    "                                 --rewrite writes the run again with fresh state checks,\n"
    "                                 --trace says where the players stand every 10 frames\n"
    "       loudmere --check-level FILE\n"
    "                                 say every rule the scene file FILE breaks as a level\n"
    "       loudmere --picture LEVEL FILE\n"
    "                                 save a picture of the whole level LEVEL (a scene file\n"
    "                                 of the game's data) to FILE, as a BMP\n";

// A goal's next level is loaded from the working directory, which is the data folder while
// the game runs and once a check has entered it.
bool InDataFolder(const std::string& name) {
    return SceneManagement::SceneFileExists(name);
}

std::vector<std::string> CheckEditedLevel(const std::string& fileName,
                                          const std::string& sceneText) {
    return LevelRules(&InDataFolder).Check(fileName, sceneText).problems;
}

// The order is the order of Initialize, of Shutdown and of the per-frame updates: the
// window opens the GL context the graphics system needs and polls before the input
// system, and the game state manager runs after both. A recorded run's system (or the
// demonstration) comes right after the window's poll, so it sets the frame's keys before
// anyone reads them.
void CreateGameSystems(std::vector<SystemManagement::System*>& list) {
    if (withWindow) {
        list.push_back(new WindowSystem::WindowManagement("Window", "Window"));
    }
    // A recorded run's system, or in ordinary play the demonstration "Show me" starts: both
    // set the keys the frame reads.
    if (LevelRunMaker()) {
        list.push_back(LevelRunMaker()());
    } else if (withWindow) {
        list.push_back(new Demonstration());
    }
    Editor* editor = withEditor && withWindow ? new Editor("Edit", "Editor") : nullptr;
    if (editor) {
        editor->SetLevelCheck(&CheckEditedLevel);
        list.push_back(editor);
    }
    list.push_back(new SoundSystem("Sound", "SoundSystem", withWindow));
    auto* input = new InputHandling::InputSystem("InputHandling", "Input");
    input->SetInputTaker(editor);
    list.push_back(input);
    list.push_back(new GraphicsSystem::Graphics("Graphics", "Graphics", withWindow));
    list.push_back(new GameStateManager::GameStateManager("GSM", "GameStateManager"));
    if (withWindow) {
        list.push_back(new DebugDraw("Debug Draw", "DebugDraw"));
    }
    list.push_back(new CheatSystem("CheatsSystem", "Cheats"));
}

// A screen that cannot be loaded in place of the one the player left: back to the main
// menu, and the reason on screen as well as on standard output. A main menu that cannot be
// loaded leaves nothing to go back to; its own line says why.
void BackToMainMenu(const std::string& fileName, const std::string& problem) {
    if (fileName == ButtonHolder::kMainMenuFile) {
        return;
    }
    std::cout << "Back to the main menu: " << fileName << " could not be loaded" << std::endl;
    SceneManagement::LoadScene(ButtonHolder::kMainMenuFile, ButtonHolder::kMainMenuScene);
    if (!withEditor || SystemManagement::SystemList().empty()) {
        return;  // no GUI to show it with
    }
    if (auto* editor = SystemManagement::GetSystemByName<Editor>(kEditorName)) {
        editor->ShowNotice(kCouldNotLoad + fileName + "\nThe file " + problem + ".");
    }
}

enum class Mode { kPlay, kRecord, kReplay, kVerify, kCheckLevel, kPicture, kHelp };

struct Options {
    Mode mode = Mode::kPlay;
    std::string file;
    std::string picture;  // where --picture saves it
    bool rewrite = false;
    bool trace = false;
};

// False, with the reason, for a command line the game does not understand.
bool ReadOptions(int argc, char* argv[], Options* options, std::string* problem) {
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (args.empty()) {
        return true;
    }
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        options->mode = Mode::kHelp;
        return true;
    }
    const std::map<std::string, Mode> withFile = {{"--record", Mode::kRecord},
                                                  {"--replay", Mode::kReplay},
                                                  {"--verify", Mode::kVerify},
                                                  {"--check-level", Mode::kCheckLevel}};
    const auto option = withFile.find(args[0]);
    if (args.size() == 3 && args[0] == "--picture" && !args[1].empty() && !args[2].empty()) {
        options->mode = Mode::kPicture;
        options->file = args[1];
        options->picture = args[2];
        return true;
    }
    const bool verifyWith = args.size() == 3 && args[0] == "--verify";
    const bool rewrite = verifyWith && args[2] == "--rewrite";
    const bool trace = verifyWith && args[2] == "--trace";
    if ((args.size() == 2 || rewrite || trace) && option != withFile.end() && !args[1].empty()) {
        options->mode = option->second;
        options->file = args[1];
        options->rewrite = rewrite;
        options->trace = trace;
        return true;
    }
    *problem = "loudmere: cannot use the command line \"";
    for (size_t i = 0; i < args.size(); ++i) {
        *problem += (i ? " " : "") + args[i];
    }
    *problem += "\"";
    return false;
}

// Without its shaders the game would open on a window that never shows anything, frame
// after frame: it says why once and stops before the first frame instead.
int CheckCanDraw() {
    const std::string problem = GraphicsSystem::DrawingProblem();
    if (problem.empty()) {
        return kExitOk;
    }
    std::cout << "The game cannot draw, so it stops: " << problem
              << ". Start it from its data folder, or reinstall it." << std::endl;
    return kExitNoShaders;
}

// The game changes to its data folder before it starts: a file named on the command line
// is found from the folder the game was started in.
std::string FromStartFolder(const std::string& file) {
    if (!file.empty() && file[0] == '/') {
        return file;
    }
    return Platform::WorkingFolder() + "/" + file;
}

// Reads the run and checks it can be played here: its level is a scene file of this
// game's data, byte for byte the one it was recorded on. Enters the data folder.
bool ReadRun(const std::string& file, RecordedRun* run, std::string* problem) {
    std::string text;
    std::string reason;
    if (!Platform::ReadTextFile(file, RecordedRun::kLargestFile, &text, &reason)) {
        *problem = reason;
        return false;
    }
    if (!ReadRecordedRun(text, run, &reason)) {
        *problem = reason;
        return false;
    }
    Platform::EnterDataDirectory();
    return RunFitsItsLevel(*run, problem);
}

// Runs before anything of the engine starts (no window, no sound device), so a designer or
// a script can check a level on any machine. Every problem is one line on standard output
// and nothing else is said of a level that keeps every rule.
int CheckLevel(const std::string& file) {
    const std::string path = FromStartFolder(file);
    std::string text;
    std::string reason;
    if (!Platform::ReadTextFile(path, SceneManagement::kMaxSceneFileBytes, &text, &reason)) {
        std::cout << file << ": cannot be read from " << Platform::FolderOf(path) << " (" << reason
                  << ")" << std::endl;
        return kExitRefused;
    }
    // Quietly: a check that prints nothing has found nothing.
    Platform::EnterDataDirectory();
    const std::vector<std::string> problems = LevelRules(&InDataFolder).Check(file, text).problems;
    for (const std::string& problem : problems) {
        std::cout << problem << "\n";
    }
    std::cout << std::flush;
    return problems.empty() ? kExitOk : kExitLost;
}

int Record(const std::string& file) {
    Platform::FixedStepClock clock(true);
    Platform::SetTickSource(&clock);
    bool written = false;
    const std::string path = FromStartFolder(file);
    Install(true, [&] { return new RunRecorder(path, &written); });
    PlayerSettings::Load();
    const int status = RunGame(&CheckCanDraw);
    Platform::SetTickSource(nullptr);
    if (status != kExitOk) {
        return status;
    }
    if (!written) {
        std::cout << "record: no run was written to " << path << std::endl;
    }
    return written ? kExitOk : kExitLost;
}

// `windowed` false: verify, with no window, GL context or sound device; `rewrite` then
// writes the run again with this game's state checks.
int Replay(const std::string& file, bool windowed, bool rewrite, bool trace = false) {
    RecordedRun run;
    std::string problem;
    const std::string path = FromStartFolder(file);
    if (!ReadRun(path, &run, &problem)) {
        std::cerr << "replay: cannot play " << file << ": " << problem << std::endl;
        return kExitRefused;
    }
    Platform::FixedStepClock clock(false);
    Platform::SetTickSource(&clock);
    GameStateClasses::SetFirstScene(run.level);
    LevelRun::Ending ending = LevelRun::Ending::kUnfinished;
    bool cheated = false;
    bool rewritten = false;
    Install(
        true,
        [&] {
            auto* player =
                new RunPlayer(run, &ending, &cheated, file, rewrite ? path : "", &rewritten);
            if (trace) {
                player->TracePlayers();
            }
            return player;
        },
        windowed);
    PlayerSettings::Load();
    const int status = RunGame(windowed ? StartupCheck(&CheckCanDraw) : StartupCheck());
    Platform::SetTickSource(nullptr);
    if (status != kExitOk) {
        return status;
    }
    if (rewrite && !rewritten) {
        return kExitRefused;
    }
    if (ending == LevelRun::Ending::kDiverged) {
        return kExitDiverged;
    }
    // A cheat proves nothing about the level: such a run must not pass for a won one.
    if (cheated) {
        return kExitCheated;
    }
    switch (ending) {
        case LevelRun::Ending::kWon:
            return kExitOk;
        case LevelRun::Ending::kLost:
            return kExitLost;
        case LevelRun::Ending::kUnfinished:
        case LevelRun::Ending::kDiverged:
            break;
    }
    return kExitUnfinished;
}

int Picture(const std::string& level, const std::string& file) {
    const std::string path = FromStartFolder(file);
    Platform::EnterDataDirectory();
    if (!SceneManagement::SceneFileExists(level)) {
        std::cerr << "picture: " << level << " is not a scene file of the game's data" << std::endl;
        return kExitRefused;
    }
    Platform::FixedStepClock clock(false);
    Platform::SetTickSource(&clock);
    GameStateClasses::SetFirstScene(level);
    bool written = false;
    Install(true, [&] { return new LevelPicture(level, path, &written); });
    PlayerSettings::Load();
    const int status = RunGame(&CheckCanDraw);
    Platform::SetTickSource(nullptr);
    if (status != kExitOk) {
        return status;
    }
    return written ? kExitOk : kExitRefused;
}
}  // namespace

void Install(bool editor, std::function<LevelRun*()> levelRun, bool windowed) {
    withEditor = editor;
    withWindow = windowed;
    LevelRunMaker() = std::move(levelRun);
    SystemManagement::SetSystemFactory(&CreateGameSystems);
    SceneManagement::SetCollisionPass(&Components::PairSceneColliders);
    SceneManagement::SetLoadFailureFallback(&BackToMainMenu);
}

int Run(int argc, char* argv[]) {
    Options options;
    std::string problem;
    if (!ReadOptions(argc, argv, &options, &problem)) {
        std::cerr << problem << "\n" << kUsage;
        return kExitRefused;
    }
    switch (options.mode) {
        case Mode::kHelp:
            std::cout << kUsage;
            return kExitOk;
        case Mode::kRecord:
            return Record(options.file);
        case Mode::kReplay:
            return Replay(options.file, true, false);
        case Mode::kVerify:
            return Replay(options.file, false, options.rewrite, options.trace);
        case Mode::kCheckLevel:
            return CheckLevel(options.file);
        case Mode::kPicture:
            return Picture(options.file, options.picture);
        case Mode::kPlay:
            break;
    }
    Install();
    // Before any system starts: the window and the sound system open with these. Only the
    // real game reads the player's file; tests start from the defaults.
    PlayerSettings::Load();
    return RunGame(&CheckCanDraw);
}

}  // namespace Game

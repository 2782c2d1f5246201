// The sim sub-command's command line: its options, the script reference in its help, reading the
// script.
#include "tools/sim/SimCommand.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include <CLI/CLI.hpp>

#include "game/audio/SongManager.h"
#include "tools/sim/SimSession.h"

namespace {

// Declares the options of the sim sub-command and turns the parsed command line into one
// SimSession run. The constructor binds options to the members, so CLI11 fills options_, author_,
// play_ and script_ while it parses. run() is for afterwards: it resolves the common options,
// reads the level references, loads the script and starts the session. This text is the footer of
// --help and describes the syntax ScriptParser accepts, so the two must change together.
constexpr const char* kScriptHelp = R"(
Script: one command a line; '#' at the start of a line or after a space starts a comment.
  wait N                   run N frames with no input
  tap                      one frame in which the pointer goes down on no button (up in the next)
  key NAME                 one frame in which a key goes down (Space, Escape, F1..F12, letters, digits;
                           Ctrl+, Shift+ or Ctrl+Shift+ before it hold those: key Ctrl+Z)
  focus lost               one frame after which the window had lost focus (a run pauses)
  click SEL                two frames: pointer down and up at the object's centre, through the hit
                           test; an object in a scroll area is first scrolled into view by drags
  drag SEL DX DY           12 frames: down on the object, moved DX DY screen pixels over 10 of
                           them, released; always a scroll, never a click, however short
  until PATH OP VALUE [max N]
                           run frames until the condition holds (checked now and after each frame);
                           OP is == != < <= > >=, VALUE a JSON literal; N defaults to 100000
  expect PATH OP VALUE     the condition must hold now, or the script fails
  autoplay on|off          a built-in player taps for you
  pref KEY VALUE           write an integer to the progress store (KEY may be "quoted")
  ad close|reward          close the advert on screen / grant the rewarded video's reward
  save [PATH]              authoring mode: save the built track as a map template
  shot FILE                render the current frame to a PNG file
  dump [SEL ...]           print the state as one line of JSON, with the objects named

PATH is a dotted path into the dump: GameManager.isStartGame, store.KEY, objects.SEL.text,
SFXManager.played.0. A path that leads nowhere makes the condition false.

SEL: NAME or TYPE (first match, depth first), X#k (k-th match from 0), A/B (B below A).

Dump: one JSON object a line with frame, time and quitRequested (the game asked to quit); one
member per class with a static instance (GameManager, PlayerController, SongManager, ADS, ...):
instance, its static and (while it lives) instance fields that are bools, numbers, strings or
positions; PlayerController and CameraManager also position, rotation, scale; SongManager also
clip, playing, volume, pitch, playbackPosition (seconds into the clip) and audioOffsetMs;
SFXManager.played (sounds since the last dump); ADS also interstitialLoaded, rewardedLoaded,
showing, requests; store (the progress store), log (lines since the last dump), engine (with
--stats: scene objects, routines, delayed calls, colliders, resident memory) and objects (name,
tag, active, activeInHierarchy, position, localPosition, rotation, scale, children, and sprite,
color, text, clip, size where the object has them; a label also shown: the lines it draws, shrunk,
wrapped and cut to fit, their fontSize and size).

Exit status: 0 the script ran to its end; 1 a bad line, a click or drag on nothing or on an
inactive object, an until that ran out of frames or a failed expect (the message names the
script line); 2 bad options. Ctrl-C or SIGTERM stops the run between frames, removes its
temporary data directory and ends it by that signal.)";

}  // namespace

// The options keep references to members and the callbacks capture this, so the object must stay
// at its address until parsing is over.
SimCommand::SimCommand(CLI::App& parent) {
    app_ = parent.add_subcommand("sim", "Run the game headless, driven by a scenario script");
    common_.addTo(*app_, "Where the progress database lives; default: a fresh temporary directory, removed at exit");
    // The lower bound also keeps SimContext::nextFrameTime from dividing by zero.
    app_->add_option("--fps", options_.fps, "Frames a second; every frame lasts exactly 1/N s (default 60)")
        ->check(CLI::Range(1, 1000));
    app_->add_option("--seed", options_.seed, "Seed of the game's random generator (default 1)");
    // Stored as plain text here and read by LevelRef::parse in run(). --play shares that form, but
    // its number is a level's id, where this one is a position in the list.
    auto* author = app_->add_option("--author", author_, "Start in authoring mode on that group's level at list position INDEX")
                       ->type_name("GROUP:INDEX");
    auto* play = app_->add_option("--play", play_, "Once start-up is done, start that level; the script starts when the run is Ready")
                     ->type_name("GROUP:ID");
    // Exclusion works both ways in CLI11, so giving both options is an error whichever comes
    // first.
    author->excludes(play);
    // needs(play) refuses --record without --play, the option that names the level to record.
    auto* record = app_->add_option("--record", options_.record, "Record the run of --play from Ready on into FILE (written at the end)")
                       ->type_name("FILE")
                       ->needs(play);
    // A replay brings its own level and input, so the options that would choose a level or record
    // a run are shut out.
    auto* replay = app_->add_option("--replay", options_.replay,
                                    "Play back the run recorded in FILE: its level, audio offset, frame times and input; the script's input is ignored and nothing is stored")
                       ->type_name("FILE")
                       ->excludes(play)
                       ->excludes(author)
                       ->excludes(record);
    (void)replay;
    app_->add_flag("--keep-replays", options_.keepReplays,
                   "Record every run and keep it in DATA-DIR/replays/ (its best and last 10 runs), with the results' "
                   "ButtonWatch, as the window does");
    // "16,33.5" becomes two entries, each checked against the range. SimContext::nextFrameTime
    // goes round them frame by frame and divides by 1000 to get seconds.
    app_->add_option("--frame-times", options_.frameTimesMs, "Frames last these milliseconds in turn (uneven frame times), in place of 1/fps")
        ->delimiter(',')
        ->check(CLI::Range(0.1f, 1000.0f))
        ->type_name("MS,...");
    // The callback runs only when the option is given, so otherwise options_.ads keeps its initial
    // value. The same holds for the other options declared through a function below.
    app_->add_option_function<std::string>("--ads", [this](const std::string& v) { options_.ads = v; },
                                           "Local advertising provider: fill (default), fail or off")
        ->check(CLI::IsMember({"fill", "fail", "off"}));
    app_->add_option_function<int>("--ad-delay", [this](int v) { options_.adDelay = v; },
                                   "Frames an advert takes to load with --ads fill (default 30)")
        ->check(CLI::NonNegativeNumber)
        ->type_name("FRAMES");
    app_->add_flag("--stats", options_.stats,
                   "Add the engine's own counts and the resident memory to the dump (member engine), for long runs");
    // The bounds come from SongManager, so the option follows the game's own limit if that
    // changes.
    app_->add_option_function<int>("--audio-offset", [this](int v) { options_.audioOffset = v; },
                                   "Milliseconds the player hears late, for this run only (the progress store keeps its own)")
        ->check(CLI::Range(-SongManager::kMaxAudioOffsetMs, SongManager::kMaxAudioOffsetMs))
        ->type_name("MS");
    app_->add_option_function<std::string>(
            "--shot-size",
            [this](const std::string& v) {
                int w = 0, h = 0;
                char x = 0;
                // All three conversions must succeed and the middle character must be a lower-case
                // x: "800x600" gives 800 and 600, while "800X600" and "800" are refused. Throwing
                // ValidationError makes CLI11 report it like its own failed checks.
                if (std::sscanf(v.c_str(), "%d%c%d", &w, &x, &h) != 3 || x != 'x' || w < 16 || h < 16 || w > 8192 || h > 8192)
                    throw CLI::ValidationError("--shot-size", "'" + v + "' is not WIDTHxHEIGHT, each 16 to 8192");
                options_.shotWidth = w;
                options_.shotHeight = h;
            },
            "Shots as the window shows the game at that size, letterboxed (default 720x1280)")
        ->type_name("WxH");
    app_->add_option_function<std::string>(
            "--shot-renderer", [this](const std::string& v) { options_.shotOpenGl = v == "opengl"; },
            "software: shots drawn by the game's own software path (default); opengl: by SDL's OpenGL renderer, "
            "in a hidden window (needs a display)")
        ->check(CLI::IsMember({"software", "opengl"}));
    // Positional, and optional because script_ starts as "-".
    app_->add_option("script", script_, "The script file, or - for standard input (the default)")->type_name("SCRIPT");
    app_->footer(kScriptHelp);
}

// Returns 2 for a fault found before the session starts, the status the help gives for bad
// options, and otherwise what the session returns.
int SimCommand::run() {
    auto bad = [](const std::string& message) {
        std::cerr << "tapline sim: " << message << "\nRun with --help for more information.\n";
        return 2;
    };
    if (auto error = common_.resolve()) return bad(*error);
    // Copied only once resolve() has reported no error, since the session sees options_ and not
    // common_.
    options_.assets = common_.assets;
    options_.dataDir = common_.dataDir;
    // The tuples hold pointers, so the parsed level lands in options_ itself. With --play 2:7,
    // author_ is empty and skipped, and options_.play receives the reference.
    for (auto [text, name, target] : {std::tuple{&author_, "--author", &options_.author}, {&play_, "--play", &options_.play}}) {
        if (text->empty()) continue;
        *target = LevelRef::parse(*text);
        if (!*target) return bad(std::string(name) + ": '" + *text + "' is not GROUP:NUMBER with GROUP 1 to 5");
    }
    std::string name, text;
    // Fills name and text, which go on to the session together. Reading the script before the
    // session is built means an unreadable one ends the command without starting the game.
    if (auto error = SimSession::readScript(script_, name, text)) return bad(*error);
    return SimSession(options_).run(name, text, std::cout, std::cerr);
}

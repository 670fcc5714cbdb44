#include "app/Frontend.h"

#include "app/FramePacer.h"
#include "app/InterruptGuard.h"
#include "app/KeyNames.h"
#include "app/NumberArgs.h"
#include "app/ScreenText.h"
#include "app/ScriptFile.h"
#include "app/TerminalText.h"
#include "app/WorldView.h"
#include "core/flow/InactivityTimer.h"
#include "core/flow/SaveRecoveryNotice.h"
#include "scenes/GameScenes.h"
#include "ui/SaveTroubleNotice.h"

#include <engine/net/Client.h>
#include <engine/net/TcpLink.h>
#include <engine/core/GameObject.h>
#include <engine/core/SceneManager.h>
#include <engine/core/Time.h>
#include <engine/device/UnbiasedClock.h>
#include <engine/device/WebLinks.h>
#include <engine/input/Input.h>
#include <engine/notify/LocalNotifications.h>
#include <engine/prefs/DataDir.h>
#include <engine/prefs/Stores.h>
#include <engine/render/Screen.h>
#include <engine/ui/UIScreen.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <ctime>
#include <poll.h>
#include <sstream>
#include <sysexits.h>
#include <thread>
#include <unistd.h>

namespace stallwend::app {

static_assert(Frontend::kMaxFrames == static_cast<long>(Frontend::kMaxWaitSeconds * 60));
static_assert(Frontend::kUnsavedStatus == EX_IOERR);

namespace {

// The finger of a tapped button as the game's input hears it.
constexpr int kHandledTapFinger = 9;

// --server, else $STALLWEND_SERVER; a bad value of the variable is reported and left out.
std::optional<std::string> ServerAddress(const Options& options, std::ostream& out) {
    if (options.server) return options.server;
    const char* env = std::getenv("STALLWEND_SERVER");
    if (!env || !*env) return std::nullopt;
    std::string error;
    if (Options::ValidServer(env, error)) return std::string(env);
    out << "error: $STALLWEND_SERVER: " << error << "; playing without a server\n";
    return std::nullopt;
}

std::unique_ptr<engine::prefs::Stores> OpenStores(const Options& options) {
    const auto dir = engine::prefs::ResolveDataDir(options.dataDir);
    return engine::prefs::Stores::Open(dir);
}

// The frames that a wait of that many seconds lasts; a hair below a whole frame, as a
// decimal typed for it gives, still counts as that frame.
long FramesFor(double seconds) {
    return std::max(0L, static_cast<long>(std::ceil((seconds - 1e-6) / Frontend::kFrameTime)));
}

// A word that starts as a number does ("-5", "+3", ".5", "12x"): the command means a point.
bool LooksLikeNumber(std::string_view word) {
    return !word.empty() && (std::isdigit(static_cast<unsigned char>(word[0])) || word[0] == '-' || word[0] == '+' ||
                             word[0] == '.');
}

// The screen point of two typed numbers; none with error set when it lies off the screen, none
// with error empty when they are not numbers of 0 or more.
std::optional<engine::Vector2> ScreenPoint(const std::string& xText, const std::string& yText, std::string& error) {
    const auto x = ParseDecimal(xText);
    const auto y = ParseDecimal(yText);
    if (!x || !y) return std::nullopt;
    const int width = engine::render::Screen::width();
    const int height = engine::render::Screen::height();
    if (*x >= width || *y >= height) {
        error = "the point (" + xText + ", " + yText + ") is off the screen; X goes from 0 to below " +
                std::to_string(width) + " and Y from 0 to below " + std::to_string(height);
        return std::nullopt;
    }
    return engine::Vector2(static_cast<float>(*x), static_cast<float>(*y));
}

// The text within a pair of double quotes around it, else the text itself.
std::string_view Unquoted(std::string_view text) {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') return text.substr(1, text.size() - 2);
    return text;
}

bool MoreCommands(std::istream& in) {
    for (std::string line; std::getline(in, line);) {
        const std::string_view command = Trim(line);
        if (!command.empty() && command.front() != '#') return true;
    }
    return false;
}

}

// What went wrong while opening the stores is logged on standard error there.
Frontend::Frontend(const Options& options, std::ostream& out) : Frontend(options, out, OpenStores(options)) {}

Frontend::Frontend(const Options& options, std::ostream& out, std::unique_ptr<engine::prefs::Stores> stores)
    : options_(options), out_(out) {
    engine::RuntimeOptions runtimeOptions;
    runtimeOptions.seed = options.seed;
    runtimeOptions.stores = std::move(stores);
    runtime_ = std::make_unique<engine::Runtime>(std::move(runtimeOptions));
    runtime_->Logs().echo = true;
    if (options.script) UseSimulatedClock();
    else UseWallClockAhead();
    AddCommands();
    // Nothing outside the game opens in a terminal: the address is said instead, so that the
    // tap that opened it is seen to have done something.
    pageOpened_ = runtime_->Single<engine::device::WebLinks>().PageOpened.Subscribe([this](const std::string& url) {
        out_ << "opens outside the game: " << EscapeForTerminal(url) << '\n';
    });
    if (const auto address = ServerAddress(options, out_)) {
        std::string host;
        std::uint16_t port = 0;
        engine::net::TcpLink::ParseAddress(*address, host, port);
        runtime_->Single<engine::net::Client>().SetConnector(
            [host, port] { return std::make_shared<engine::net::TcpLink>(host, port); });
        // The server and the other players live on the wall clock: a script keeps to it.
        paced_ = true;
    }
    engine::Runtime::Scope scope(*runtime_);
    stallwend::scenes::LoadGameContent(*runtime_);
    stallwend::scenes::RegisterGameScenes(*runtime_);
    // The loading scene shows it too; a damaged save is worth a line whatever the screen.
    if (const auto notice = QuillmoorGames::Stallwend::SaveRecoveryNotice::Text(*runtime_))
        std::cerr << EscapeForTerminal(*notice) << '\n';
}

Frontend::~Frontend() = default;

void Frontend::Boot(std::string_view scene) {
    engine::Runtime::Scope scope(*runtime_);
    runtime_->GetSceneManager().LoadScene(scene);
    // The boot scene's timer is kept across every later scene: set once, the limit holds.
    if (options_.idleLimit)
        if (auto* timer = engine::Object::FindObjectOfType<QuillmoorGames::Stallwend::InactivityTimer>())
            timer->SetInactiveNotificationTime(static_cast<float>(*options_.idleLimit));
}

void Frontend::UseSimulatedClock() {
    if (scripted_) return;
    scripted_ = true;
    // The device clock starts at the wall clock and then moves only with the frames stepped,
    // so a script's `wait` brings stored times due however fast the frames compute.
    const auto start = std::chrono::system_clock::now();
    const engine::Time& time = runtime_->GetTime();
    runtime_->Single<engine::device::UnbiasedClock>().SetSources(
        [start] { return start; },
        [&time] {
            return std::chrono::steady_clock::time_point{} +
                   std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                       std::chrono::duration<double>(time.unscaledTime()));
        });
}

void Frontend::UseWallClockAhead() {
    // The device clock is the wall clock plus what commands have run ahead of it, so that a
    // typed `wait` brings stored times due as the same line of a script does.
    runtime_->Single<engine::device::UnbiasedClock>().SetSources(
        [] { return std::chrono::system_clock::now(); },
        [this] {
            return std::chrono::steady_clock::now() +
                   std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(ahead_));
        });
}

void Frontend::AddCommands() {
    using Result = std::optional<std::string>;
    const std::string maxFrames = std::to_string(kMaxFrames);
    const std::string maxSeconds = std::to_string(static_cast<long>(kMaxWaitSeconds));
    commands_.Add("screen", CommandKind::Shows, "screen", "prints what is on the screen", [this](std::string_view) -> Result {
        out_ << ScreenText(*runtime_);
        return std::nullopt;
    });
    commands_.Add("wait", CommandKind::RunsGame, "wait SECONDS", "runs the game for that long, at most " + maxSeconds + " s",
                  [this, maxSeconds](std::string_view args) -> Result {
        const auto seconds = ParseDecimal(args);
        if (!seconds || *seconds > kMaxWaitSeconds)
            return "wait takes a number of seconds from 0 to " + maxSeconds + ", not '" + std::string(args) + "'";
        StepCommand(FramesFor(*seconds));
        return std::nullopt;
    });
    commands_.Add("frames", CommandKind::RunsGame, "frames N", "runs N frames of 1/60 s, at most " + maxFrames,
                  [this, maxFrames](std::string_view args) -> Result {
        const auto count = ParseWholeNumber(args, kMaxFrames);
        if (!count) return "frames takes a whole number from 0 to " + maxFrames + ", not '" + std::string(args) + "'";
        StepCommand(static_cast<long>(*count));
        return std::nullopt;
    });
    commands_.Add("tap", CommandKind::RunsGame, "tap NAME | tap #N",
                  "taps a button or an input field (to type into it) by its object name, or a button by its number "
                  "on the screen", [this](std::string_view args) -> Result {
        if (args.empty()) return "tap needs a button name or #number";
        bool tapped;
        if (args.front() == '#') {
            const auto number = ParseWholeNumber(args.substr(1), INT_MAX);
            if (!number || *number == 0)
                return "tap #N takes a button number from the screen (1 or more), not '" + std::string(args) + "'";
            tapped = engine::ui::UIScreen::TapButton(static_cast<int>(*number));
        } else {
            tapped = engine::ui::UIScreen::TapButton(args);
        }
        if (!tapped) return "no button '" + std::string(args) + "' can be tapped on this screen";
        // The game's touch waits hear a tapped button as a finger on the screen.
        // A finger of its own, so that it never holds up a finger the next command puts down.
        runtime_->Single<engine::input::Input>().InjectHandledTap(
            kHandledTapFinger, engine::Vector2(static_cast<float>(engine::render::Screen::width()) / 2,
                               static_cast<float>(engine::render::Screen::height()) / 2));
        Step(1, kFrameTime);
        return std::nullopt;
    });
    commands_.Add("tapworld", CommandKind::RunsGame, "tapworld X Y | tapworld NAME",
                  "taps a point of the screen (pixels from the bottom left), or where the main camera sees the object "
                  "NAME (bare or in double quotes), as a finger: down, then up a frame later; NAME takes the tap "
                  "though another object stands on the same point",
                  [this](std::string_view args) -> Result {
        const auto words = SplitWords(args);
        if (words.empty()) return "tapworld takes two numbers of 0 or more, X and Y, or the name of an object in view";
        std::optional<engine::Vector2> point;
        engine::Ref<engine::GameObject> aimed;
        if (LooksLikeNumber(words[0])) {
            // A negative or malformed point is a point all the same, not an object's name.
            std::string error;
            if (words.size() == 2) point = ScreenPoint(words[0], words[1], error);
            if (!point)
                return error.empty() ? "tapworld takes two numbers of 0 or more, X and Y, not '" + std::string(args) + "'"
                                     : error;
        } else {
            // A name in double quotes as well as bare: `tapworld "Dot's horse"`.
            const std::string_view name = Unquoted(Trim(args));
            const auto seen = WorldView::InView(name);
            if (!seen) return "nothing named '" + std::string(name) + "' is in view; the world line lists what is";
            point = seen->screen;
            // Aimed at it: another object standing on the same point (a horse on yours) does not take the tap.
            aimed = seen->object;
        }
        engine::ui::UIScreen::TapScreen(*point, aimed);
        Step(2, kFrameTime);
        return std::nullopt;
    });
    commands_.Add("dragworld", CommandKind::RunsGame, "dragworld X Y X2 Y2",
                  "drags a finger over the world from the point X Y to X2 Y2 (pixels from the bottom left): down, "
                  "moved over " + std::to_string(kWorldDragFrames) + " frames, held a frame, then up",
                  [this](std::string_view args) -> Result {
        const auto words = SplitWords(args);
        const std::string usage = "dragworld takes four numbers of 0 or more: X Y of the start and X2 Y2 of the end";
        std::string error;
        std::optional<engine::Vector2> from, to;
        if (words.size() == 4) from = ScreenPoint(words[0], words[1], error);
        if (from) to = ScreenPoint(words[2], words[3], error);
        if (!to) return error.empty() ? usage + ", not '" + std::string(args) + "'" : error;
        DragFinger(*from, *to);
        return std::nullopt;
    });
    commands_.Add("drag", CommandKind::RunsGame, "drag ITEM CONTAINER",
                  "drags the item object onto the container object (the screen's drag item and drop zone names)",
                  [this](std::string_view args) -> Result {
        const auto words = SplitWords(args);
        if (words.size() != 2) return "drag takes an item name and a container name";
        if (!engine::ui::UIScreen::DragOnto(words[0], words[1]))
            return "cannot drag '" + words[0] + "' onto '" + words[1] + "' on this screen";
        Step(2, kFrameTime);
        return std::nullopt;
    });
    commands_.Add("key", CommandKind::RunsGame, "key NAME",
                  "presses and releases a key (escape is the back key; backspace deletes the character before the caret of "
                  "the selected input field)",
                  [this](std::string_view args) -> Result {
        if (!IsKeyName(args)) return "no key '" + std::string(args) + "'; the keys are " + KeyNamesText();
        auto& input = runtime_->Single<engine::input::Input>();
        input.InjectKeyDown(std::string(args));
        input.InjectKeyUp(std::string(args));
        Step(2, kFrameTime);
        return std::nullopt;
    });
    commands_.Add("type", CommandKind::RunsGame, "type TEXT | type \"TEXT\"",
                  "types the text into the selected input field; in double quotes its spaces are kept",
                  [this](std::string_view args) -> Result {
        if (args.empty()) return "type needs a text";
        // The outer quotes keep what the line's trimming would drop: `type " Club"`.
        if (!engine::ui::UIScreen::TypeText(Unquoted(args))) return "no input field is selected, or the selected one answers nothing now; tap one first";
        Step(1, kFrameTime);
        return std::nullopt;
    });
    commands_.Add("notifications", CommandKind::Shows, "notifications", "lists the pending local notifications",
                  [this](std::string_view) -> Result {
        // One terminal line per line of the listing, each escaped on its own.
        const std::string listing = runtime_->Single<engine::notify::LocalNotifications>().PendingText();
        for (std::size_t at = 0; at < listing.size();) {
            const std::size_t end = std::min(listing.find('\n', at), listing.size());
            out_ << EscapeForTerminal(std::string_view(listing).substr(at, end - at)) << '\n';
            at = end + 1;
        }
        return std::nullopt;
    });
#if STALLWEND_DEV_TOOLS
    // A developer's view of the stores; a player build shows none of them.
    commands_.Add("prefs", CommandKind::Shows, "prefs", "lists every stored key with its value", [this](std::string_view) -> Result {
        out_ << PrefsListing();
        return std::nullopt;
    });
#endif
    commands_.Add("help", CommandKind::Shows, "help", "lists the commands", [this](std::string_view) -> Result {
        out_ << "commands:\n" << commands_.HelpText();
        return std::nullopt;
    });
    commands_.Add("quit", CommandKind::Shows, "quit", "ends the run", [this](std::string_view) -> Result {
        quit_ = true;
        EndGame();
        return std::nullopt;
    });
}

bool Frontend::Execute(std::string_view line) {
    CommandTable::Result result;
    {
        engine::Runtime::Scope scope(*runtime_);
        result = commands_.Run(line);
    }
    if (result.error) {
        // An error quotes what was typed: escaped, so that it cannot command the terminal.
        out_ << "error: " << EscapeForTerminal(*result.error) << '\n';
        return false;
    }
    if (result.ranGame) out_ << ScreenText(*runtime_);
    return true;
}

int Frontend::RunScript(const ScriptFile& script) {
    const std::string& path = script.Path();
    std::istringstream in(script.Text());
    UseSimulatedClock();
    int status = 0;
    int number = 0;
    for (std::string line; !quit_ && !FrameLimitReached() && std::getline(in, line);) {
        ++number;
        const std::string_view command = Trim(line);
        if (command.empty() || command.front() == '#') continue;
        // The line as it stands in the file, but escaped: a script's ESC or NUL bytes are shown,
        // never sent to the terminal (here and in the error that quotes them).
        out_ << "> " << EscapeForTerminal(command) << '\n';
        CommandTable::Result result;
        {
            engine::Runtime::Scope scope(*runtime_);
            result = commands_.Run(command);
        }
        if (result.error) {
            out_ << EscapeForTerminal(path + ":" + std::to_string(number) + ": error: " + *result.error) << '\n';
            status = 2;
        } else if (result.ranGame) {
            out_ << ScreenText(*runtime_);
        }
        // Online, the script keeps to the wall clock beside the server and the other players:
        // each screen is out as it happens, not when a buffer fills.
        if (paced_) out_ << std::flush;
    }
    if (FrameLimitReached() && !quit_ && (cutByFrameLimit_ || MoreCommands(in)))
        out_ << path << ":" << number << ": the --frames limit of " << *options_.frames
             << " frames ended the script here; the rest did not run\n";
    EndGame();
    return EndStatus(status);
}

int Frontend::RunInteractive() {
    out_ << ScreenText(*runtime_) << "type 'help' for the commands\n" << std::flush;
    using Clock = FramePacer::Clock;
    FramePacer pacer(Clock::now());
    std::string pending;
    while (!quit_ && !FrameLimitReached()) {
        const auto untilFrame = std::chrono::duration_cast<std::chrono::nanoseconds>(pacer.UntilNextFrame(Clock::now()));
        const timespec timeout{static_cast<time_t>(untilFrame.count() / 1'000'000'000),
                               static_cast<long>(untilFrame.count() % 1'000'000'000)};
        pollfd input{STDIN_FILENO, POLLIN, 0};
        if (ppoll(&input, 1, &timeout, nullptr) > 0) {
            char buffer[1024];
            const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
            if (n <= 0) break;
            pending.append(buffer, static_cast<std::size_t>(n));
            for (auto end = pending.find('\n'); end != std::string::npos && !quit_; end = pending.find('\n')) {
                Execute(pending.substr(0, end));
                pending.erase(0, end + 1);
                out_ << std::flush;
            }
            // A command's frames already moved the game: real time counts on from now.
            pacer.Restart(Clock::now());
            continue;
        }
        const auto now = Clock::now();
        if (pacer.UntilNextFrame(now) == Clock::duration::zero()) StepFrame(pacer.StartFrame(now, runtime_->TargetFrameRate()));
    }
    if (FrameLimitReached() && !quit_) out_ << "the --frames limit of " << *options_.frames << " frames ended the run\n";
    EndGame();
    return EndStatus(0);
}

// However the run ends (quit, the script's end, the back key, the frame limit), the game hears
// it once, so that what it keeps at quitting is stored; the stores try once more to write what
// waits, and what they still cannot is lost with the process, so the player is told, on the
// screen and on standard error.
void Frontend::EndGame() {
    if (ended_) return;
    ended_ = true;
    engine::Runtime::Scope scope(*runtime_);
    runtime_->SendApplicationQuit();
    const auto lost = QuillmoorGames::Stallwend::SaveTroubleNotice::AtGameEnd(*runtime_);
    if (!lost) return;
    unsaved_ = true;
    out_ << EscapeForTerminal(*lost) << '\n' << std::flush;
    std::cerr << EscapeForTerminal(*lost) << '\n';
}

bool Frontend::FrameLimitReached() const { return options_.frames && framesRun_ >= *options_.frames; }

void Frontend::StepCommand(long frames) {
    std::optional<InterruptGuard> interrupt;
    if (!scripted_) {
        interrupt.emplace();
        if (frames >= kLongCommandFrames) out_ << "running " << frames << " frames; Ctrl-C ends the command\n" << std::flush;
    }
    const Stepped stepped = Step(frames, kFrameTime, interrupt ? &*interrupt : nullptr);
    if (stepped.interrupted) out_ << "interrupted after " << stepped.frames << " of " << frames << " frames\n";
}

Frontend::Stepped Frontend::Step(long frames, double dt, const InterruptGuard* interrupt) {
    Stepped stepped;
    for (; stepped.frames < frames && !quit_; ++stepped.frames) {
        if (FrameLimitReached()) {
            cutByFrameLimit_ = true;
            break;
        }
        if (interrupt && interrupt->Interrupted()) {
            stepped.interrupted = true;
            break;
        }
        if (paced_) Pace(dt);
        else ahead_ += dt;
        StepFrame(dt);
    }
    return stepped;
}

void Frontend::StepFrame(double dt) {
    runtime_->Step(dt);
    ++framesRun_;
    if (runtime_->Single<engine::input::Input>().quitRequested()) {
        out_ << "the game quit\n";
        quit_ = true;
        EndGame();
    }
}

void Frontend::DragFinger(engine::Vector2 from, engine::Vector2 to) {
    auto& input = runtime_->Single<engine::input::Input>();
    input.InjectTouchDown(0, from);
    Step(1, kFrameTime);
    for (long i = 1; i <= kWorldDragFrames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(kWorldDragFrames);
        input.InjectTouchMove(0, engine::Vector2::LerpUnclamped(from, to, t));
        Step(1, kFrameTime);
    }
    Step(1, kFrameTime);
    input.InjectTouchUp(0);
    Step(1, kFrameTime);
}

void Frontend::Pace(double dt) {
    const auto now = std::chrono::steady_clock::now();
    // A run that fell far behind (a slow frame) starts keeping time again from now.
    if (pace_ + std::chrono::duration<double>(FramePacer::kMaxFrameTime) < now) pace_ = now;
    pace_ += std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(dt));
    std::this_thread::sleep_until(pace_);
}

#if STALLWEND_DEV_TOOLS
std::string Frontend::PrefsListing() {
    std::string text;
    for (const auto& entry : runtime_->GetStores().List()) {
        std::string line = entry.store + " " + entry.key + " (" + entry.type + ") = ";
        line += entry.tampered ? std::string("<tampered: reads as its default>") : entry.value;
        text += "  " + EscapeForTerminal(line) + "\n";
    }
    if (text.empty()) text = "  (no stored keys)\n";
    return text;
}
#endif

}

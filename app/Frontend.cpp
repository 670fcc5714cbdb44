#include "app/Frontend.h"

#include "scenes/GameScenes.h"

#include <engine/core/Scene.h>
#include <engine/input/Input.h>
#include <engine/net/Client.h>
#include <engine/net/TcpLink.h>
#include <engine/notify/LocalNotifications.h>
#include <engine/ui/UIScreen.h>
#include <engine/core/SceneManager.h>
#include <engine/core/Time.h>
#include <engine/prefs/DataDir.h>
#include <engine/render/Camera.h>
#include <engine/render/Renderer.h>
#include <engine/prefs/Stores.h>
#include <engine/text/NumberText.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <poll.h>
#include <thread>
#include <unistd.h>

namespace stallwend::app {

namespace {

std::optional<double> ParseSeconds(std::string_view text) {
    try {
        std::size_t used = 0;
        const std::string s(text);
        const double value = std::stod(s, &used);
        if (used != s.size() || !std::isfinite(value) || value < 0) return std::nullopt;
        return value;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<long> ParseCount(std::string_view text) {
    try {
        std::size_t used = 0;
        const std::string s(text);
        const long value = std::stol(s, &used);
        if (used != s.size() || value < 0) return std::nullopt;
        return value;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

const char* StateName(engine::net::ClientState state) {
    using engine::net::ClientState;
    switch (state) {
    case ClientState::Disconnected: return "disconnected";
    case ClientState::Connecting: return "connecting";
    case ClientState::Connected: return "connected";
    case ClientState::InLobby: return "in lobby";
    case ClientState::Joining: return "joining";
    case ClientState::InRoom: return "in room";
    }
    return "?";
}

std::optional<float> ParseCoordinate(const std::string& text) {
    try {
        std::size_t used = 0;
        const float value = std::stof(text, &used);
        if (used != text.size() || !std::isfinite(value)) return std::nullopt;
        return value;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The commands after which a script prints the screen: those that let the game run.
bool ChangesScreen(std::string_view line) {
    const std::string_view name = line.substr(0, line.find_first_of(" \t"));
    for (const char* listed : {"wait", "frames", "tap", "tapworld", "drag", "key", "type"})
        if (name == listed) return true;
    return false;
}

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

// "in room NAME with N players" while in a room, so that a player sees whom they are with.
std::string RealtimeText(const engine::net::Client& client) {
    std::string text = StateName(client.State());
    if (client.OfflineMode()) text += " (offline mode)";
    if (const engine::net::RoomPtr room = client.CurrentRoom(); room && client.InRoom()) {
        const int count = room->PlayerCount();
        text += " \"" + room->Name() + "\" with " + std::to_string(count) + (count == 1 ? " player" : " players");
    }
    return text;
}

std::unique_ptr<engine::prefs::Stores> OpenStores(const Options& options) {
    const auto dir = engine::prefs::ResolveDataDir(options.dataDir);
    return engine::prefs::Stores::Open(dir);
}

}

Frontend::Frontend(const Options& options, std::ostream& out) : options_(options), out_(out) {
    engine::RuntimeOptions runtimeOptions;
    runtimeOptions.seed = options.seed;
    runtimeOptions.stores = OpenStores(options);
    runtime_ = std::make_unique<engine::Runtime>(std::move(runtimeOptions));
    runtime_->Logs().echo = true;
    for (const auto& message : runtime_->GetStores().OpenMessages())
        if (message.level != engine::LogLevel::Info) out_ << message.text << '\n';
    AddCommands();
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
}

Frontend::~Frontend() = default;

void Frontend::Boot(std::string_view scene) {
    engine::Runtime::Scope scope(*runtime_);
    runtime_->GetSceneManager().LoadScene(scene);
}

void Frontend::AddCommands() {
    commands_.Add("screen", "screen", "prints what is on the screen", [this](std::string_view) -> std::optional<std::string> {
        out_ << Screen();
        return std::nullopt;
    });
    commands_.Add("wait", "wait SECONDS", "runs the game for that long", [this](std::string_view args) -> std::optional<std::string> {
        auto seconds = ParseSeconds(args);
        if (!seconds) return "wait takes a number of seconds of 0 or more, not '" + std::string(args) + "'";
        RunFor(*seconds);
        return std::nullopt;
    });
    commands_.Add("frames", "frames N", "runs N frames", [this](std::string_view args) -> std::optional<std::string> {
        auto count = ParseCount(args);
        if (!count) return "frames takes a whole number of 0 or more, not '" + std::string(args) + "'";
        Step(*count, scripted_ ? kScriptFrameTime : 0.0);
        return std::nullopt;
    });
    commands_.Add("tap", "tap NAME | tap #N", "taps a button by its object name or its number on the screen",
                  [this](std::string_view args) -> std::optional<std::string> {
        if (args.empty()) return "tap needs a button name or #number";
        bool tapped;
        if (args.front() == '#') {
            auto number = ParseCount(args.substr(1));
            if (!number || *number == 0) return "tap #N takes a button number from the screen, not '" + std::string(args) + "'";
            tapped = engine::ui::UIScreen::TapButton(static_cast<int>(*number));
        } else {
            tapped = engine::ui::UIScreen::TapButton(args);
        }
        if (!tapped) return "no button '" + std::string(args) + "' can be tapped on this screen";
        Step(1, scripted_ ? kScriptFrameTime : 0.0);
        return std::nullopt;
    });
    commands_.Add("tapworld", "tapworld X Y", "taps a point of the screen (pixels from the bottom left)",
                  [this](std::string_view args) -> std::optional<std::string> {
        const auto words = SplitWords(args);
        std::optional<float> x, y;
        if (words.size() == 2) {
            x = ParseCoordinate(words[0]);
            y = ParseCoordinate(words[1]);
        }
        if (!x || !y) return "tapworld takes two numbers, X and Y";
        engine::ui::UIScreen::TapScreen({*x, *y});
        Step(2, scripted_ ? kScriptFrameTime : 0.0);
        return std::nullopt;
    });
    commands_.Add("drag", "drag ITEM CONTAINER", "drags the item object onto the container object",
                  [this](std::string_view args) -> std::optional<std::string> {
        const auto words = SplitWords(args);
        if (words.size() != 2) return "drag takes an item name and a container name";
        if (!engine::ui::UIScreen::DragOnto(words[0], words[1]))
            return "cannot drag '" + words[0] + "' onto '" + words[1] + "' on this screen";
        Step(2, scripted_ ? kScriptFrameTime : 0.0);
        return std::nullopt;
    });
    commands_.Add("key", "key NAME", "presses and releases a key (escape, space, ...)",
                  [this](std::string_view args) -> std::optional<std::string> {
        if (args.empty() || args.find_first_of(" \t") != std::string_view::npos) return "key takes one key name";
        auto& input = runtime_->Single<engine::input::Input>();
        input.InjectKeyDown(std::string(args));
        input.InjectKeyUp(std::string(args));
        Step(2, scripted_ ? kScriptFrameTime : 0.0);
        return std::nullopt;
    });
    commands_.Add("type", "type TEXT", "types the text into the selected input field",
                  [this](std::string_view args) -> std::optional<std::string> {
        if (!engine::ui::UIScreen::TypeText(args)) return "no input field is selected";
        Step(1, scripted_ ? kScriptFrameTime : 0.0);
        return std::nullopt;
    });
    commands_.Add("notifications", "notifications", "lists the pending local notifications",
                  [this](std::string_view) -> std::optional<std::string> {
        out_ << runtime_->Single<engine::notify::LocalNotifications>().PendingText();
        return std::nullopt;
    });
    commands_.Add("prefs", "prefs", "lists every stored key with its value", [this](std::string_view) -> std::optional<std::string> {
        out_ << PrefsListing();
        return std::nullopt;
    });
    commands_.Add("help", "help", "lists the commands", [this](std::string_view) -> std::optional<std::string> {
        out_ << "commands:\n" << commands_.HelpText();
        return std::nullopt;
    });
    commands_.Add("quit", "quit", "ends the run", [this](std::string_view) -> std::optional<std::string> {
        quit_ = true;
        return std::nullopt;
    });
}

bool Frontend::Execute(std::string_view line) {
    std::optional<std::string> error;
    {
        engine::Runtime::Scope scope(*runtime_);
        error = commands_.Run(line);
    }
    if (error) {
        out_ << "error: " << *error << '\n';
        return false;
    }
    return true;
}

int Frontend::RunScript(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        out_ << "error: cannot read the script " << path << '\n';
        return 1;
    }
    scripted_ = true;
    int status = 0;
    int number = 0;
    for (std::string line; !quit_ && !FrameLimitReached() && std::getline(in, line);) {
        ++number;
        const std::string_view command = Trim(line);
        if (command.empty() || command.front() == '#') continue;
        out_ << "> " << command << '\n';
        std::optional<std::string> error;
        {
            engine::Runtime::Scope scope(*runtime_);
            error = commands_.Run(command);
        }
        if (error) {
            out_ << path << ":" << number << ": error: " << *error << '\n';
            status = 2;
        } else if (ChangesScreen(command)) {
            out_ << Screen();
        }
    }
    return status;
}

int Frontend::RunInteractive() {
    out_ << Screen() << "type 'help' for the commands\n" << std::flush;
    std::string pending;
    while (!quit_ && !FrameLimitReached()) {
        pollfd input{STDIN_FILENO, POLLIN, 0};
        if (poll(&input, 1, 16) > 0) {
            char buffer[1024];
            const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
            if (n <= 0) break;
            pending.append(buffer, static_cast<std::size_t>(n));
            for (auto end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
                Execute(pending.substr(0, end));
                pending.erase(0, end + 1);
                out_ << std::flush;
                if (quit_) break;
            }
        }
        Step(1, 0.0);
    }
    return 0;
}

bool Frontend::FrameLimitReached() const { return options_.frames && framesRun_ >= *options_.frames; }

void Frontend::Step(long frames, double dt) {
    using Clock = std::chrono::steady_clock;
    for (long i = 0; i < frames && !FrameLimitReached(); ++i) {
        double frameTime = dt;
        if (dt <= 0) {
            const auto now = Clock::now();
            frameTime = std::min(kMaxFrameTime, std::chrono::duration<double>(now - lastFrame_).count());
            lastFrame_ = now;
        }
        if (paced_ && dt > 0) Pace(dt);
        runtime_->Step(frameTime);
        ++framesRun_;
    }
}

void Frontend::Pace(double dt) {
    const auto now = std::chrono::steady_clock::now();
    // A run that fell far behind (a slow frame) starts keeping time again from now.
    if (pace_ + std::chrono::duration<double>(kMaxFrameTime) < now) pace_ = now;
    pace_ += std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(dt));
    std::this_thread::sleep_until(pace_);
}

void Frontend::RunFor(double seconds) {
    if (scripted_) {
        // Frames due within the span, with the same tolerance the routines' waits use.
        Step(static_cast<long>(std::ceil(seconds / kScriptFrameTime - 1e-9)), kScriptFrameTime);
        return;
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!FrameLimitReached() && std::chrono::steady_clock::now() < end) {
        Step(1, 0.0);
        usleep(16000);
    }
}

std::string Frontend::Screen() {
    engine::Runtime::Scope scope(*runtime_);
    std::string text = "scene: " + runtime_->GetSceneManager().GetActiveScene().name;
    text += " | time scale: " + engine::NumberText::Default(runtime_->GetTime().timeScale());
    text += " | frame: " + std::to_string(runtime_->GetTime().frameCount());
    if (auto* client = runtime_->FindSingle<engine::net::Client>())
        text += " | realtime: " + RealtimeText(*client);
    else
        text += " | realtime: not started";
    text += "\n";
    for (const auto& line : engine::ui::UIScreen::Lines(engine::ui::UIScreen::Snapshot())) text += "  " + line + "\n";
    text += WorldLine();
    return text;
}

std::string Frontend::WorldLine() {
    engine::render::Camera* camera = engine::render::Camera::main();
    if (!camera) return {};
    const auto view = camera->Render();
    constexpr std::size_t kShown = 12;
    std::string line = "  world (" + camera->gameObject().name + "):";
    if (view.renderers.empty()) line += " nothing in view";
    for (std::size_t i = 0; i < view.renderers.size() && i < kShown; ++i)
        line += (i ? ", " : " ") + view.renderers[i]->gameObject().name;
    if (view.renderers.size() > kShown) line += ", and " + std::to_string(view.renderers.size() - kShown) + " more";
    return line + "\n";
}

std::string Frontend::PrefsListing() {
    std::string text;
    for (const auto& entry : runtime_->GetStores().List()) {
        text += "  " + entry.store + " " + entry.key + " (" + entry.type + ") = ";
        text += entry.tampered ? std::string("<tampered: reads as its default>") : entry.value;
        text += "\n";
    }
    if (text.empty()) text = "  (no stored keys)\n";
    return text;
}

}

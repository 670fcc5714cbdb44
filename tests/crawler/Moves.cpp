#include "tests/crawler/Moves.h"

#include <engine/text/NumberText.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace crawler {

namespace {

using engine::ui::DrawnWidget;

// The map's own buttons: Menu, Stables, Horse shop, Quests, Events, My horse.
constexpr std::array<std::string_view, 6> kMapButtons = {"MenuButton",   "StablesButton", "ShopButton",
                                                         "QuestsButton", "EventsButton",  "CloseUpButton"};
// Words of a button that leads back out of what is open, or on through a step that asks for it.
// A dialog's answers count (its yes, its no, the claim of a gift): each is a way out of the
// dialog, and must end what opened it.
constexpr std::array<std::string_view, 18> kBackWords = {"close", "back",  "return", "ok",   "okay", "home",
                                                         "later", "cancel", "exit",  "done", "continue",
                                                         "skip",  "leave", "go",     "next", "no",   "yes", "claim"};
// What the walk types into an input field: a horse's or a player's name, a chat line.
constexpr std::string_view kTypedLine = "Starlight";

Move Tap(const ScreenReading& screen, const DrawnWidget& button) { return {{TapOf(screen, button)}, button.name}; }

Move BackKey() { return {{"key escape"}, {}}; }

// A touch in the middle of the screen, for a message that waits for one.
Move TouchAnywhere() { return {{"tapworld 640 360"}, {}}; }

Move Wait(double seconds) { return {{"wait " + engine::NumberText::Default(seconds)}, {}, false}; }

bool Contains(const std::vector<std::string>& list, std::string_view item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

}

std::string TapOf(const ScreenReading& screen, const DrawnWidget& button) {
    if (screen.NamedControls(button.name) == 1) return "tap " + button.name;
    return "tap #" + std::to_string(button.number);
}

std::string MoveText(const Move& move) { return move.button.empty() ? move.commands.front() : "tap " + move.button; }

std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    auto end = [&] {
        if (!word.empty()) words.push_back(word);
        word.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (!std::isalpha(c)) {
            end();
            continue;
        }
        // A capital starts a word, unless it continues a run of capitals ("OK" in "OKButton")
        // that the next capital-and-small pair ends.
        if (std::isupper(c) && !word.empty()) {
            const bool inCapitals = std::isupper(static_cast<unsigned char>(text[i - 1]));
            const bool nextSmall = i + 1 < text.size() && std::islower(static_cast<unsigned char>(text[i + 1]));
            if (!inCapitals || nextSmall) end();
        }
        word += static_cast<char>(std::tolower(c));
    }
    end();
    return words;
}

bool LeadsBack(const DrawnWidget& button) {
    for (const std::string_view source : {std::string_view(button.name), std::string_view(button.text)})
        for (const std::string& word : Words(source))
            if (std::find(kBackWords.begin(), kBackWords.end(), word) != kBackWords.end()) return true;
    return false;
}

std::vector<Move> SecondTaps(const ScreenReading& screen) {
    std::vector<Move> taps;
    for (std::size_t i = 0; i < screen.widgets.size(); ++i)
        if (screen.widgets[i].kind == DrawnWidget::Kind::Button && screen.Answers(i) && !screen.AlwaysLive(i))
            taps.push_back(Tap(screen, screen.widgets[i]));
    return taps;
}

bool IsMapButton(std::string_view name) { return std::find(kMapButtons.begin(), kMapButtons.end(), name) != kMapButtons.end(); }

bool IsHome(const ScreenReading& screen) {
    if (screen.scene != "MainScene" || !screen.windows.empty()) return false;
    return std::all_of(kMapButtons.begin(), kMapButtons.end(),
                       [&](std::string_view name) { return screen.EnabledButton(name) != nullptr; });
}

std::vector<Move> WalkMoves(const ScreenReading& screen, const MoveTimes& times) {
    std::vector<Move> moves;
    std::vector<const DrawnWidget*> zones;
    for (const DrawnWidget& widget : screen.widgets)
        if (widget.kind == DrawnWidget::Kind::DropZone) zones.push_back(&widget);
    for (const DrawnWidget& widget : screen.widgets) {
        switch (widget.kind) {
        case DrawnWidget::Kind::Button:
            if (widget.enabled) moves.push_back(Tap(screen, widget));
            break;
        case DrawnWidget::Kind::Input:
            moves.push_back({{"tap " + widget.name, "type " + std::string(kTypedLine), "key return"}, {}});
            break;
        case DrawnWidget::Kind::DragItem:
            if (widget.enabled)
                for (const DrawnWidget* zone : zones)
                    moves.push_back({{"drag " + widget.name + " " + zone->name}, {}});
            break;
        case DrawnWidget::Kind::Label:
        case DrawnWidget::Kind::DropZone: break;
        }
    }
    if (screen.waitsForTouch) moves.push_back(TouchAnywhere());
    moves.push_back(BackKey());
    moves.push_back(Wait(times.wait));
    return moves;
}

std::vector<Move> HomeMoves(const ScreenReading& screen, const MoveTimes& times) {
    std::vector<Move> moves;
    for (const DrawnWidget& widget : screen.widgets)
        if (widget.kind == DrawnWidget::Kind::Button && widget.enabled && LeadsBack(widget))
            moves.push_back(Tap(screen, widget));
    for (const DrawnWidget& widget : screen.widgets)
        if (widget.kind == DrawnWidget::Kind::Button && widget.enabled && !LeadsBack(widget) &&
            Contains(screen.arrowTargets, widget.name))
            moves.push_back(Tap(screen, widget));
    if (screen.waitsForTouch) moves.push_back(TouchAnywhere());
    moves.push_back(BackKey());
    moves.push_back(Wait(times.homeWait));
    return moves;
}

}

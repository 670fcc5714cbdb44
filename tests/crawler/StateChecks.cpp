/*
 * Turns a reading of the screen and the log lines handed in with it into a list of problems, where
 * an empty list means that nothing was found. ScreenProblems joins the checks of texts, log,
 * scene, windows and arrows, each of which can also be called alone. StillCountdowns stands apart,
 * as it compares two readings with game time run between them. The window and arrow checks ask the
 * reading about a widget by its index, so an index belongs only to the reading it was taken from.
 */
#include "tests/crawler/StateChecks.h"

#include "tests/crawler/KnownFindings.h"
#include "tests/crawler/Moves.h"
#include "tests/support/RawTerms.h"

#include "core/labels/MissingTermReport.h"
#include "mainscene/stables/StablesModel.h"

#include <algorithm>
#include <array>
#include <map>
#include <regex>

namespace crawler {

namespace {

using engine::ui::DrawnWidget;

// The size must match the names: with fewer names than five the rest would be empty views, and a
// scene with an empty name would then count as one of the game's.
constexpr std::array<std::string_view, 5> kGameScenes = {"Init", "Trans", "Start", "MainScene", "RacingScene"};
// Two characters, a backslash and an n, so a real line break in a text does not match.
constexpr std::string_view kWrittenLineBreak = "\\n";

// An empty text is blank too, since the search then finds no character either.
bool Blank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

// The widget's line of the listing, without a button's number, which changes from screen to screen.
std::string LineOf(const DrawnWidget& widget) {
    std::string line = engine::ui::UIScreen::Lines({widget}).front();
    // Cuts through the first space, so "#4 rest" becomes "rest". If there is no space, npos + 1
    // wraps to 0 and the line stays whole.
    if (!line.empty() && line.front() == '#') line.erase(0, line.find(' ') + 1);
    return line;
}

}

std::vector<Problem> RawTexts(const ScreenReading& screen) {
    std::vector<Problem> problems;
    for (const std::string& line : test::KnownTerms::Game().RawOn(screen.text))
        problems.push_back({FindingKind::RawText, "a term shown as it is: " + line.substr(2)});
    const std::string placeholder = QuillmoorGames::Stallwend::MainScene::StablesModel::DEFAULT_HORSE_NAME;
    for (const DrawnWidget& widget : screen.widgets) {
        // Only buttons need a text; a blank label or input field is no problem, nor is a button
        // drawn with an icon.
        if (widget.kind == DrawnWidget::Kind::Button && Blank(widget.text) && !widget.icon)
            problems.push_back({FindingKind::RawText, "a button without a label: " + LineOf(widget)});
        if (widget.text.find(kWrittenLineBreak) != std::string::npos)
            problems.push_back({FindingKind::RawText, "a line break written out: " + LineOf(widget)});
        // The rename field shows the name it renames; anywhere else the placeholder stands in
        // for a name that should have been filled in.
        if (widget.kind != DrawnWidget::Kind::Input && widget.text.find(placeholder) != std::string::npos)
            problems.push_back({FindingKind::RawText, "a placeholder name: " + LineOf(widget)});
    }
    return problems;
}

std::vector<Problem> LogProblems(const std::vector<engine::LogLine>& lines) {
    const std::string_view missing = QuillmoorGames::Stallwend::MissingTermReport::LOG_LINE;
    std::vector<Problem> problems;
    for (const engine::LogLine& line : lines) {
        // Relies on the log levels being ordered by severity, with Error not below Warning.
        if (line.level < engine::LogLevel::Warning) continue;
        // Asked before the list of expected lines, so a missing term is reported even if that list
        // would let its line pass.
        if (line.text.find(missing) != std::string::npos) {
            problems.push_back({FindingKind::RawText, "the localisation has no text: " + line.text});
            continue;
        }
        if (ExpectedLogLine(line.text)) continue;
        const std::string level = line.level == engine::LogLevel::Error ? "error: " : "warning: ";
        problems.push_back({FindingKind::LogLine, level + line.text});
    }
    return problems;
}

bool IsGameScene(const std::string& scene) {
    return std::find(kGameScenes.begin(), kGameScenes.end(), scene) != kGameScenes.end();
}

namespace {

// Joins the names in their given order, so "A" and "B" give "A, B"; no names give an empty text.
std::string Listed(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

// A label that shows a time left to the second, so that it moves within seconds while it runs:
// seconds ("48s", "1m 48s"), a clock ("0:05", "1:02:03"), or a timer's bare number ("Next race
// in 10"; a timer in days, hours or minutes alone, "0d 7h 59m left", may stand for a minute).
bool IsCountdown(const DrawnWidget& label) {
    // The number must stand free on both sides: "1m 48s" matches at its 48, while "10 stars" does
    // not, because a letter follows the s.
    static const std::regex seconds(R"((^|[^0-9A-Za-z])[0-9]+ ?s($|[^A-Za-z]))");
    // The search takes any part of the text, so "1:02:03" already matches at "1:02"; a score such
    // as "3:2" lacks the second digit.
    static const std::regex clock(R"([0-9]+:[0-5][0-9])");
    // Digits are excluded after the number as well as letters; otherwise the 5 of "59m" would
    // match on its own.
    static const std::regex bareNumber(R"([0-9]+($|[^0-9A-Za-z]))");
    if (std::regex_search(label.text, seconds) || std::regex_search(label.text, clock)) return true;
    // A bare number says nothing about time, so here the label's name decides: "10" counts only if
    // one of the name's words is timer or countdown.
    const auto words = Words(label.name);
    const bool timer = std::any_of(words.begin(), words.end(),
                                   [](const std::string& word) { return word == "timer" || word == "countdown"; });
    return timer && std::regex_search(label.text, bareNumber);
}

}

std::vector<Problem> WindowProblems(const ScreenReading& screen) {
    std::vector<Problem> problems;
    // Keyed by window, so several controls of one window make one entry, and the sorted keys give
    // the detail the same order on each run.
    std::map<std::string, std::vector<std::string>> answering;
    std::vector<std::string> view;
    for (std::size_t i = 0; i < screen.widgets.size(); ++i) {
        // Controls that are live at all times are left out, or they would count as the view
        // answering under every window.
        if (!screen.Answers(i) || screen.AlwaysLive(i)) continue;
        const std::string& window = screen.WindowOf(i);
        (window.empty() ? view : answering[window]).push_back(screen.widgets[i].name);
    }
    if (!screen.windows.empty() && !view.empty())
        problems.push_back({FindingKind::WindowOverView, "the window " + Listed(screen.windows) +
                                                            " stands over the view, whose controls answer beside it: " +
                                                            Listed(view)});
    // Counts the windows with an answering control, not the open ones: two open windows of which
    // one answers give a single entry and no problem.
    if (answering.size() > 1) {
        std::string detail = "windows answer at once:";
        for (const auto& [window, controls] : answering) detail += "\n" + window + ": " + Listed(controls);
        problems.push_back({FindingKind::TwoWindows, detail});
    }
    return problems;
}

// A target that is a control must answer; one that is no control (a bar the step explains) need
// only be drawn. Either way no window may stand over it.
std::vector<Problem> ArrowProblems(const ScreenReading& screen) {
    std::vector<Problem> problems;
    for (std::size_t a = 0; a < screen.arrowTargets.size(); ++a) {
        const std::string& target = screen.arrowTargets[a];
        // The widgets of the target: those the reading found under it, else those of its name.
        std::vector<std::size_t> shown;
        // An entry found by the reading is taken even when it is empty; the search by name serves
        // only targets beyond the end of that list.
        if (a < screen.arrowTargetWidgets.size()) {
            shown = screen.arrowTargetWidgets[a];
        } else {
            for (std::size_t i = 0; i < screen.widgets.size(); ++i)
                if (screen.widgets[i].name == target) shown.push_back(i);
        }
        // Gathered over all widgets of the target, so one good widget is enough for each flag.
        // With no window open, nothing can cover the target and uncovered starts out true.
        bool control = false, answers = false, drawn = false, uncovered = screen.windows.empty();
        for (const std::size_t i : shown) {
            const DrawnWidget& widget = screen.widgets[i];
            const bool isControl = widget.kind != DrawnWidget::Kind::Label;
            control = control || isControl;
            // A control that does not answer is skipped before the window test, so it cannot make
            // the target count as uncovered. Labels go on, as being drawn is enough for them.
            if (isControl ? !screen.Answers(i) : false) continue;
            (isControl ? answers : drawn) = true;
            uncovered = uncovered || !screen.WindowOf(i).empty();
        }
        // One control among the widgets makes the target a control: a drawn label beside a silent
        // button still gives a problem. A target with no widgets leaves drawn false and is
        // reported here too.
        if (control ? !answers : !drawn)
            problems.push_back({FindingKind::CoveredArrow, "the arrow points at " + target + ", which does not answer"});
        else if (!uncovered)
            problems.push_back({FindingKind::CoveredArrow, "the arrow points at " + target + ", under the window " +
                                                               Listed(screen.windows)});
    }
    return problems;
}

std::vector<Problem> ScreenProblems(const ScreenReading& screen, const std::vector<engine::LogLine>& lines) {
    std::vector<Problem> problems = RawTexts(screen);
    // The loop keeps the returned list alive until it ends, so its problems can be moved out
    // instead of copied.
    for (Problem& problem : LogProblems(lines)) problems.push_back(std::move(problem));
    if (!IsGameScene(screen.scene))
        problems.push_back({FindingKind::NotAGame, "the scene \"" + screen.scene + "\" is none of the game's"});
    for (Problem& problem : WindowProblems(screen)) problems.push_back(std::move(problem));
    for (Problem& problem : ArrowProblems(screen)) problems.push_back(std::move(problem));
    return problems;
}

std::vector<Countdown> Countdowns(const ScreenReading& screen) {
    std::vector<Countdown> countdowns;
    for (const DrawnWidget& widget : screen.widgets)
        if (widget.kind == DrawnWidget::Kind::Label && IsCountdown(widget)) countdowns.push_back({widget.name, widget.text});
    return countdowns;
}

std::vector<Problem> StillCountdowns(const ScreenReading& before, const ScreenReading& after, double seconds) {
    std::vector<Problem> problems;
    // A countdown may rightly stand still while time is stopped, and another scene's labels are
    // not comparable, so either case ends the check without a problem.
    if (before.scene != after.scene || before.timeScale <= 0 || after.timeScale <= 0) return problems;
    const auto later = Countdowns(after);
    for (const Countdown& countdown : Countdowns(before)) {
        // Name and text must both match: "0:05" that became "0:02" has moved, and a label that is
        // gone is no problem.
        const bool still = std::any_of(later.begin(), later.end(), [&](const Countdown& c) {
            return c.name == countdown.name && c.text == countdown.text;
        });
        // The seconds only word the message, with the fraction cut off: 2.5 reads as 2.
        if (still)
            problems.push_back({FindingKind::StillCountdown, "the countdown " + countdown.name + " stands at \"" +
                                                                 countdown.text + "\" for " +
                                                                 std::to_string(static_cast<int>(seconds)) +
                                                                 " s while the game runs"});
    }
    return problems;
}

}

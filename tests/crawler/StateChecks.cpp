#include "tests/crawler/StateChecks.h"

#include "tests/crawler/KnownFindings.h"
#include "tests/support/RawTerms.h"

#include "core/labels/MissingTermReport.h"
#include "mainscene/stables/StablesModel.h"

#include <algorithm>
#include <array>

namespace crawler {

namespace {

using engine::ui::DrawnWidget;

constexpr std::array<std::string_view, 5> kGameScenes = {"Init", "Trans", "Start", "MainScene", "RacingScene"};
constexpr std::string_view kWrittenLineBreak = "\\n";

bool Blank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

// The widget's line of the listing, without a button's number, which changes from screen to screen.
std::string LineOf(const DrawnWidget& widget) {
    std::string line = engine::ui::UIScreen::Lines({widget}).front();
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
        if (line.level < engine::LogLevel::Warning) continue;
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

}

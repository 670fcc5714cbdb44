/*
 * Writes a date as storage text and reads it back. Reading trims the text, walks it once from left
 * to right with Reader, and only then checks that the fields form a real date, because the
 * DateTime constructor throws on bad fields. Text that fails either step is logged and gives
 * nullopt.
 */
#include "engine/text/DateText.h"

#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

namespace {

// Reads the storage form field by field; each Read* fails once the text does not match.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    // Takes digits greedily up to maxDigits and leaves a further digit for the next Char to
    // reject: with a maximum of 2, "123/" reads 12 and then fails at '3'. Digits stay consumed on
    // failure, so a failed Reader cannot be retried.
    bool Number(int minDigits, int maxDigits, int& value) {
        int digits = 0;
        value = 0;
        while (digits < maxDigits && pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
            value = value * 10 + (text_[pos_++] - '0');
            ++digits;
        }
        return digits >= minDigits;
    }
    bool Char(char expected) {
        if (pos_ >= text_.size() || text_[pos_] != expected) return false;
        ++pos_;
        return true;
    }
    // AM or PM in either case; pm tells which.
    bool Designator(bool& pm) {
        // The length test comes first so that both characters exist before they are read.
        if (text_.size() - pos_ < 2 || (text_[pos_ + 1] != 'M' && text_[pos_ + 1] != 'm')) return false;
        const char first = text_[pos_];
        if (first != 'A' && first != 'a' && first != 'P' && first != 'p') return false;
        pm = first == 'P' || first == 'p';
        pos_ += 2;
        return true;
    }
    bool AtEnd() const { return pos_ == text_.size(); }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view space = " \t\r\n\f\v";
    const std::size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// The text as it can safely go into a log line: control bytes shown as '?', long text cut.
std::string Quoted(std::string_view text) {
    constexpr std::size_t shown = 64;
    std::string quoted = "\"";
    for (char c : text.substr(0, shown)) quoted += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    return quoted + (text.size() > shown ? "...\"" : "\"");
}

std::optional<DateTime> Absent(std::string_view text, const char* why) {
    Log::Warning("text: stored date " + Quoted(text) + " " + why + "; it reads as no date");
    return std::nullopt;
}

}

std::string DateText::ToStorage(DateTime date) {
    // Hours 0 and 12 are both written as 12, and 15 becomes 3 with PM.
    const int hour = date.Hour();
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d/%04d %d:%02d:%02d %s", date.Month(), date.Day(), date.Year(),
                  hour % 12 == 0 ? 12 : hour % 12, date.Minute(), date.Second(), hour < 12 ? "AM" : "PM");
    return text;
}

std::optional<DateTime> DateText::FromStorage(std::string_view text) {
    // White space alone passes this test and is reported as a mismatch below.
    if (text.empty()) return std::nullopt;
    Reader reader(Trimmed(text));
    // These start unset; the && chain stops at the first mismatch, so they are read only once all
    // of them are filled.
    int month, day, year, hour, minute, second;
    bool pm = false;
    const bool matches = reader.Number(1, 2, month) && reader.Char('/') && reader.Number(1, 2, day) &&
                         reader.Char('/') && reader.Number(4, 4, year) && reader.Char(' ') &&
                         reader.Number(1, 2, hour) && reader.Char(':') && reader.Number(2, 2, minute) &&
                         reader.Char(':') && reader.Number(2, 2, second) && reader.Char(' ') &&
                         reader.Designator(pm) && reader.AtEnd();
    if (!matches) return Absent(text, "is not in the storage form M/d/yyyy h:mm:ss tt");
    // Year and month are tested before DaysInMonth is called, since it throws when either is out
    // of range.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DateTime::DaysInMonth(year, month) || hour < 1 ||
        hour > 12 || minute > 59 || second > 59)
        return Absent(text, "names no real date and time");
    // The remainder turns 12 into 0 before PM adds 12: 12 AM gives 0, 12 PM gives 12 and 2 PM
    // gives 14.
    return DateTime(year, month, day, hour % 12 + (pm ? 12 : 0), minute, second);
}

}

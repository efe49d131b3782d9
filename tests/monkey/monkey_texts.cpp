/*
 * Judges the text that a random-input run reads off a program's screen. One check looks for
 * wording that names the program's insides, by a phrase list and a name pattern. The other two
 * compare with the translation tables, whose rows are stripped of accelerator marks and gathered
 * into one list per program, built on first use and then shared. Box text is split into trimmed
 * lines and matched against the English texts, while captions are compared whole and vote for the
 * session's language.
 */
#include "monkey/monkey_texts.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <regex>

#include "programs/common/system_texts.h"
#include "programs/controltour/builder/page_texts.h"
#include "programs/controltour/builder/shell_texts.h"
#include "programs/gridtour/builder/user_strings.h"

namespace {

using TTranslations = std::array<std::string, MonkeyLanguageCount>;

// Texts of a user's box never hold these: they are the engine's or the
// library's own words for a fault, meant for a developer.
constexpr const char* InternalPhrases[] = {
    "List index",    "is not a valid",   "Field '",
    "Key violation", "Dataset not in",   "Record was changed",
    "Table:",        "Access violation", "constraint failed",
    "no such table", "no such column",   "SQLITE",
    "sqlite",        "syntax error",     "database is locked",
    "out of bounds", "Invalid argument", "nullptr",
    "std::",         "Exception",
};

// A class name (TQzDbGrid, TField), a component's name by the programs'
// prefixes (TaUsers, FrDemoMain, dbGrid) or an engine's error class.
const std::regex& InternalNames() {
    // Compiled once, on the first call. The letter after T and a capital must be small, so TField
    // matches while an all-capitals word such as TOTAL does not.
    static const std::regex names(
        "\\b(T[A-Z][a-z][A-Za-z0-9]*|E[A-Z][a-z]+Error|(Ta|Qu|Fr|DS|Bt|SB|Ed|mi|db)[A-Z][A-Za-z0-9]*)\\b");
    return names;
}

std::string WithoutAccelerator(const char* text) {
    std::string plain;
    for (const char* c = text; *c; ++c)
        if (*c != '&') plain += *c;
    return plain;
}

template <class TRow>
void AddRows(std::vector<TTranslations>& all, const std::vector<TRow>& rows) {
    for (const TRow& row : rows) {
        TTranslations texts;
        // A null cell becomes an empty string, since a null pointer must not reach
        // WithoutAccelerator, which reads it at once.
        for (int i = 0; i < MonkeyLanguageCount; ++i) texts[i] = row.Texts[i] ? WithoutAccelerator(row.Texts[i]) : "";
        all.push_back(texts);
    }
}

const std::vector<TTranslations>& TranslationsOf(TMonkeyProgram program) {
    // The lists are static, so the returned reference stays valid and the tables are copied once,
    // not on each call.
    static const std::vector<TTranslations> gridTour = [] {
        std::vector<TTranslations> all;
        AddRows(all, SystemTexts());
        AddRows(all, GridTourUserStrings());
        return all;
    }();
    static const std::vector<TTranslations> controlTour = [] {
        std::vector<TTranslations> all;
        AddRows(all, SystemTexts());
        for (const auto* table : {&ShellTexts(), &ComponentPageTexts(), &ContainerPageTexts(), &EditPageTexts(),
                                  &PageHelpTexts(), &PageMessages()})
            AddRows(all, *table);
        return all;
    }();
    static const std::vector<TTranslations> samples = [] {
        std::vector<TTranslations> all;
        AddRows(all, SystemTexts());
        return all;
    }();
    switch (program) {
        case TMonkeyProgram::GridTour: return gridTour;
        case TMonkeyProgram::ControlTour: return controlTour;
        // ControlSheet and MdiSample share this list, which holds the system texts alone.
        default: return samples;
    }
}

// A box adds its own stops and line breaks around a package's text.
std::string Trimmed(const std::string& text) {
    // The cast to unsigned char matters: isspace is undefined for the negative values that
    // accented bytes may have.
    size_t first = 0, last = text.size();
    while (first < last && std::isspace(static_cast<unsigned char>(text[first]))) ++first;
    // Stops and colons go at the end only, mixed with spaces in any order: " Save as: " gives
    // "Save as". A text of blanks alone gives an empty string.
    while (last > first &&
           (std::isspace(static_cast<unsigned char>(text[last - 1])) || text[last - 1] == '.' || text[last - 1] == ':'))
        --last;
    return text.substr(first, last - first);
}

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    // With <= an empty text still gives one empty line, and so does whatever follows a final line
    // break.
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(Trimmed(text.substr(start, end - start)));
        start = end + 1;
    }
    return lines;
}

// Whether `line` is the package text `pattern`, its %s and %d standing for
// anything.
bool Matches(const std::string& line, const std::string& pattern) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        // Splits at each % and skips the letter after it: "%s of %d" gives "", " of " and "". A %
        // that ends the pattern stays as plain text.
        const size_t mark = pattern.find('%', start);
        if (mark == std::string::npos || mark + 1 >= pattern.size()) {
            parts.push_back(pattern.substr(start));
            break;
        }
        parts.push_back(pattern.substr(start, mark - start));
        start = mark + 2;
    }
    if (parts.size() == 1) return line == parts[0];
    if (line.compare(0, parts.front().size(), parts.front()) != 0) return false;
    size_t at = parts.front().size();
    // Taking the leftmost find of each middle part leaves the most room for the parts after it.
    for (size_t i = 1; i + 1 < parts.size(); ++i) {
        at = line.find(parts[i], at);
        if (at == std::string::npos) return false;
        at += parts[i].size();
    }
    const std::string& last = parts.back();
    // The length check keeps the last part from overlapping what is already matched: "ab%sba" does
    // not match "aba", as 3 is less than 2 + 2.
    return line.size() >= at + last.size() && line.compare(line.size() - last.size(), last.size(), last) == 0;
}

// Short texts ("OK", "Name") are shared by too many languages to tell.
constexpr size_t LeastTellingLength = 8;

}  // namespace

std::string InternalTextIn(const std::string& text) {
    for (const char* phrase : InternalPhrases)
        if (text.find(phrase) != std::string::npos) return phrase;
    std::smatch found;
    if (std::regex_search(text, found, InternalNames())) return found.str();
    return "";
}

std::string EnglishTextIn(const std::string& text, TMonkeyProgram program, int language) {
    // Index 0 is English itself, where English text is no fault.
    if (language <= 0 || language >= MonkeyLanguageCount) return "";
    const std::vector<std::string> lines = LinesOf(text);
    for (const TTranslations& row : TranslationsOf(program)) {
        const std::string english = Trimmed(row[0]);
        // A translation equal to the English text proves nothing, so its row is skipped.
        if (english.size() < LeastTellingLength || Trimmed(row[language]) == english) continue;
        for (const std::string& line : lines)
            if (Matches(line, english)) return english;
    }
    return "";
}

int SessionLanguage(const std::vector<std::string>& captions, TMonkeyProgram program) {
    std::array<int, MonkeyLanguageCount> votes{};
    for (const std::string& caption : captions) {
        const std::string shown = Trimmed(WithoutAccelerator(caption.c_str()));
        if (shown.size() < 3) continue;
        for (const TTranslations& row : TranslationsOf(program)) {
            // A caption that is also the row's English text says nothing about the language.
            if (Trimmed(row[0]) == shown) continue;
            for (int i = 1; i < MonkeyLanguageCount; ++i)
                if (Trimmed(row[i]) == shown) {
                    ++votes[i];
                    // One row gives a caption one vote, for the first language that fits, but
                    // several rows may each give one.
                    break;
                }
        }
    }
    // The first maximum wins, so a tie goes to the lower index: votes of 0, 2, 5, 0, 1 give 2,
    // French.
    const auto most = std::max_element(votes.begin(), votes.end());
    return *most > 0 ? int(most - votes.begin()) : 0;
}

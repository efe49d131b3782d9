#pragma once
// The language report of the programs: a form is read in English first and
// then, reached the same way, in each other language; a text it shows the
// same in both is a text left in English, unless it is a name, a number or
// a word the language writes alike (the allowed texts below). Every such
// text is printed on a line of its own, once, and the test fails while any
// is left.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iostream>
#include <iterator>
#include <map>
#include <set>

#include "programs/language/shown_texts.h"

// A text that reads the same in English and in another language: a name, a
// word the language writes alike, data; or, in a list of its own, a text
// known to be left in English until its fix lands. A text ending in "*"
// stands for every text that begins with the rest.
struct TAllowedText {
    const char* Text;
    // The language that writes it alike; nullptr for every language.
    const char* Language;
    const char* Reason;
};

// A place whose texts are data or names (a list of stored records, of
// fonts): the beginning of the keys of CollectShownTexts.
struct TAllowedPlace {
    const char* KeyStart;
    const char* Reason;
};

class TLanguageReport {
public:
    // `left`: texts known to be left in English, counted apart.
    TLanguageReport(std::vector<TAllowedText> allowed, std::vector<TAllowedPlace> places,
                    std::vector<TAllowedText> left)
        : FAllowed(std::move(allowed)), FPlaces(std::move(places)), FLeft(std::move(left)) {}
    TLanguageReport(const TLanguageReport&) = delete;
    TLanguageReport& operator=(const TLanguageReport&) = delete;
    ~TLanguageReport() {
        for (const auto& [language, count] : FCounts)
            std::cout << "language: " << count << " texts left in English in " << language << "\n";
        if (!FLeftSeen.empty())
            std::cout << "language: " << FLeftSeen.size() << " texts known to be left in English in " << FLanguage
                      << "\n";
        EXPECT_EQ(FSeen.size(), 0u) << "texts are left in English (the lines \"language:\" above)";
        EXPECT_GT(FCompared, 0) << "no text was compared";
    }

    // Reads `form` in `language`; `where` names how it was reached and is
    // the same in every language. English is read first.
    void Read(TCustomForm& form, const String& where, const String& language) {
        std::map<String, String> texts = CollectShownTexts(form);
        if (language == "English") {
            FEnglish[where] = std::move(texts);
            return;
        }
        FLanguage = language;
        const auto english = FEnglish.find(where);
        ASSERT_NE(english, FEnglish.end()) << where << " was not read in English first";
        for (const auto& [key, text] : texts) {
            const auto same = english->second.find(key);
            if (same == english->second.end()) continue;
            ++FCompared;
            if (same->second != text || !NeedsTranslation(text) || IsAllowed(FAllowed, text, language) ||
                IsAllowedPlace(key))
                continue;
            if (IsAllowed(FLeft, text, language)) {
                FLeftSeen.insert(text);
                continue;
            }
            const String line = language + " " + key + ": \"" + OneLine(text) + "\"";
            if (!FSeen.insert(line).second) continue;
            ++FCounts[language];
            std::cout << "language: " << line << "  [" << where << "]\n";
        }
    }

    int Left(const String& language) const {
        const auto count = FCounts.find(language);
        return count == FCounts.end() ? 0 : count->second;
    }

private:
    // A text with a word in it: two letters or more, not a number, a letter
    // of an index or a sign, and not a name written as code writes it
    // ("TQzGrid", "PkgSetup", "besNone", "Common_Name", "QzEdit1": a small
    // letter before a capital, an underscore or a digit).
    static bool NeedsTranslation(const String& text) {
        String word;
        for (size_t i = 0; i <= text.size(); ++i) {
            const char c = i < text.size() ? text[i] : ' ';
            if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || (c & 0x80)) {
                word += c;
                continue;
            }
            if (IsWord(word)) return true;
            word.clear();
        }
        return false;
    }
    static bool IsWord(const String& word) {
        if (word.size() < 2) return false;
        if (std::any_of(word.begin(), word.end(),
                        [](char c) { return c == '_' || std::isdigit(static_cast<unsigned char>(c)); }))
            return false;
        for (size_t i = 1; i < word.size(); ++i)
            if (std::islower(static_cast<unsigned char>(word[i - 1])) &&
                std::isupper(static_cast<unsigned char>(word[i])))
                return false;
        return true;
    }

    static bool IsAllowed(const std::vector<TAllowedText>& list, const String& text, const String& language) {
        String plain;
        std::copy_if(text.begin(), text.end(), std::back_inserter(plain), [](char c) { return c != '&'; });
        return std::any_of(list.begin(), list.end(), [&](const TAllowedText& allowed) {
            const String pattern = allowed.Text;
            const bool matches = !pattern.empty() && pattern.back() == '*'
                                     ? plain.rfind(pattern.substr(0, pattern.size() - 1), 0) == 0
                                     : plain == pattern || text == pattern;
            return matches && (!allowed.Language || language == allowed.Language);
        });
    }

    bool IsAllowedPlace(const String& key) const {
        return std::any_of(FPlaces.begin(), FPlaces.end(),
                           [&](const TAllowedPlace& place) { return key.rfind(place.KeyStart, 0) == 0; });
    }

    static String OneLine(const String& text) {
        String line;
        for (char c : text) {
            if (c == '\n') line += "\\n";
            else if (c != '\r') line += c;
        }
        return line;
    }

    std::vector<TAllowedText> FAllowed;
    std::vector<TAllowedPlace> FPlaces;
    std::vector<TAllowedText> FLeft;
    std::set<String> FLeftSeen;
    String FLanguage;
    std::map<String, std::map<String, String>> FEnglish;
    std::set<String> FSeen;
    std::map<String, int> FCounts;
    int FCompared = 0;
};

// The library's own texts that both sample programs write into their
// language packages come from one table: each row translates a standard
// text into every language, and each language's package gets it under the
// row's number.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "lib/foundation/packages/standard_strings.h"
#include "lib/foundation/packages/strings_package.h"
#include "lib/foundation/runtime/system_strings.h"
#include "programs/common/system_texts.h"

namespace {

// The row's kind picks the table to search. The label search runs through the whole list, so the
// last label with the number would win, and a label number that is not listed gives an empty text.
String StandardSystemText(const TSystemText& row) {
    String text;
    if (row.IsMessage) FindStandardSystemMessage(row.Id, text);
    else
        for (const TQzStandardLabel& label : StandardSystemLabels())
            if (label.Id == row.Id) text = label.Caption;
    return text;
}

std::string RowName(const TSystemText& row) { return (row.IsMessage ? "message " : "label ") + std::to_string(row.Id); }

TEST(SharedSystemTexts, EveryRowTranslatesAStandardTextIntoEveryLanguage) {
    // The kind is part of the key: a message and a label may share a number, but the same kind and
    // number twice makes the insert fail.
    std::set<std::pair<bool, Integer>> seen;
    for (const TSystemText& row : SystemTexts()) {
        SCOPED_TRACE(RowName(row));
        EXPECT_TRUE(seen.insert({row.IsMessage, row.Id}).second) << "given twice";
        // An assertion, not an expectation, because the comparison below would otherwise read
        // through a null pointer.
        ASSERT_NE(row.Texts[0], nullptr);
        EXPECT_EQ(StandardSystemText(row), row.Texts[0]) << "the English is the standard text of its number";
        // The English entry decides for the whole row: either each language has a hint or none
        // has.
        const bool hinted = row.Hints[0] != nullptr;
        EXPECT_FALSE(hinted && row.IsMessage) << "a message has no hint";
        // Language 0 is the English, compared above, so the translations start at 1.
        for (int language = 1; language < SystemTextLanguageCount; ++language) {
            ASSERT_NE(row.Texts[language], nullptr) << "left untranslated in language " << language;
            EXPECT_STRNE(row.Texts[language], "") << language;
            EXPECT_EQ(row.Hints[language] != nullptr, hinted) << "a hint in some languages only: " << language;
        }
    }
}

TEST(SharedSystemTexts, EachLanguageGetsEveryRowUnderItsNumber) {
    for (int language = 0; language < SystemTextLanguageCount; ++language) {
        SCOPED_TRACE(language);
        // A new package for each language, so that a text left by the previous language can't pass
        // for this one's.
        TQzPkgStrings strings(nullptr);
        // The standard texts go in first and the translation is written over them. The other way
        // round, the standard texts could replace the translated ones.
        LoadStandardSystemStrings(strings);
        TranslateSystemTexts(strings, language);
        for (const TSystemText& row : SystemTexts()) {
            // An entry that is not found becomes "(none)", so the comparison fails with the row's
            // name instead of calling through a null pointer.
            const String stored =
                row.IsMessage
                    ? (strings.Messages().FindById(row.Id) ? strings.Messages().FindById(row.Id)->Text() : "(none)")
                    : (strings.Labels().FindById(row.Id) ? strings.Labels().FindById(row.Id)->Caption() : "(none)");
            EXPECT_EQ(stored, row.Texts[language]) << RowName(row);
        }
    }
}

// A hint is the caption without its key mark unless the row says more.
TEST(SharedSystemTexts, HintsSayMoreOnlyWhereTheRowDoes) {
    struct TCase {
        int Language;
        Integer Id;
        const char* Caption;
        const char* Hint;
    };
    // Label 101 loses only its key mark in the hint, and 69 has no mark, so its two texts are
    // equal. Labels 82 and 13 have hints worded differently from their captions.
    const TCase cases[] = {
        {2, 101, "&Fermer", "Fermer"},
        {3, 82, "Erster Datensatz", "Zum ersten Datensatz"},
        {1, 13, "&Act.Cambios", "Actualizar los cambios"},
        {4, 69, "Oggi", "Oggi"},
    };
    for (const TCase& c : cases) {
        TQzPkgStrings strings(nullptr);
        LoadStandardSystemStrings(strings);
        TranslateSystemTexts(strings, c.Language);
        const TQzPkgStringsLabel* label = strings.Labels().FindById(c.Id);
        ASSERT_NE(label, nullptr) << c.Id;
        EXPECT_EQ(label->Caption(), c.Caption) << c.Id;
        EXPECT_EQ(label->Hint(), c.Hint) << c.Id;
    }
}

}  // namespace

/*
 * Checks the built-in system strings: their numbers and wording, the errors built from them, and
 * the same strings loaded into a package or read from the English package file. The first tests
 * read the tables directly, and later ones go through RaiseErrorId and GetPkgLabelCaption, whose
 * answers depend on the active language source. That source is shared by the whole process, so the
 * test that sets it also clears it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/standard_strings.h"
#include "lib/foundation/packages/strings_stream_bytes.h"
#include "lib/foundation/runtime/errors.h"
#include "lib/foundation/runtime/message_boxes.h"
#include "lib/foundation/runtime/system_strings.h"
#include "platform/rtl/exceptions.h"

namespace {

// Runs the action and gives back the message of the Exception it raises. An action that raises
// nothing yields a marker text, so the comparison fails readably; exceptions of other types pass
// through.
String RaisedMessage(const std::function<void()>& action) {
    try {
        action();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "(nothing raised)";
}

TEST(StandardSystemStrings, NumbersTheLibraryReliesOn) {
    const auto labels = StandardSystemLabels();
    ASSERT_EQ(labels.size(), 286u);
    // Label numbers run from 0 to 285 without a gap and equal their positions, which lets the
    // table be indexed by number.
    for (size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(labels[i].Id, static_cast<Integer>(i));
    // Messages 0 to 107, of which 87 has no text.
    const auto messages = StandardSystemMessages();
    // With 87 left out, number 107 sits at position 106. Messages therefore have to be looked up
    // by number, not by position.
    ASSERT_EQ(messages.size(), 107u);
    EXPECT_EQ(messages.front().Id, 0);
    EXPECT_EQ(messages.back().Id, 107);
    String text;
    EXPECT_FALSE(FindStandardSystemMessage(87, text));
    EXPECT_FALSE(FindStandardSystemMessage(108, text));
    ASSERT_EQ(StandardSystemTexts().size(), 2u);
    EXPECT_TRUE(FindStandardSystemText(1, text));
    EXPECT_NE(text.find("\"#\""), String::npos);
    EXPECT_NE(text.find("\r\n"), String::npos);
}

TEST(StandardSystemStrings, CaptionsAndHints) {
    struct TCase {
        Integer id;
        const char* caption;
        const char* hint;
    };
    const TCase cases[] = {
        {3, "Ok", "Accept"},     // a hint of its own
        {9, "A&bort", "Abort"},  // the caption without its mark
        {14, "Can.Chan&ges", "Cancel Changes"},
        {60, "\xC2\xB1", "Change sign"},  // "±"
        {126, "-", "-"},
        {219, "RGB", "RGB"},
    };
    for (const TCase& c : cases) {
        // Indexing by number works only while each label's Id equals its position.
        const TQzStandardLabel& label = StandardSystemLabels()[static_cast<size_t>(c.id)];
        EXPECT_STREQ(label.Caption, c.caption) << c.id;
        EXPECT_STREQ(label.Hint, c.hint) << c.id;
    }
}

TEST(StandardSystemStrings, Messages) {
    struct TCase {
        Integer id;
        const char* text;
    };
    // The texts are compared byte for byte, spaces and line breaks included. The bytes C2 B4 in
    // message 10 are the UTF-8 form of an acute accent.
    const TCase cases[] = {
        {10, "It doesn\xC2\xB4t find the window class '%s'."},
        {22, "Id number '%d' incorrect."},
        {37, "If you load  the data, you'll lose the made modifications"},
        {46, "File Id '%s' incorrect. (PkgStrings)"},
        {83,
         "The main form should not contain visual elements.\r\n"
         "The TQzImageForm object should be the first in be create."},
        {88, "' TQzImageForm' object must be in ' TForm'"},
        {94, "(No record)"},
    };
    for (const TCase& c : cases) {
        String text;
        ASSERT_TRUE(FindStandardSystemMessage(c.id, text)) << c.id;
        EXPECT_EQ(text, c.text) << c.id;
    }
}

TEST(StandardSystemStrings, ErrorsWithoutAnActiveApplicationUseThem) {
    // A package left active by another test would supply the texts instead, so the test stops here
    // if there is one.
    ASSERT_EQ(ActiveLanguagePackage(), nullptr);
    // The argument replaces %s, the source name goes in front in brackets, and a full stop is
    // added because message 46 ends without one.
    EXPECT_EQ(RaisedMessage([] { RaiseErrorIdFmt("Form1", "System", 46, {"a.pst"}); }),
              "(Form1) File Id 'a.pst' incorrect. (PkgStrings).");
    // The group name is matched whatever its case: "system" finds the same table as "System".
    EXPECT_EQ(RaisedMessage([] { RaiseErrorId("Form1", "system", 67); }), "(Form1) Package name incorrect.");
    EXPECT_EQ(RaisedMessage([] { RaiseErrorId("Form1", "System", 108); }), "(Form1) Message Unknown (System) (108).");
    EXPECT_EQ(RaisedMessage([] { RaiseErrorId("Form1", "System", 87); }), "(Form1) Message Unknown (System) (87).");
    // The built-in texts cover the system group only, so a user number is unknown here even though
    // system message 1 exists.
    EXPECT_EQ(RaisedMessage([] { RaiseErrorId("Form1", "User", 1); }), "(Form1) Message Unknown (User) (1).");
    // Captions read through the packages follow the active application only.
    EXPECT_EQ(GetPkgLabelCaption("System", 3), "");
}

TEST(StandardSystemStrings, LoadedIntoAPackage) {
    TQzPkgStrings package(nullptr);
    package.Labels().Add(500, "gone", "");
    // Loading replaces what the package held: label 500, added above, is gone and the counts match
    // the built-in tables exactly.
    LoadStandardSystemStrings(package);
    EXPECT_EQ(package.Labels().FindById(500), nullptr);
    EXPECT_EQ(package.Labels().GetCount(), 286);
    EXPECT_EQ(package.Messages().GetCount(), 107);
    EXPECT_EQ(package.Texts().GetCount(), 2);
    EXPECT_EQ(package.Labels().FindById(13)->Hint(), "Update Changes");
    EXPECT_EQ(package.Messages().FindById(93)->Text(), "Required value.");
    for (Integer i = 0; i < package.Labels().GetCount(); ++i) EXPECT_FALSE(package.Labels().Items(i)->Protected());
}

TEST(StandardSystemStrings, TheBuildWritesTheEnglishLanguagePackage) {
    // Opened in binary mode so that no line ending is converted; the bytes are compared with a
    // rewritten package at the end.
    std::ifstream file(QZ_ENGLISH_LANGUAGE, std::ios::binary);
    ASSERT_TRUE(file) << QZ_ENGLISH_LANGUAGE;
    const TBytes bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};

    TQzPkgLanguage english(nullptr);
    english.LoadFromFile(QZ_ENGLISH_LANGUAGE);
    EXPECT_EQ(english.Description(), "English");
    EXPECT_EQ(english.SystemStrings().Labels().GetCount(), 286);
    EXPECT_EQ(english.SystemStrings().Messages().GetCount(), 107);
    EXPECT_EQ(english.SystemStrings().Texts().GetCount(), 2);
    // Counts cannot be negative, so a sum of 0 means that each of the three user lists is empty.
    EXPECT_EQ(english.UserStrings().Labels().GetCount() + english.UserStrings().Messages().GetCount() +
                  english.UserStrings().Texts().GetCount(),
              0);
    EXPECT_EQ(english.SystemStrings().Labels().FindById(60)->Caption(), "\xC2\xB1");
    EXPECT_TRUE(english.Locale().UseSystem());

    // Every number resolves through the package, as the application would use it.
    SetActiveLanguageSource([&english] { return &english; });
    for (const TQzStandardLabel& label : StandardSystemLabels())
        EXPECT_EQ(GetPkgLabelCaption("System", label.Id), label.Caption) << label.Id;
    // Message 93 already ends with a full stop, so none is added, unlike message 46 in the test
    // without an application.
    EXPECT_EQ(RaisedMessage([] { RaiseErrorId("Grid1", "System", 93); }), "(Grid1) Required value.");
    EXPECT_EQ(RaisedMessage([] { RaiseErrorId("Grid1", "System", 95); }),
              "(Grid1) Rows with children cannot be deleted without key fields.");
    EXPECT_EQ(RaisedMessage([] { RaiseErrorId("Grid1", "System", 98); }),
              "(Grid1) The data is in use by another user. Try again later.");
    EXPECT_EQ(RaisedMessage([] { RaiseErrorId("Grid1", "System", 108); }), "(Grid1) Message Unknown (System) (108).");
    // 286 is one past the last label, and an unknown label gives an empty caption instead of an
    // error.
    EXPECT_EQ(GetPkgLabelCaption("System", 286), "");
    // The source refers to the local english package, so it must be cleared before that object
    // goes out of scope. It also restores the state that the test without an active application
    // requires.
    SetActiveLanguageSource(nullptr);

    // Written again, the package gives the file's bytes.
    TMemoryStream stream;
    english.WriteStream(stream);
    // Equality here means that loading lost nothing and that writing is repeatable, down to the
    // order of the entries.
    EXPECT_EQ(BytesOf(stream), bytes);
}

}  // namespace

/*
 * Checks packages of numbered labels, messages and texts: the bytes they are written as, the older
 * versions they still read, the rules for numbers and names, and the lookup by package name. The
 * fixture hangs one package on a plain component, Fill gives it known contents, and several tests
 * compare what Written returns before and after a step. Numbers follow two sets of rules, a strict
 * one for programs that add or renumber entries and a looser one for messages and texts read from
 * a file. System and User are looked up through a source function that outlasts a test, so whoever
 * sets it must reset it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/strings_package.h"
#include "package_test_base.h"
#include "platform/controls/core/form.h"
#include "platform/rtl/exceptions.h"
#include "platform/windows/headless_backend.h"
#include "strings_stream_bytes.h"

namespace {

// Owner and package get names because the expected error texts begin with them: "(Strings1)" for a
// refused number or name, "(Form1)" for a refused stream.
class StringsPackage : public PackageTestBase {
protected:
    StringsPackage() {
        FForm.SetName("Form1");
        FPackage->SetName("Strings1");
    }

    // Labels 3 and 5, message 22, text 0; label 5 protected.
    void Fill() {
        FPackage->SetDescription("Mine");
        FPackage->Labels().Add(3, "Ok", "Accept");
        FPackage->Labels().Add(5, "&Help", "Help")->SetProtected(true);
        FPackage->Messages().Add(22, "Id number '%d' incorrect.");
        FPackage->Texts().Add(0, "Undefined");
    }

    // Declared before FPackage, whose initializer takes its address. As the owner, it also frees
    // the package when the fixture is destroyed.
    TComponent FForm{nullptr};
    TQzPkgStrings* FPackage = new TQzPkgStrings(&FForm);
};

TEST_F(StringsPackage, WritesVersionFiveWithTheThreeCountsFirst) {
    Fill();
    // Sets the first of five settings and leaves the others at their defaults, which the end of
    // the expected bytes shows: 2147483647 for the second to fourth, 0 for the fifth.
    FPackage->SetEditorSetting(0, 300);
    // After the description come the three counts together, then the entries in the same order. A
    // label is number, caption, hint and protection; messages and texts have one string in place
    // of two.
    const TBytes expected = TStreamBytes()
                                .Header("QzPkgStrings", 5)
                                .Str("Mine")
                                .Int(2)
                                .Int(1)
                                .Int(1)  // labels, messages, texts
                                .Int(3)
                                .Str("Ok")
                                .Str("Accept")
                                .Bool(false)
                                .Int(5)
                                .Str("&Help")
                                .Str("Help")
                                .Bool(true)
                                .Int(22)
                                .Str("Id number '%d' incorrect.")
                                .Bool(false)
                                .Int(0)
                                .Str("Undefined")
                                .Bool(false)
                                .Int(300)
                                .Int(2147483647)
                                .Int(2147483647)
                                .Int(2147483647)  // editor settings
                                .Int(0)           // the fifth
                                .Get();
    EXPECT_EQ(Written(*FPackage), expected);
    // The first bytes spelled out: the header's length byte and the counts.
    EXPECT_EQ(expected[0], 1 + 9 + 1 + 12);
    // The counts start at 40: 34 bytes of header plus 6 for "Mine", which are a type byte, a
    // length byte and four letters. A small number takes two bytes, so the three counts fill 40 to
    // 45.
    EXPECT_EQ((TBytes{expected.begin() + 34 + 6, expected.begin() + 34 + 12}), (TBytes{0x02, 2, 0x02, 1, 0x02, 1}));
}

// A body of `version` with one label, two messages and one text.
TBytes BodyOfVersion(Word version) {
    TStreamBytes bytes;
    bytes.Header("qzpkgstrings", version).Str("Old").Int(1).Int(2).Int(1);  // tag in other letter case
    // Protection flags came with version 5. Below that the byte is left out altogether, not
    // written as false, so the next value follows the text directly.
    const auto flag = [&](bool value) {
        if (version >= 5) bytes.Bool(value);
    };
    bytes.Int(7).Str("Seven").Str("Hint 7");
    flag(true);
    bytes.Int(1).Str("First");
    flag(false);
    bytes.Int(2).Str(std::string("Caf\xE9"));  // Windows-1252
    flag(false);
    bytes.Int(9).Str("Nine");
    flag(true);
    // The first four editor settings exist from version 3 on and the fifth from version 4, so
    // versions 0 to 2 end with the last text.
    if (version >= 3) bytes.Int(10).Int(20).Int(30).Int(40);
    if (version >= 4) bytes.Int(50);
    return bytes.Get();
}

TEST_F(StringsPackage, ReadsEveryVersionAndWritesItBackAsFive) {
    for (Word version = 0; version <= 5; ++version) {
        // A new package for each version, so that settings read from one file cannot pass for
        // defaults in the next pass. It is destroyed before its owner FForm.
        TQzPkgStrings package(&FForm);
        Read(package, BodyOfVersion(version));
        EXPECT_EQ(package.Description(), "Old") << version;
        ASSERT_EQ(package.Labels().GetCount(), 1) << version;
        const TQzPkgStringsLabel* label = package.Labels().FindById(7);
        ASSERT_NE(label, nullptr) << version;
        EXPECT_EQ(label->Caption(), "Seven");
        EXPECT_EQ(label->Hint(), "Hint 7");
        EXPECT_EQ(label->Protected(), version >= 5) << version;
        ASSERT_EQ(package.Messages().GetCount(), 2);
        // The single byte E9 of the file has become the two bytes C3 A9: text is Windows-1252 in
        // the stream and UTF-8 in memory.
        EXPECT_EQ(package.Messages().FindById(2)->Text(), "Caf\xC3\xA9");
        EXPECT_EQ(package.Texts().FindById(9)->Protected(), version >= 5) << version;
        // What a version lacks shows up as the default. Version 2 gives 2147483647 here and 0 for
        // the fifth setting; version 3 gives 10 and still 0; version 4 gives 10 and 50.
        EXPECT_EQ(package.EditorSetting(0), version >= 3 ? 10 : 2147483647) << version;
        EXPECT_EQ(package.EditorSetting(3), version >= 3 ? 40 : 2147483647) << version;
        EXPECT_EQ(package.EditorSetting(4), version >= 4 ? 50 : 0) << version;

        // Written back: version 5 with whatever the old version lacked at its default.
        TQzPkgStrings copy(&FForm);
        Read(copy, Written(package));
        EXPECT_EQ(Written(copy), Written(package)) << version;
        const TBytes written = Written(package);
        // Byte 32 is the low byte of the version in the header, so this holds whichever version
        // was read.
        EXPECT_EQ(written[32], 5);
    }
}

// A file may repeat a number and both entries are kept, but the lookup differs: among labels the
// last one read wins, among messages the first.
TEST_F(StringsPackage, DuplicateNumbersInAFile) {
    const TBytes bytes = TStreamBytes()
                             .Header("QzPkgStrings", 5)
                             .Str("")
                             .Int(2)
                             .Int(2)
                             .Int(0)
                             .Int(3)
                             .Str("earlier")
                             .Str("")
                             .Bool(false)
                             .Int(3)
                             .Str("later")
                             .Str("")
                             .Bool(false)
                             .Int(1)
                             .Str("first")
                             .Bool(false)
                             .Int(1)
                             .Str("second")
                             .Bool(false)
                             .Int(0)
                             .Int(0)
                             .Int(0)
                             .Int(0)
                             .Int(0)
                             .Get();
    Read(*FPackage, bytes);
    EXPECT_EQ(FPackage->Labels().FindById(3)->Caption(), "later");
    EXPECT_EQ(FPackage->Messages().FindById(1)->Text(), "first");
    EXPECT_EQ(FPackage->Labels().GetCount(), 2);

    // The earlier label does not hold the slot: renumbering or freeing it
    // leaves the later one found.
    TQzPkgStringsLabel* earlier = FPackage->Labels().Items(0);
    earlier->SetId(8);
    EXPECT_EQ(FPackage->Labels().FindById(3)->Caption(), "later");
    EXPECT_EQ(FPackage->Labels().FindById(8), earlier);
    // The earlier label was renumbered to 8 above, so the file is read again to have two labels
    // numbered 3 before one of them is deleted.
    Read(*FPackage, bytes);
    FPackage->Labels().Delete(FPackage->Labels().Items(0));
    ASSERT_NE(FPackage->Labels().FindById(3), nullptr);
    EXPECT_EQ(FPackage->Labels().FindById(3)->Caption(), "later");
}

// Programs may use the numbers 0 to 9999, once per list: text 0 does not clash with a label or
// message. Below the range, above it and already taken have different messages.
TEST_F(StringsPackage, NumbersOfProgramsAreChecked) {
    Fill();
    EXPECT_EQ(RaisedText([&] { FPackage->Labels().Add(-1, "", ""); }), "(Strings1) Id number '-1' incorrect.");
    EXPECT_EQ(RaisedText([&] { FPackage->Messages().Add(10000, ""); }), "(Strings1) Id number '10000' too high.");
    EXPECT_EQ(RaisedText([&] { FPackage->Texts().Add(0, ""); }), "(Strings1) Id number '0' already exists.");
    // Items(0) is label 3 and 5 is taken by the second label, so renumbering goes through the same
    // check for duplicates as adding.
    EXPECT_EQ(RaisedText([&] { FPackage->Labels().Items(0)->SetId(5); }), "(Strings1) Id number '5' already exists.");
    // Nothing was added or renumbered.
    EXPECT_EQ(FPackage->Labels().GetCount(), 2);
    EXPECT_EQ(FPackage->Messages().GetCount(), 1);
    EXPECT_EQ(FPackage->Texts().GetCount(), 1);
    EXPECT_EQ(FPackage->Labels().Items(0)->Id(), 3);
    EXPECT_EQ(FPackage->Labels().FindById(5)->Caption(), "&Help");
}

TEST_F(StringsPackage, ChangesNotifyAndMarkModified) {
    // The package tells of its clearing once more when the fixture frees it,
    // after this body has returned: the handler keeps its counter alive itself.
    auto changes = std::make_shared<int>(0);
    TQzPkgStrings* package = FPackage;
    // The handler also copies the package pointer. The fixture's members are destroyed in reverse
    // order, so FPackage itself is gone by the time FForm frees the package and the last call
    // compares the sender.
    FPackage->OnChange = TNotifyEvent([changes, package](TObject* sender) {
        EXPECT_EQ(sender, package);
        ++*changes;
    });
    FPackage->Messages().Add(4, "four");
    EXPECT_EQ(*changes, 1);
    EXPECT_TRUE(FPackage->Modified());
    FPackage->Messages().Items(0)->SetId(6);
    EXPECT_EQ(*changes, 2);
    // The old number must stop finding the message as soon as it has become 6.
    EXPECT_EQ(FPackage->Messages().FindById(4), nullptr);
    FPackage->Clear();
    EXPECT_EQ(FPackage->Messages().GetCount(), 0);
    // Two changes were counted before Clear, so at least one more must come from it; how many it
    // sends is left open.
    EXPECT_GE(*changes, 3);
    // Inside the package's update nothing is told.
    const int before = *changes;
    FPackage->BeginUpdate();
    FPackage->Labels().Add(1, "a", "b");
    FPackage->EndUpdate();
    // Not even EndUpdate tells of the label added in between, so code that batches changes this
    // way has to notify its listeners itself.
    EXPECT_EQ(*changes, before);
}

TEST_F(StringsPackage, BadStreamsAreRefusedAndTheContentsStay) {
    Fill();
    // The written bytes serve as a full picture of the contents, settings and protection included.
    // A refused read must leave them the same to the byte.
    const TBytes before = Written(*FPackage);
    const TBytes good = BodyOfVersion(5);
    // A complete version 5 file with one label and nothing wrong except, perhaps, its number, so a
    // refusal can be put down to the number alone.
    const auto withLabelId = [](Integer id) {
        return TStreamBytes()
            .Header("QzPkgStrings", 5)
            .Str("")
            .Int(1)
            .Int(0)
            .Int(0)
            .Int(id)
            .Str("x")
            .Str("")
            .Bool(false)
            .Int(0)
            .Int(0)
            .Int(0)
            .Int(0)
            .Int(0)
            .Get();
    };
    const String badFile = "(Form1) File Id '' incorrect. (PkgStrings).";
    struct TCase {
        const char* name;
        TBytes bytes;
        String message;
    };
    // The bad files fail at different depths. The newer version has a header and no body, and its
    // own message shows that the version is judged before the body is read. Cutting three bytes
    // off the good file removes the fifth setting and the value byte of the fourth, leaving a type
    // byte with nothing behind it. The huge count of 2147483647 has no entries after it and must
    // be refused like any other short file.
    const TCase cases[] = {
        {"other tag", TStreamBytes().Header("QzPkgLanguage", 3).Get(), badFile},
        {"newer version", TStreamBytes().Header("QzPkgStrings", 6).Get(),
         "(Form1) File version '' incorrect. (PkgStrings)."},
        {"too short for a header", TBytes(20, 0), badFile},
        {"ends early", TBytes(good.begin(), good.end() - 3), badFile},
        {"label far above 9999", withLabelId(2000000000), badFile},
        {"label 10000", withLabelId(10000), badFile},
        {"negative label", withLabelId(-1), badFile},
        {"count beyond the stream",
         TStreamBytes().Header("QzPkgStrings", 5).Str("").Int(0x7FFFFFFF).Int(0).Int(0).Get(), badFile},
        {"negative count", TStreamBytes().Header("QzPkgStrings", 5).Str("").Int(-1).Int(0).Int(0).Get(), badFile},
        {"value of another kind", TStreamBytes().Header("QzPkgStrings", 5).Bool(true).Get(), badFile},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(RaisedText([&] { Read(*FPackage, c.bytes); }), c.message) << c.name;
        EXPECT_EQ(Written(*FPackage), before) << c.name;
        // Checked besides the bytes because labels are found by number, and that lookup must
        // survive the failed read as well.
        EXPECT_EQ(FPackage->Labels().FindById(3)->Caption(), "Ok") << c.name;
    }
}

// Messages and texts are only appended and found by search, so a file may
// number them as it likes; they load and save back unchanged.
TEST_F(StringsPackage, MessageAndTextNumbersOutsideTheProgramsRangeAreKept) {
    // 10000 and -7 would be refused by Add. The numbers also cover the three widths of an integer
    // in the stream: -7 takes one byte, 10000 two and 65536 four.
    const TBytes bytes = TStreamBytes()
                             .Header("QzPkgStrings", 5)
                             .Str("")
                             .Int(0)
                             .Int(3)
                             .Int(2)
                             .Int(10000)
                             .Str("ten thousand")
                             .Bool(false)
                             .Int(123456)
                             .Str("far")
                             .Bool(true)
                             .Int(-7)
                             .Str("negative")
                             .Bool(false)
                             .Int(65536)
                             .Str("long")
                             .Bool(false)
                             .Int(-1)
                             .Str("minus one")
                             .Bool(false)
                             .Int(0)
                             .Int(0)
                             .Int(0)
                             .Int(0)
                             .Int(0)
                             .Get();
    Read(*FPackage, bytes);
    ASSERT_EQ(FPackage->Messages().GetCount(), 3);
    EXPECT_EQ(FPackage->Messages().FindById(10000)->Text(), "ten thousand");
    EXPECT_EQ(FPackage->Messages().FindById(123456)->Text(), "far");
    EXPECT_EQ(FPackage->Messages().FindById(-7)->Text(), "negative");
    EXPECT_EQ(FPackage->Texts().FindById(65536)->Text(), "long");
    // The bytes can be equal just because TStreamBytes picks the shortest form of an integer, as
    // the package's writer has to do too.
    EXPECT_EQ(Written(*FPackage), bytes);
}

TEST_F(StringsPackage, NamesReservedForTheApplication) {
    // Comes before the form is made, so that the test needs no real windows.
    UseHeadlessBackend();
    TForm* form = CreateNewForm<TForm>(nullptr);
    TQzPkgStrings* onForm = new TQzPkgStrings(form);
    onForm->SetName("Strings2");
    EXPECT_EQ(RaisedText([&] { onForm->SetPkgName("system"); }), "(Strings2) Package name incorrect.");
    EXPECT_EQ(RaisedText([&] { onForm->SetPkgName("User"); }), "(Strings2) Package name incorrect.");
    // A refused name must leave the old one in place, here none.
    EXPECT_EQ(onForm->PkgName(), "");
    // The form owns onForm and frees it too, so onForm must not be used from here on.
    delete form;
    // Not on a form (on a data module, say): only "User" is refused.
    EXPECT_EQ(RaisedText([&] { FPackage->SetPkgName("USER"); }), "(Strings1) Package name incorrect.");
    FPackage->SetPkgName("System");
    EXPECT_EQ(FPackage->PkgName(), "System");
    // FPackage is called System by now and is still not found, because this name is not searched
    // among the packages.
    EXPECT_EQ(FindStringsPackage("System"), nullptr);  // the active application's, and there is none
}

TEST_F(StringsPackage, TheSearchByName) {
    FPackage->SetPkgName("Fix");
    TQzPkgStrings second(&FForm);
    second.SetPkgName("fix");
    // Both packages have the same name apart from letter case. The search ignores case and returns
    // the one that was there first.
    EXPECT_EQ(FindStringsPackage("FIX"), FPackage);
    EXPECT_EQ(FindStringsPackage(" "), nullptr);
    EXPECT_EQ(FindStringsPackage("Other"), nullptr);

    Fill();
    EXPECT_EQ(GetPkgLabelCaption("Fix", 3), "Ok");
    EXPECT_EQ(GetPkgLabelHint("Fix", 3), "Accept");
    EXPECT_EQ(GetPkgText("Fix", 0), "Undefined");
    // An unknown number or package gives an empty text and no error, so a caller cannot tell a
    // missing entry from an empty one.
    EXPECT_EQ(GetPkgLabelCaption("Fix", 4), "");
    EXPECT_EQ(GetPkgLabelCaption("Missing", 3), "");
    EXPECT_EQ(GetPkgText("Fix", 1), "");
}

TEST_F(StringsPackage, SystemAndUserAreThoseOfTheActiveLanguage) {
    TQzPkgLanguage language(nullptr);
    // The function holds a reference to the local language, so it has to be taken back before the
    // test returns. Just EXPECT checks stand in between, as a failing ASSERT would leave early and
    // skip the reset.
    SetActiveLanguageSource([&language] { return &language; });
    EXPECT_EQ(FindStringsPackage("system"), &language.SystemStrings());
    EXPECT_EQ(FindStringsPackage("USER"), &language.UserStrings());
    language.UserStrings().Labels().Add(2, "Two", "");
    EXPECT_EQ(GetPkgLabelCaption("User", 2), "Two");
    SetActiveLanguageSource(nullptr);
    EXPECT_EQ(FindStringsPackage("User"), nullptr);
    EXPECT_EQ(GetPkgLabelCaption("User", 2), "");
}

TEST_F(StringsPackage, CopiesKeepNumberAndProtection) {
    Fill();
    TQzPkgStringsLabel& target = *FPackage->Labels().FindById(5);
    // The target comes first. Caption and hint are copied, while label 5 keeps its number and its
    // protection although label 3 is unprotected.
    CopyPkgLabel(target, *FPackage->Labels().FindById(3));
    EXPECT_EQ(target.Caption(), "Ok");
    EXPECT_EQ(target.Hint(), "Accept");
    EXPECT_EQ(target.Id(), 5);
    EXPECT_TRUE(target.Protected());
    TQzPkgStringsText& text = *FPackage->Texts().Add(1, "one");
    CopyPkgText(text, *FPackage->Texts().FindById(0));
    EXPECT_EQ(text.Text(), "Undefined");
    EXPECT_EQ(text.Id(), 1);
}

}  // namespace

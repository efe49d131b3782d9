/*
 * Checks how a display package is written, read from file versions 0 to 9, searched by name and
 * watched for changes. The same sample content is described twice: SampleStream spells it out as
 * bytes and FillSample sets it through the package's methods. Tests compare the two, so a change
 * to one must be made in the other. Written also serves as a snapshot: taken before and after a
 * refused read, it shows whether anything in the package moved. Set references are tested through
 * a host that makes the fixture's package the active one.
 */
#include "display_fixture.h"

#include <filesystem>
#include <unistd.h>

#include "lib/foundation/packages/image_package.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/references/set_references.h"
#include "platform/classes/string_list.h"
#include "platform/controls/core/screen.h"
#include "platform/graphics/graphics_objects.h"
#include "platform/rtl/files.h"

namespace {

using DisplayPackage = DisplayTest;

Integer ScreenPpi() { return Screen->PixelsPerInch(); }

// A System image package holding one empty image of Id 5, and an empty User
// package, as complete nested bodies.
TBytes SystemImagesBody() {
    TQzPkgImages images(nullptr);
    images.Images().Add(5);
    return DisplayTest::Written(images);
}
TBytes UserImagesBody() {
    TQzPkgImages images(nullptr);
    return DisplayTest::Written(images);
}

// The sample content of the tests, as a stream of `fileVersion` that carries
// the parts introduced up to `contentVersion`; the others hold the defaults
// of a fresh package.
TBytes SampleStream(Word fileVersion, Word contentVersion) {
    TValueBytes s;
    // Two versions steer the stream. The file version decides which rows exist, the content
    // version whether a row carries sample values or defaults. SampleStream(3, 3) has no row for
    // the date, while SampleStream(9, 3) has one that holds 0.
    s.Header("QzPkgDisplay", fileVersion).Str("Skin").Str("one\r\ntwo\r\n");
    s.Raw(SystemImagesBody()).Raw(UserImagesBody());
    s.Int(1).Str("sc01").Str("Red").Str("User").Int(5).Int(clRed);
    // The writer stores the screen's own PixelsPerInch, so a fixed 96 here would break the byte
    // comparisons on other screens.
    if (fileVersion >= 3) s.Int(ScreenPpi());
    s.Int(1).Str("sf01").Str("Title").Str("").Int(-1);
    // The four flags match the style in FillSample: bold and underline are set, the second and
    // fourth are clear. Size 12 is the height -16 at 96 pixels per inch, as 16 * 72 / 96 = 12.
    s.Str("Arial").Int(0).Int(fpVariable).Int(12).Bool(true).Bool(false).Bool(true).Bool(false).Int(clBlue);
    if (fileVersion >= 2) s.Int(-16);
    s.Int(1).Str("sb01").Str("").Str("").Int(-1);
    s.Int(3).Int(clWhite).Int(clBlack).Int(clBtnFace).Str("System").Int(2).Bool(true);
    if (fileVersion >= 4) contentVersion >= 4 ? s.OneAndAHalf() : s.Raw({0x05, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    if (fileVersion >= 5) s.Str(contentVersion >= 5 ? "std.dis" : "");
    if (fileVersion >= 6) {
        const bool carried = contentVersion >= 6;
        // The sixth value is the title height, with a default of 28. The five margins before it
        // default to 2.
        for (Integer v : {1, 2, 3, 4, 5, 6}) s.Int(carried ? v : (v == 6 ? 28 : 2));
    }
    if (fileVersion >= 7) {
        const bool carried = contentVersion >= 7;
        // Width and height of the buttons, 7 and 8, default to 16. Their spacing and margin, 9 and
        // 10, default to 2.
        for (Integer v : {7, 8, 9, 10}) s.Int(carried ? v : (v <= 8 ? 16 : 2));
    }
    if (fileVersion >= 8) s.Bool(contentVersion >= 8);
    if (fileVersion >= 9) {
        const bool carried = contentVersion >= 9;
        for (Integer v : {11, 12, 13, 14}) s.Int(carried ? v : 2);
        s.Bool(carried);
    }
    return s.Get();
}

// Produces the content of SampleStream(9, 9). The margins and sizes run from 1 to 14 without a
// repeat, so two rows swapped in reading or writing show up as wrong numbers.
void FillSample(TQzPkgDisplay& display) {
    display.SetDescription("Skin");
    display.Notes().Add("one");
    display.Notes().Add("two");
    display.SystemImages().Images().Add(5);
    TQzPkgDisplaySetColor* color = display.SetsColor().Add("sc01");
    color->SetCaption("Red");
    color->CaptionId().SetLabel("User", 5);
    color->SetColor(clRed);
    TQzPkgDisplaySetFont* font = display.SetsFont().Add("sf01");
    font->SetCaption("Title");
    font->Font().SetName("Arial");
    font->Font().SetCharset(0);
    font->Font().SetPitch(fpVariable);
    font->Font().SetHeight(-16);
    font->Font().SetStyle(TFontStyles{fsBold, fsUnderline});
    font->Font().SetColor(clBlue);
    TQzPkgDisplaySetBackGround* back = display.SetsBackGround().Add("sb01");
    back->SetStyle(3);
    back->SetColor1(clWhite);
    back->SetColor2(clBlack);
    back->SetColor(clBtnFace);
    back->Image().SetImage("System", 2);
    back->SetTransparent(true);
    display.SetUpdateDate(1.5);
    display.SetUpdateFileName("std.dis");
    display.SetWndMarginLeft(1);
    display.SetWndMarginRight(2);
    display.SetWndMarginTop(3);
    display.SetWndMarginBottom(4);
    display.SetWndMarginAfterTitle(5);
    display.SetWndTitleHeight(6);
    display.SetWndButtonsWidth(7);
    display.SetWndButtonsHeight(8);
    display.SetWndButtonsSpacing(9);
    display.SetWndButtonsMargin(10);
    display.SetWndWinRgn(true);
    display.SetHintMarginLeft(11);
    display.SetHintMarginRight(12);
    display.SetHintMarginTop(13);
    display.SetHintMarginBottom(14);
    display.SetHintWinRgn(true);
}

// The header, and the start of the body up to the colour sets, each byte saying what it is.
TEST_F(DisplayPackage, WritesVersion9ByteForByte) {
    FillSample(*FDisplay);
    const TBytes written = Written(*FDisplay);
    // The length 23 counts 1 + 9 + 1 + 12 characters. Eight zeros fill the signature field up to
    // 32 bytes, and the version follows with its low byte first.
    const TBytes head = {
        0x17, 0x01, '1', '2', '3', '4', '5', '6', '7', '8', '9', 0x01,  // signature of 23
        'Q',  'z',  'P', 'k', 'g', 'D', 'i', 's', 'p', 'l', 'a', 'y',  0, 0, 0, 0, 0, 0, 0, 0, 0x09, 0x00,  // version 9
        0x06, 4,    'S', 'k', 'i', 'n',                                // Description
        0x06, 10,   'o', 'n', 'e', 13,  10,  't', 'w', 'o', 13,  10};  // Notes, CR LF after each line
    // Stops the test here if the output is too short, since the iterators below would run past its
    // end.
    ASSERT_GE(written.size(), head.size());
    EXPECT_EQ(TBytes(written.begin(), written.begin() + static_cast<long>(head.size())), head);
    const TBytes images = Join(SystemImagesBody(), UserImagesBody());
    // The colour value 255 is above 127, the largest signed byte, so it takes the two-byte form
    // with tag 0x03 and the low byte first.
    const TBytes colorSets = {0x02, 1,                         // one colour set
                              0x06, 4,    's', 'c', '0', '1',  // Name
                              0x06, 3,    'R', 'e', 'd',       // Caption
                              0x06, 4,    'U', 's', 'e', 'r',  // CaptionId package
                              0x02, 5,                         // CaptionId Id
                              0x03, 0xFF, 0x00};               // Color clRed: Int16
    const auto at = written.begin() + static_cast<long>(head.size() + images.size());
    EXPECT_EQ(TBytes(written.begin() + static_cast<long>(head.size()), at), images);
    EXPECT_EQ(TBytes(at, at + static_cast<long>(colorSets.size())), colorSets);
    // Covers the rest of the stream and also confirms SampleStream itself, on which the tests
    // below build.
    EXPECT_EQ(written, SampleStream(9, 9));
}

// Every version is read; what it lacks keeps the fresh package's values; the
// package written afterwards is always version 9.
TEST_F(DisplayPackage, ReadsEveryVersionAndWritesVersion9) {
    for (Word version = 0; version <= 9; ++version) {
        TQzPkgDisplay display(&FForm);
        Read(display, SampleStream(version, version));
        // The expected stream has the layout of version 9, but sample values only up to the
        // version read. After reading version 5, for example, the file name is "std.dis" and the
        // left margin is the default 2.
        EXPECT_EQ(Written(display), SampleStream(9, version)) << "version " << version;
        ASSERT_EQ(display.SetsFont().Count(), 1);
        // Versions 0 and 1 store no height. There it follows from size 12: 12 * 96 / 72 = 16,
        // negated.
        EXPECT_EQ(display.SetsFont().Items(0)->Font().Height(), -16) << "version " << version;
        EXPECT_EQ(display.SystemImages().Images().GetCount(), 1);
        EXPECT_EQ(display.Notes().Count(), 2);
    }
}

TEST_F(DisplayPackage, MarginsAreReadLeftRightTopBottom) {
    Read(*FDisplay, SampleStream(9, 9));
    EXPECT_EQ(FDisplay->WndMarginLeft(), 1);
    EXPECT_EQ(FDisplay->WndMarginRight(), 2);
    EXPECT_EQ(FDisplay->WndMarginTop(), 3);
    EXPECT_EQ(FDisplay->WndMarginBottom(), 4);
    EXPECT_EQ(FDisplay->WndMarginAfterTitle(), 5);
    EXPECT_EQ(FDisplay->WndTitleHeight(), 6);
    EXPECT_EQ(FDisplay->HintMarginLeft(), 11);
    EXPECT_EQ(FDisplay->HintMarginRight(), 12);
    EXPECT_EQ(FDisplay->HintMarginTop(), 13);
    EXPECT_EQ(FDisplay->HintMarginBottom(), 14);
    // The set was stored as "sb01", so this lookup also shows that case does not matter.
    const TQzPkgDisplaySetBackGround* back = FDisplay->SetsBackGround().FindByName("SB01");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Style(), 3);
    EXPECT_EQ(back->Color(), clBtnFace);
    EXPECT_EQ(back->Image().PkgName(), "System");
    EXPECT_EQ(back->Image().Id(), 2);
    EXPECT_TRUE(back->Transparent());
}

// Settings an older file does not carry keep the values the package had.
TEST_F(DisplayPackage, OlderFilesKeepTheSettingsTheyLack) {
    struct TCase {
        Word version;
        Integer wndMargin;
        bool wndWinRgn;
        Integer hintMargin;
    };
    // The presets are 40 and 50. Version 5 has neither row, so both stay. Version 8 brings the
    // window margin 1 but no hint margin, so 50 stays. Version 9 replaces both, with 1 and 11.
    const TCase cases[] = {{5, 40, false, 50}, {8, 1, true, 50}, {9, 1, true, 11}};
    for (const TCase& c : cases) {
        TQzPkgDisplay display(&FForm);
        display.SetWndMarginLeft(40);
        display.SetHintMarginLeft(50);
        Read(display, SampleStream(c.version, c.version));
        EXPECT_EQ(display.WndMarginLeft(), c.wndMargin) << c.version;
        EXPECT_EQ(display.WndWinRgn(), c.wndWinRgn) << c.version;
        EXPECT_EQ(display.HintMarginLeft(), c.hintMargin) << c.version;
    }
}

// Before version 2 the size is applied; from 2 on the stored size is ignored
// and the height applied, scaled from the stored PixelsPerInch from 3 on.
TEST_F(DisplayPackage, FontHeightsFollowTheStoredPixelsPerInch) {
    // The host is active only as long as this local lives. It is destroyed before the fixture, so
    // the active host does not outlast the package it points to.
    TTestDisplayHost host(FDisplay);
    host.Scaled = true;
    const auto stream = [](Word version, Integer size, Integer height, Integer ppi) {
        TValueBytes s;
        // Both image bodies are empty ones and there are no colour sets, so the single font set is
        // the only content that matters.
        s.Header("QzPkgDisplay", version).Str("").Str("").Raw(UserImagesBody()).Raw(UserImagesBody()).Int(0);
        if (version >= 3) s.Int(ppi);
        s.Int(1).Str("sf01").Str("").Str("").Int(-1);
        s.Str("Arial").Int(1).Int(0).Int(size).Bool(false).Bool(false).Bool(false).Bool(false).Int(0);
        if (version >= 2) s.Int(height);
        s.Int(0).FreshTail(version);
        return s.Get();
    };
    struct TCase {
        Word version;
        Integer size;
        Integer height;
        Integer ppi;
        Integer expectedHeight;
    };
    // In the third row a height of -32 stored at 192 becomes -16 on a screen of 96, and in the
    // last row it stays -32 there. The size 99 would give quite another height, so a reader that
    // applied it from version 2 on would be noticed.
    const TCase cases[] = {
        {1, 12, 0, 0, -16},    // Size 12 at 96 pixels per inch
        {2, 99, -32, 0, -32},  // the size ignored, the height taken as it is
        {3, 99, -32, 192, MulDiv(-32, ScreenPpi(), 192)},
        {9, 99, -32, 96, MulDiv(-32, ScreenPpi(), 96)},
    };
    for (const TCase& c : cases) {
        TQzPkgDisplay display(&FForm);
        Read(display, stream(c.version, c.size, c.height, c.ppi));
        ASSERT_EQ(display.SetsFont().Count(), 1);
        EXPECT_EQ(display.SetsFont().Items(0)->Font().Height(), c.expectedHeight) << c.version;
    }
}

TEST_F(DisplayPackage, NamesOfOtherCaseReadFromAFileAreBothKeptAndTheLaterFound) {
    TValueBytes s;
    s.Header("QzPkgDisplay", 9).Str("").Str("").Raw(UserImagesBody()).Raw(UserImagesBody());
    // Add refuses the second name outside an update, so the pair has to come from a stream. Each
    // set is written as name, caption, an empty package name with Id -1, and a colour.
    s.Int(2).Str("Sc01").Str("first").Str("").Int(-1).Int(1).Str("SC01").Str("second").Str("").Int(-1).Int(2);
    s.Int(96).Int(0).Int(0).FreshTail(9);
    const TBytes bytes = s.Get();
    Read(*FDisplay, bytes);
    ASSERT_EQ(FDisplay->SetsColor().Count(), 2);
    // Even the exact spelling "Sc01" of the first set leads to the second one, because the
    // comparison ignores case and the later entry wins.
    for (const char* name : {"sc01", "SC01", "Sc01"}) {
        const TQzPkgDisplaySetColor* found = FDisplay->SetsColor().FindByName(name);
        ASSERT_NE(found, nullptr) << name;
        EXPECT_EQ(found->Caption(), "second") << name;
    }
}

TEST_F(DisplayPackage, AddRefusesANameItHoldsInAnyCaseUnlessLoading) {
    FDisplay->SetsColor().Add("sc01");
    FDisplay->SetsFont().Add("sf01");
    FDisplay->SetsBackGround().Add("sb01");
    // The prefix is the package's own name here, while a refused stream is reported under its
    // owner, Form1. The text shows the name as it was passed in, not as the package holds it.
    EXPECT_EQ(RaisedText([&] { FDisplay->SetsColor().Add("SC01"); }), "(Display1) SetColor 'SC01' already exists.");
    EXPECT_EQ(RaisedText([&] { FDisplay->SetsFont().Add("Sf01"); }), "(Display1) SetFont 'Sf01' already exists.");
    EXPECT_EQ(RaisedText([&] { FDisplay->SetsBackGround().Add("sB01"); }),
              "(Display1) SetBackGround 'sB01' already exists.");
    EXPECT_EQ(FDisplay->SetsColor().Count(), 1);
    // Between BeginUpdate and EndUpdate the check for an existing name is off, so the same name
    // that was refused above is now added as a second set.
    FDisplay->BeginUpdate();
    FDisplay->SetsColor().Add("SC01");
    FDisplay->EndUpdate();
    EXPECT_EQ(FDisplay->SetsColor().Count(), 2);
}

TEST_F(DisplayPackage, BlankNamesAreNeverFound) {
    // Sets with blank names are accepted and counted outside an update too, though no lookup
    // returns them.
    FDisplay->SetsColor().Add("");
    FDisplay->SetsColor().Add("  ");
    EXPECT_EQ(FDisplay->SetsColor().Count(), 2);
    for (const char* name : {"", "  ", " "}) EXPECT_EQ(FDisplay->SetsColor().FindByName(name), nullptr) << '"' << name;
}

// Many names in few buckets: each is found, also after removals.
TEST_F(DisplayPackage, FindByNameFollowsInsertionsAndRemovals) {
    // The colour is the number in the name, so a lookup that returned a neighbour from the same
    // bucket would be caught.
    for (int i = 0; i < 200; ++i) FDisplay->SetsColor().Add("set" + std::to_string(i))->SetColor(i);
    for (int i = 0; i < 200; ++i) {
        const TQzPkgDisplaySetColor* set = FDisplay->SetsColor().FindByName("SET" + std::to_string(i));
        ASSERT_NE(set, nullptr) << i;
        EXPECT_EQ(set->Color(), i);
    }
    // Deleting a set takes it out of both the collection and the name lookup. An entry left behind
    // would point to freed memory, and one unlinked wrongly could lose others, which the search
    // for set8 checks.
    delete FDisplay->SetsColor().FindByName("set7");
    EXPECT_EQ(FDisplay->SetsColor().Count(), 199);
    EXPECT_EQ(FDisplay->SetsColor().FindByName("set7"), nullptr);
    EXPECT_NE(FDisplay->SetsColor().FindByName("set8"), nullptr);
    // The name is free again after the deletion, so no duplicate is reported.
    EXPECT_NO_THROW(FDisplay->SetsColor().Add("set7"));
}

TEST_F(DisplayPackage, ClearEmptiesTheContentsAndKeepsTheSettings) {
    FillSample(*FDisplay);
    int changes = 0;
    FDisplay->OnChange = [&](TObject*) { ++changes; };
    FDisplay->Clear();
    // Emptying several collections is announced as one change, not one per item.
    EXPECT_EQ(changes, 1);
    // Counts cannot be negative, so a sum of 0 means that the three collections are empty.
    EXPECT_EQ(FDisplay->SetsColor().Count() + FDisplay->SetsFont().Count() + FDisplay->SetsBackGround().Count(), 0);
    EXPECT_EQ(FDisplay->SystemImages().Images().GetCount(), 0);
    EXPECT_EQ(FDisplay->Notes().Count(), 0);
    EXPECT_EQ(FDisplay->Description(), "Skin");
    EXPECT_EQ(FDisplay->UpdateFileName(), "std.dis");
    EXPECT_EQ(FDisplay->UpdateDate(), 1.5);
    EXPECT_EQ(FDisplay->WndMarginLeft(), 1);
}

TEST_F(DisplayPackage, ModifiedCoversTheImagePackages) {
    FDisplay->SetModified(false);
    EXPECT_FALSE(FDisplay->Modified());
    // The flag is set on the nested package alone, and the display package has to report it as its
    // own. Resetting goes the other way, from the display package down to the nested one.
    FDisplay->UserImages().SetModified(true);
    EXPECT_TRUE(FDisplay->Modified());
    FDisplay->SetModified(false);
    EXPECT_FALSE(FDisplay->UserImages().Modified());
    FDisplay->Notes().Add("a line");
    EXPECT_TRUE(FDisplay->Modified());
}

TEST_F(DisplayPackage, ChangingASetMarksThePackageChanged) {
    TQzPkgDisplaySetBackGround* back = FDisplay->SetsBackGround().Add("sb01");
    int changes = 0;
    FDisplay->OnChange = [&](TObject*) { ++changes; };
    // White is already the first colour of a new background set, and setting an equal value sends
    // no notice.
    back->SetColor1(clWhite);  // unchanged
    EXPECT_EQ(changes, 0);
    back->SetColor1(clRed);
    back->SetStyle(4);
    back->SetCaption("Back");
    back->Image().SetImage("User", 1);
    // One notice for each of the four calls. SetImage changes the package name and the Id together
    // and still counts once.
    EXPECT_EQ(changes, 4);
}

// Every way a stream can be damaged is refused with the package left as it was.
TEST_F(DisplayPackage, DamagedStreamsAreRefusedAndLeaveThePackageAsItWas) {
    FillSample(*FDisplay);
    const TBytes before = Written(*FDisplay);
    // The file name between the quotes is empty because the bytes come from a stream, not from a
    // file.
    const String badFile = "(Form1) Identification of the file '' incorrect. (Configuration of Screen).";
    const TBytes good = SampleStream(9, 9);
    // The offset of the colour set count: 34 bytes of header, 2 + 4 for the description, 2 + 10
    // for the notes, then both image bodies. The two assertions below guard it against changes in
    // the sample.
    const size_t colorCountAt = 34 + 6 + 12 + SystemImagesBody().size() + UserImagesBody().size();
    ASSERT_EQ(good[colorCountAt], 0x02);
    ASSERT_EQ(good[colorCountAt + 1], 1);

    struct TCase {
        const char* what;
        TBytes bytes;
        String message;
    };
    std::vector<TCase> cases;
    TBytes wrongTag = good;
    wrongTag[12] = 'X';
    cases.push_back({"another tag", wrongTag, badFile});
    TBytes newer = good;
    newer[32] = 10;
    cases.push_back({"version 10", newer, "(Form1) Version of file '' incorrect. (Configuration of Screen)."});
    TBytes hugeCount = good;
    // Turns the one-byte count into a four-byte one. The old value 1 becomes the highest byte
    // after the three inserted ones, which gives 0x01100000, or 17825792 sets.
    hugeCount[colorCountAt] = 0x04;
    hugeCount.insert(hugeCount.begin() + static_cast<long>(colorCountAt) + 1, {0x00, 0x00, 0x10});
    cases.push_back({"a count beyond the stream", hugeCount, badFile});
    TBytes negativeCount = good;
    // As a signed byte, 0xFF is -1.
    negativeCount[colorCountAt + 1] = 0xFF;
    cases.push_back({"a negative count", negativeCount, badFile});
    TBytes wrongKind = good;
    wrongKind[colorCountAt + 2] = 0x02;  // the name of the colour set as an integer
    cases.push_back({"a value of another kind", wrongKind, badFile});
    TBytes badPitch = good;
    const TBytes arial = {0x06, 5, 'A', 'r', 'i', 'a', 'l', 0x02, 0, 0x02};
    // The pattern is 10 bytes long: 7 for the name, 2 for the charset and the tag of the pitch.
    // Adding 10 therefore lands on the pitch value.
    const auto pitchAt = std::search(badPitch.begin(), badPitch.end(), arial.begin(), arial.end()) + 10;
    ASSERT_EQ(*pitchAt, fpVariable);
    *pitchAt = 7;
    cases.push_back({"a pitch out of range", badPitch, badFile});
    TBytes noPpi = good;
    // Steps over the count and the one colour set: 2 + 6 + 5 + 6 + 2 + 3 bytes. The tag checked
    // below is 0x02 only if the screen's PixelsPerInch is at most 127; a larger value would be
    // stored in two bytes and stop the test.
    const size_t ppiAt = colorCountAt + 2 + 6 + 5 + 6 + 2 + 3;
    ASSERT_EQ(noPpi[ppiAt], 0x02);
    // The stored value is the divisor when heights are scaled, so 0 cannot be accepted.
    noPpi[ppiAt + 1] = 0;
    cases.push_back({"a PixelsPerInch of 0", noPpi, badFile});
    cases.push_back({"the last byte missing", TBytes(good.begin(), good.end() - 1), badFile});

    for (const TCase& c : cases) {
        EXPECT_EQ(RaisedText([&] { Read(*FDisplay, c.bytes); }), c.message) << c.what;
        // In several cases the damage lies behind rows that were read without trouble, and even
        // those must leave no trace.
        EXPECT_EQ(Written(*FDisplay), before) << c.what;
    }
    // Cut anywhere, inside the nested image packages too, the stream is refused.
    for (size_t size = 0; size < good.size(); ++size) {
        // Starts with size 0, an empty stream, and ends one byte short of the whole.
        EXPECT_THROW(Read(*FDisplay, TBytes(good.begin(), good.begin() + static_cast<long>(size))), Exception) << size;
        // Stops at the first change, because after it the comparisons for larger sizes would say
        // nothing.
        ASSERT_EQ(Written(*FDisplay), before) << size;
    }
}

// Reading forgets every resolution into the package first, and resolves the
// references again afterwards.
TEST_F(DisplayPackage, ReadingRefreshesTheReferences) {
    TTestDisplayHost host(FDisplay);
    TQzSetColor ref;
    ref.SetName("sc01");
    int changes = 0;
    ref.OnChange = [&](TObject*) { ++changes; };
    // No set of this name exists yet, so the reference answers with its default.
    EXPECT_EQ(ref.GetColor(), clBlack);  // "Dft_ColBox"
    Read(*FDisplay, SampleStream(9, 9));
    // The whole read reaches the reference as one notice, although it clears and refills the
    // package.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(ref.GetColor(), clRed);
    // The reference follows later changes to the set it found and passes them on.
    FDisplay->SetsColor().Items(0)->SetColor(clLime);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(ref.GetColor(), clLime);
    TQzPkgDisplay empty(nullptr);
    TMemoryStream stream;
    empty.WriteStream(stream);
    // Reading an empty package removes sc01, so the reference must let go of that set and fall
    // back to its default, again with one notice.
    FDisplay->ReadStream(stream);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(ref.GetColor(), clBlack);
}

}  // namespace

namespace {

// A damaged image package inside a display package is reported as the
// display package reports its own damage: naming its file, in the name of
// its owner.
TEST_F(DisplayPackage, ABrokenNestedImageBodyNamesTheDisplaysFileAndOwner) {
    // Message 18 is there as well, so a display package that reported the damage as its own would
    // produce a different text.
    UseSystemMessages({{18, "Identification of the file '%s' incorrect. (Configuration of Screen)"},
                       {39, "File Id '%s' incorrect. (PkgImages)"}});
    FillSample(*FDisplay);
    const TBytes before = Written(*FDisplay);
    TBytes brokenImages = SampleStream(9, 9);
    // The last 12 are the length byte and the 11 characters before the tag, so the index falls on
    // its first letter.
    const size_t nestedTagAt = 34 + 6 + 12 + 12;  // the System images' header, after description and notes
    ASSERT_EQ(brokenImages[nestedTagAt], 'Q');
    brokenImages[nestedTagAt] = 'X';
    TBytes cutImages = SampleStream(9, 9);
    // Ends 4 bytes before the System images do, so the nested reader runs out of data.
    cutImages.resize(34 + 6 + 12 + SystemImagesBody().size() - 4);

    const String folder =
        (std::filesystem::temp_directory_path() / ("qz_display_" + std::to_string(getpid()))).string();
    ForceDirectories(folder);
    for (const TBytes& bytes : {brokenImages, cutImages}) {
        EXPECT_EQ(RaisedText([&] { Read(*FDisplay, bytes); }), "(Form1) File Id '' incorrect. (PkgImages).");
        TMemoryStream file;
        file.WriteBuffer(bytes.data(), static_cast<Int64>(bytes.size()));
        file.SaveToFile(folder + "/Skin.dis");
        // Loaded from disk, the same bytes are reported with the file's name but without its
        // folder.
        EXPECT_EQ(RaisedText([&] { FDisplay->LoadFromFile(folder + "/Skin.dis"); }),
                  "(Form1) File Id 'Skin.dis' incorrect. (PkgImages).");
        EXPECT_EQ(Written(*FDisplay), before);
        // A failed load must not leave its file behind as the current one.
        EXPECT_EQ(FDisplay->CurrentFile(), "");
    }
    std::filesystem::remove_all(folder);
}

}  // namespace

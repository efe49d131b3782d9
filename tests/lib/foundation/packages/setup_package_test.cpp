/*
 * Checks the setup package: how files of versions 0 to 4 are read, which bytes are written, how
 * the mode picks the conventions for SQL text, and what a change sets off elsewhere. Expected
 * files are put together from small functions that encode one value each, so a test can vary the
 * version, one value or the end of the file. Forms, text references and file names reach the setup
 * through global sources and messages, which the tests install with lambdas over their own locals
 * and must take out again. Changes between BeginUpdate and EndUpdate count as loading: they take
 * effect but are not announced.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/package_lock.h"
#include "lib/foundation/packages/setup_package.h"
#include "lib/foundation/packages/strings_package.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/runtime/library_startup.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/foundation/runtime/numbered_texts.h"
#include "lib/foundation/values/sql_literal.h"
#include "package_test_base.h"
#include "platform/controls/core/form.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/files.h"
#include "platform/rtl/format_settings.h"
#include "platform/rtl/shortcuts.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/threads.h"
#include "platform/windows/headless_backend.h"
#include "tests/lib/foundation/packages/package_body_bytes.h"
#include "tests/lib/foundation/packages/sample_package.h"

namespace {

// The values of a package body.
TBytes Bool(bool value) { return {static_cast<Byte>(value ? 0x09 : 0x08)}; }
// An integer takes the shortest form that holds it: a tag, then 1, 2 or 4 bytes, lowest first.
// 0x75 becomes 02 75, 0x101 is above 127 and becomes 03 01 01, and 0x12345 becomes 04 45 23 01 00.
// The unsigned copy gives negative values their two's complement bytes.
TBytes Int(Integer value) {
    const auto u = static_cast<uint32_t>(value);
    if (value >= -128 && value <= 127) return {0x02, static_cast<Byte>(u)};
    if (value >= -32768 && value <= 32767) return {0x03, static_cast<Byte>(u), static_cast<Byte>(u >> 8)};
    return {0x04, static_cast<Byte>(u), static_cast<Byte>(u >> 8), static_cast<Byte>(u >> 16),
            static_cast<Byte>(u >> 24)};
}
// A character is stored as a string of length 1, which is why a damaged file can hold a longer one
// in its place.
TBytes Chr(char c) { return {0x06, 0x01, static_cast<Byte>(c)}; }

// Shortcuts of a test file, distinct from every default: 0x101 up to 0x110 in
// file order, KeyAppend's slot included.
TBytes FileKeys(Word version) {
    // The eighth value belongs to KeyAppend and exists from version 4 on. Older files skip it
    // without renumbering, so the key after it is 0x109 in all versions.
    TBytes bytes;
    for (Integer i = 1; i <= 16; ++i)
        if (i != 8 || version >= 4) bytes = bytes + Int(0x100 + i);
    return bytes;
}

// A setup file of `version` with every field other than the defaults.
TBytes SetupFile(Word version) {
    // Versions 0 and 1 differ only in the header. Version 2 adds the mode, the date order, three
    // separators and the quoting of numbers; version 3 adds the SQL syntax flag. The three file
    // names come last whatever the version, so a reader that misjudges the optional part misreads
    // them too.
    TBytes bytes = Header("QzPkgSetup", version) + Str("file") + Bool(false) + Bool(true) + FileKeys(version);
    if (version >= 2) bytes = bytes + Int(0) + Int(2) + Chr('-') + Chr('.') + Chr(',') + Bool(false);
    if (version >= 3) bytes = bytes + Bool(true);
    return bytes + Str("Lang") + Str("Disp") + Str("Vars");
}

// The owner's name supplies the "(Form1)" in the expected messages, and texts 20 and 21 are the
// ones a bad file and a bad version are reported with. FSetup is declared after its owner and is
// therefore destroyed before it.
class SetupTest : public PackageTestBase {
protected:
    SetupTest() {
        FOwner.SetName("Form1");
        FSetup.SetName("Setup1");
        UseSystemMessages({{20, "Identification of file '%s' incorrect. (General Configurations)"},
                           {21, "Version of file '%s' incorrect. (General Configurations)"}});
    }
    // Both sources are global, while the lambdas set by the tests refer to objects that end with
    // the test.
    ~SetupTest() override {
        SetActiveSetupSource(nullptr);
        SetAppSetupPackagesSource(nullptr);
    }

    TComponent FOwner{nullptr};
    TQzPkgSetup FSetup{&FOwner};
};

// Shortcuts are compared as text so that a failure names the keys; an empty text stands for no
// shortcut. The calculator and the calendar share F8.
TEST_F(SetupTest, StartsWithTheStandardKeysAndConventions) {
    const TQzPkgSetupKeys& keys = FSetup.Keys();
    EXPECT_TRUE(keys.InsertMode());
    EXPECT_FALSE(keys.EnterAsTab());
    const struct {
        TShortCut value;
        const char* text;
    } cases[] = {
        {keys.KeyRelation(), "F6"},     {keys.KeyMaint(), "F7"},
        {keys.KeyCalculator(), "F8"},   {keys.KeyCalendar(), "F8"},
        {keys.KeyCustom1(), ""},        {keys.KeyCustom2(), ""},
        {keys.KeyInsert(), "Ctrl+Ins"}, {keys.KeyAppend(), "Shift+Ctrl+Ins"},
        {keys.KeyPost(), "Ctrl+Enter"}, {keys.KeyEdit(), "F2"},
        {keys.KeyDelete(), "Ctrl+Del"}, {keys.KeyRefresh(), "F5"},
        {keys.KeyFirst(), "Ctrl+Home"}, {keys.KeyLast(), "Ctrl+End"},
        {keys.KeyNext(), "Ctrl+PgDn"},  {keys.KeyPrior(), "Ctrl+PgUp"},
    };
    for (const auto& c : cases) EXPECT_EQ(ShortCutToText(c.value), c.text) << c.text;
    EXPECT_EQ(keys.Setup(), &FSetup);

    // Mode(), DateOrder() and the like return the stored values. Their Get counterparts, tested
    // further down, apply the mode first.
    const TQzPkgSetupDataBase& dataBase = FSetup.DataBase();
    EXPECT_EQ(dataBase.Mode(), 1);
    EXPECT_EQ(dataBase.DateOrder(), 1);
    EXPECT_EQ(dataBase.DateSeparator(), '/');
    EXPECT_EQ(dataBase.TimeSeparator(), ':');
    EXPECT_EQ(dataBase.DecimalSeparator(), '.');
    EXPECT_FALSE(dataBase.SqlSyntax());
    EXPECT_TRUE(dataBase.QuoteNumbers());
    EXPECT_EQ(FSetup.DefaultExt(), "stp");
}

// The whole file: each expected byte says what it is.
TEST_F(SetupTest, TheFileIsWrittenByteForByte) {
    FSetup.SetDescription("S");
    FSetup.SetLanguageFileName("L");
    // A shortcut is a key code with 0x4000 added for Ctrl and 0x2000 for Shift: 0x602D is
    // Shift+Ctrl+Ins, key 0x2D. The order in the file is not that of the accessors, as Maint
    // precedes Relation and Prior precedes Next.
    const TBytes expected = Header("QzPkgSetup", 4) + Str("S") + Bool(true) + Bool(false) +  // InsertMode, EnterAsTab
                            Int(0x77) + Int(0x77) +                                          // Calculator, Calendar: F8
                            Int(0) + Int(0) +                                                // Custom1, Custom2: none
                            Int(0x76) + Int(0x75) +                                          // Maint F7, Relation F6
                            Int(0x402D) + Int(0x602D) +                                      // Insert, Append
                            Int(0x71) + Int(0x400D) +                                        // Edit F2, Post Ctrl+Enter
                            Int(0x402E) + Int(0x74) +                                        // Delete, Refresh F5
                            Int(0x4024) + Int(0x4023) +                                      // First, Last
                            Int(0x4021) + Int(0x4022) +                                      // Prior, Next
                            Int(1) + Int(1) +                                                // Mode, DateOrder
                            Chr('/') + Chr(':') + Chr('.') +                                 // the three separators
                            Bool(true) + Bool(false) +                                       // QuoteNumbers, SqlSyntax
                            Str("L") + Str("") + Str("");                                    // the three file names
    EXPECT_EQ(Written(FSetup), expected);
}

TEST_F(SetupTest, EachVersionReadsTheFieldsItHasAndLeavesTheOthers) {
    for (Word version = 0; version <= 4; ++version) {
        // A new setup in each round, so a field missing from the file shows its default and not
        // the value read in the round before.
        TQzPkgSetup setup(&FOwner);
        Read(setup, SetupFile(version));
        const TQzPkgSetupKeys& keys = setup.Keys();
        const TQzPkgSetupDataBase& dataBase = setup.DataBase();
        EXPECT_EQ(setup.Description(), "file") << version;
        EXPECT_FALSE(keys.InsertMode()) << version;
        EXPECT_TRUE(keys.EnterAsTab()) << version;
        const bool hasAppend = version >= 4;
        EXPECT_EQ(keys.KeyCalculator(), 0x101) << version;
        EXPECT_EQ(keys.KeyInsert(), 0x107) << version;
        // The default is written "Shift+Ctrl+Ins" by ShortCutToText; the order of the modifiers
        // makes no difference when it is parsed.
        EXPECT_EQ(keys.KeyAppend(), hasAppend ? 0x108 : TextToShortCut("Ctrl+Shift+Ins")) << version;
        // Whether or not KeyAppend is there, the keys after it keep their values.
        EXPECT_EQ(keys.KeyEdit(), 0x109) << version;
        EXPECT_EQ(keys.KeyNext(), 0x110) << version;
        const bool hasDataBase = version >= 2;
        EXPECT_EQ(dataBase.Mode(), hasDataBase ? 0 : 1) << version;
        EXPECT_EQ(dataBase.DateOrder(), hasDataBase ? 2 : 1) << version;
        EXPECT_EQ(dataBase.DateSeparator(), hasDataBase ? '-' : '/') << version;
        EXPECT_EQ(dataBase.TimeSeparator(), hasDataBase ? '.' : ':') << version;
        EXPECT_EQ(dataBase.DecimalSeparator(), hasDataBase ? ',' : '.') << version;
        EXPECT_EQ(dataBase.QuoteNumbers(), !hasDataBase) << version;
        // The one field added by version 3: a version 2 file has the other conventions and leaves
        // this one false.
        EXPECT_EQ(dataBase.SqlSyntax(), version >= 3) << version;
        EXPECT_EQ(setup.LanguageFileName(), "Lang") << version;
        EXPECT_EQ(setup.DisplayFileName(), "Disp") << version;
        EXPECT_EQ(setup.VarsFileName(), "Vars") << version;
        // Writing uses version 4 whatever was read, so only a version 4 file comes back byte for
        // byte.
        if (version == 4) {
            EXPECT_EQ(Written(setup), SetupFile(4));
        }
    }
}

// 0x12345 needs the four-byte form, and the key keeps 0x2345.
TEST_F(SetupTest, AShortcutBeyond16BitsKeepsItsLow16Bits) {
    TBytes file = Header("QzPkgSetup", 1) + Str("") + Bool(true) + Bool(false) + Int(0x12345);
    // Fourteen zeros after the first key make the fifteen that a file before version 4 holds.
    for (int i = 1; i < 15; ++i) file = file + Int(0);
    Read(FSetup, file + Str("") + Str("") + Str(""));
    EXPECT_EQ(FSetup.Keys().KeyCalculator(), 0x2345);
}

TEST_F(SetupTest, ADamagedFileRaisesThePackagesErrorAndChangesNothing) {
    FSetup.SetDescription("kept");
    // The written bytes stand for the whole state, so one comparison covers all stored fields.
    const TBytes before = Written(FSetup);
    const TBytes good = SetupFile(4);
    // Only a version newer than 4 gets the message about the version. A wrong tag, a body that
    // ends too early and an impossible value inside it all get the one about the identification.
    const struct {
        const char* what;
        TBytes bytes;
        const char* message;
    } cases[] = {
        {"other tag", Header("QzPkgVars", 4) + Str(""),
         "(Form1) Identification of file '' incorrect. (General Configurations)."},
        {"newer version", Header("QzPkgSetup", 5) + TBytes(good.begin() + 34, good.end()),
         "(Form1) Version of file '' incorrect. (General Configurations)."},
        {"truncated before the file names", TBytes(good.begin(), good.end() - 12),
         "(Form1) Identification of file '' incorrect. (General Configurations)."},
        {"separator of two characters",
         Header("QzPkgSetup", 2) + Str("") + Bool(true) + Bool(true) + FileKeys(2) + Int(0) + Int(0) + Str("--"),
         "(Form1) Identification of file '' incorrect. (General Configurations)."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RaisedText([&] { Read(FSetup, c.bytes); }), c.message) << c.what;
        // The same setup goes through all cases. The last two fail after valid fields have been
        // read, so those must not have been stored on the way.
        EXPECT_EQ(Written(FSetup), before) << c.what;
    }
}

TEST_F(SetupTest, TheModeDecidesWhichConventionsApply) {
    // Each separator differs between the locale, the stored values and the standard ones, so a
    // result shows where it came from.
    TFormatSettings locale;
    locale.ShortDateFormat = "dd.MM.yyyy";
    locale.DateSeparator = '.';
    locale.TimeSeparator = 'h';
    locale.DecimalSeparator = ',';
    const TFormatSettingsSwap swap(locale);

    TQzPkgSetupDataBase& dataBase = FSetup.DataBase();
    dataBase.SetDateOrder(2);
    dataBase.SetDateSeparator('-');
    dataBase.SetTimeSeparator('_');
    dataBase.SetDecimalSeparator(';');
    dataBase.SetQuoteNumbers(false);
    dataBase.SetSqlSyntax(true);
    const struct {
        Byte mode;
        Byte dateOrder;
        char dateSeparator, timeSeparator, decimalSeparator;
        bool quoteNumbers;
    } cases[] = {
        {0, 2, '-', '_', ';', false},  // the stored values
        {1, 0, '.', 'h', ',', true},   // the locale
        {2, 0, '/', ':', '.', false},  // standard values, the date order from the locale
        {7, 2, '-', '_', ';', false},  // unknown: as 0
    };
    for (const auto& c : cases) {
        // Only the mode changes between rounds. The stored values have to survive modes 1 and 2,
        // because mode 7 gives them again at the end.
        dataBase.SetMode(c.mode);
        EXPECT_EQ(dataBase.GetDateOrder(), c.dateOrder) << int(c.mode);
        EXPECT_EQ(dataBase.GetDateSeparator(), c.dateSeparator) << int(c.mode);
        EXPECT_EQ(dataBase.GetTimeSeparator(), c.timeSeparator) << int(c.mode);
        EXPECT_EQ(dataBase.GetDecimalSeparator(), c.decimalSeparator) << int(c.mode);
        EXPECT_EQ(dataBase.GetQuoteNumbers(), c.quoteNumbers) << int(c.mode);
        // The SQL syntax flag does not depend on the mode; the stored true comes back in all four.
        EXPECT_TRUE(dataBase.GetSqlSyntax()) << int(c.mode);
    }
}

// The part that comes first in the format decides, in either case of letters: 1 for the month, 2
// for the year, 0 for the day and also for an empty format.
TEST_F(SetupTest, TheLocalesDateOrderComesFromItsShortDateFormat) {
    const struct {
        const char* format;
        Byte order;
    } cases[] = {{"M/d/yyyy", 1}, {"mm/dd/yy", 1}, {"yyyy-MM-dd", 2}, {"dd/MM/yyyy", 0}, {"", 0}};
    for (const auto& c : cases) {
        TFormatSettings locale;
        locale.ShortDateFormat = c.format;
        const TFormatSettingsSwap swap(locale);
        EXPECT_EQ(FSetup.DataBase().GetDateOrder(), c.order) << c.format;
    }
}

TEST_F(SetupTest, TheActiveSetupGivesTheSqlTextConventions) {
    TQzPkgSetupDataBase& dataBase = FSetup.DataBase();
    dataBase.SetMode(0);
    dataBase.SetDecimalSeparator(',');
    dataBase.SetQuoteNumbers(true);
    dataBase.SetDateOrder(0);
    dataBase.SetDateSeparator('-');
    // No setup is active yet, so the stored comma and the quoting have no effect.
    EXPECT_EQ(VarToSqlLiteral(Variant(1.5), dtyDouble), "1.5");
    SetActiveSetupSource([&] { return &FSetup; });
    EXPECT_EQ(ActiveSetup(), &FSetup);
    EXPECT_EQ(VarToSqlLiteral(Variant(1.5), dtyDouble), "'1,5'");
    // Day 0 of a TDateTime is 30 December 1899, so 2.0 is 1 January 1900. Order 0 with '-' gives
    // day, month, year.
    EXPECT_EQ(VarToSqlLiteral(Variant(TDateTime(2.0)), dtyDateTime), "'01-01-1900'");
    // Mode 2 ignores the stored comma and the stored wish for quotes; mode 1 quotes again and
    // takes the separator from the locale.
    dataBase.SetMode(2);
    EXPECT_EQ(VarToSqlLiteral(Variant(1.5), dtyDouble), "1.5");
    dataBase.SetMode(1);
    EXPECT_EQ(VarToSqlLiteral(Variant(1.5), dtyDouble), "'1.5'");
    SetActiveSetupSource(nullptr);
    EXPECT_EQ(ActiveSetup(), nullptr);
    EXPECT_EQ(VarToSqlLiteral(Variant(1.5), dtyDouble), "1.5");
}

TEST_F(SetupTest, ChangingTheInsertModeMarksTheSetupModifiedOutsideLoading) {
    FSetup.SetModified(false);
    // True is already the default, and setting the same value is no change.
    FSetup.Keys().SetInsertMode(true);
    EXPECT_FALSE(FSetup.Modified());
    FSetup.Keys().SetInsertMode(false);
    EXPECT_FALSE(FSetup.Keys().InsertMode());
    EXPECT_TRUE(FSetup.Modified());

    FSetup.SetModified(false);
    // During an update the new value is stored, but the setup does not count as modified, neither
    // at once nor at EndUpdate.
    FSetup.BeginUpdate();
    FSetup.Keys().SetInsertMode(true);
    FSetup.EndUpdate();
    EXPECT_TRUE(FSetup.Keys().InsertMode());
    EXPECT_FALSE(FSetup.Modified());
}

// The master messages that reach a form, as (code, parameter) pairs.
class SetupBroadcast : public SetupTest {
protected:
    SetupBroadcast() {
        UseHeadlessBackend();
        // The hooks go with the window system the previous test used.
        FinalizeQzMain();
        InitializeQzMain();
        FForm = CreateNewForm<TForm>(nullptr);
        // The form's own procedure is kept and called after the message is noted, so the form
        // still handles everything as usual.
        const TWndMethod previous = FForm->WindowProc();
        FForm->SetWindowProc([this, previous](TMessage& message) {
            if (message.Msg == MasterMessage()) FHeard.emplace_back(Integer(message.WParam), message.LParam);
            previous(message);
        });
    }
    // The form has no owner to free it. It goes before FHeard, which its window procedure writes
    // to.
    ~SetupBroadcast() override { delete FForm; }

    TForm* FForm = nullptr;
    std::vector<std::pair<Integer, LPARAM>> FHeard;
};

TEST_F(SetupBroadcast, ToggingTheInsertModeTellsEveryForm) {
    const LPARAM setup = reinterpret_cast<LPARAM>(&FSetup);
    FSetup.Keys().SetInsertMode(false);
    EXPECT_EQ(FHeard, (std::vector<std::pair<Integer, LPARAM>>{{mmcSetupChanged, setup}}));
    FHeard.clear();
    // Two silent cases: a value that is already set, and a real change made during an update.
    FSetup.Keys().SetInsertMode(false);
    FSetup.BeginUpdate();
    FSetup.Keys().SetInsertMode(true);
    FSetup.EndUpdate();
    EXPECT_TRUE(FHeard.empty());
}

TEST_F(SetupBroadcast, ReadingAFileTellsEveryFormThatTheSetupChangedAndWasLoaded) {
    const LPARAM setup = reinterpret_cast<LPARAM>(&FSetup);
    Read(FSetup, SetupFile(4));
    // Vectors compare in order, so this fixes the sequence of the three messages as well as their
    // number.
    EXPECT_EQ(FHeard, (std::vector<std::pair<Integer, LPARAM>>{
                          {mmcSetupChanged, setup}, {mmcSetupLoaded, setup}, {mmcCommonWindowsSkinChanged, setup}}));
    FHeard.clear();
    FSetup.BeginUpdate();
    Read(FSetup, SetupFile(4));
    FSetup.EndUpdate();
    EXPECT_TRUE(FHeard.empty());
}

TEST_F(SetupTest, ReadingAFileResolvesEveryReferenceAgain) {
    // Texts resolve only while an application has a language package.
    TQzPkgLanguage language(nullptr);
    // The source hands out a local object; the fixture's destructor does not reset this one, so
    // the test does so at its end.
    SetActiveLanguageSource([&] { return &language; });
    TQzPkgStrings strings(&FOwner);
    strings.SetPkgName("Fix");
    // Only label 1 exists, so the reference to label 2 stays without a target throughout.
    strings.Labels().Add(1, "Fixed", "");
    TQzMemoryLabel found("", false, -1);
    found.SetLabel("Fix", 1);
    TQzMemoryLabel missing("", false, -1);
    missing.SetLabel("Fix", 2);
    // Both references are resolved before the handlers are attached, so the counters see only what
    // reading the setup causes.
    ASSERT_EQ(found.GetCaption(), "Fixed");
    ASSERT_EQ(missing.GetLabel(), nullptr);
    int foundChanges = 0;
    int missingChanges = 0;
    found.OnChange = [&](TObject*) { ++foundChanges; };
    missing.OnChange = [&](TObject*) { ++missingChanges; };

    Read(FSetup, SetupFile(4));
    // The reference that found its label hears of it again; the one that
    // found nothing, and still finds nothing, stays quiet.
    EXPECT_EQ(foundChanges, 1);
    EXPECT_EQ(missingChanges, 0);
    EXPECT_EQ(found.GetCaption(), "Fixed");

    // While loading nothing is refreshed; a reference resolves when next asked.
    FSetup.BeginUpdate();
    Read(FSetup, SetupFile(4));
    FSetup.EndUpdate();
    EXPECT_EQ(foundChanges, 1);
    EXPECT_EQ(found.GetCaption(), "Fixed");
    SetActiveLanguageSource(nullptr);
}

TEST_F(SetupTest, FileNamesOfASetupElsewhereAreItsOwnTexts) {
    Integer changes = 0;
    // FOwner is not an application's owner to any source here, so the setup keeps the names itself
    // and reports each of them once.
    FSetup.OnChange = [&](TObject*) { ++changes; };
    FSetup.SetLanguageFileName("Spanish");
    FSetup.SetDisplayFileName("Blue");
    FSetup.SetVarsFileName("Saved");
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(FSetup.LanguageFileName(), "Spanish");
    EXPECT_EQ(FSetup.DisplayFileName(), "Blue");
    EXPECT_EQ(FSetup.VarsFileName(), "Saved");
}

TEST_F(SetupTest, FileNamesOfAnApplicationsSetupAreThoseOfItsPackages) {
    const char* output = std::getenv("QZ_TEST_OUTPUT");
    const String folder =
        IncludeTrailingPathDelimiter(output ? String(output) : std::filesystem::temp_directory_path().string()) +
        "setup_names/";
    ForceDirectories(folder);
    {
        // The file has to exist before the name is set, since setting it makes the language
        // package load.
        TSamplePkg written(nullptr);
        written.SetItems({{7, "from the file", false, 0, ' ', {}}});
        written.SaveToFile(folder + "Spanish.smp");
    }
    TComponent application(nullptr);
    TQzPkgSetup setup(&application);
    TSamplePkg language(&application);
    TSamplePkg display(&application);
    language.SetPath(folder);
    // The display package is left in its initial mode on purpose, for the contrast further down.
    language.SetInitMode(rimFILE);
    // Answers for one owner only; other setups get no packages and fall back to their own texts.
    // The null stands for an application without a package for the variables.
    SetAppSetupPackagesSource([&](TComponent* owner) -> std::optional<TQzAppSetupPackages> {
        if (owner != &application) return std::nullopt;
        return TQzAppSetupPackages{&language, &display, nullptr};
    });

    // The name goes through to the language package, which completes it with its path and
    // extension to "Spanish.smp" in the folder and reads the items from there.
    setup.SetLanguageFileName("Spanish");
    EXPECT_EQ(language.FileName(), "Spanish");
    ASSERT_EQ(language.Items().size(), 1u);
    EXPECT_EQ(language.Items()[0].Name, "from the file");
    EXPECT_EQ(setup.LanguageFileName(), "Spanish");
    // A package in rimDFM mode takes no file name outside loading.
    setup.SetDisplayFileName("Blue");
    EXPECT_EQ(setup.DisplayFileName(), "");
    // FSetup has another owner and must not have picked up a name.
    EXPECT_EQ(FSetup.LanguageFileName(), "");
    DeleteFile(folder + "Spanish.smp");
    // Removes only an empty folder, so the file has to go first.
    RemoveDir(folder);
}

// Tries the package lock from a worker thread, as the progress-bar animation does.
class TLockProbe : public TThread {
public:
    // Written by the worker and read by the test only after WaitFor, so it needs no guard of its
    // own.
    bool GotLock = false;

protected:
    void Execute() override {
        // Must try and not wait: the reading thread holds the lock while it waits for this thread
        // to finish, so a blocking call would hang both.
        GotLock = TryLockPackages();
        if (GotLock) UnlockPackages();
    }
};

TEST_F(SetupTest, ReadingHoldsThePackageLock) {
    // The file names are set in the middle of the read; a worker that only
    // tries the lock then finds it taken.
    std::optional<bool> workerGotLock;
    // Read calls this source while it sets the file names, which gives the test a foothold inside
    // the read.
    SetAppSetupPackagesSource([&](TComponent*) -> std::optional<TQzAppSetupPackages> {
        // The source can be asked more than once in a read; the first answer is enough.
        if (!workerGotLock) {
            TLockProbe probe;
            probe.Start();
            probe.WaitFor();
            workerGotLock = probe.GotLock;
        }
        return std::nullopt;
    });
    Read(FSetup, SetupFile(4));
    // Shows that the source was called at all; without it the next check would have nothing to
    // look at.
    ASSERT_TRUE(workerGotLock.has_value());
    EXPECT_FALSE(*workerGotLock);

    // The same probe after the read gets the lock, so the earlier refusal was due to the read and
    // the lock was released again.
    TLockProbe after;
    after.Start();
    after.WaitFor();
    EXPECT_TRUE(after.GotLock);
}

}  // namespace

// The access, visibility and definitions formats, byte for byte, at every
// version, and what their readers refuse.
#include <filesystem>
#include <fstream>

#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "platform/rtl/files.h"
#include "privileges_fixture.h"

namespace {

// Fixture for the access and visibility tests. It holds one package, owned by FForm, with items 1
// and 300 at levels 2 and 0. The expected bytes are put together by hand with TBodyBytes, then
// compared with what the package writes or fed to its readers, so a mistake shared by writer and
// reader can't hide. A host is installed only when a test calls UseApplication, and the file tests
// work in a folder of their own that is removed afterwards.
class PrivilegesFilesTest : public PrivilegesTest {
protected:
    PrivilegesFilesTest() {
        Package.SetName("PkgPri");
        Package.AddItem(1);
        // 300 lies outside the one-byte range, so its Id is stored in the two-byte integer form.
        // Item 1 keeps the level that a new item has, 2.
        Package.AddItem(300)->SetLevel(0);
        Package.SetDescription("Acc");
        Package.SetKey("pk");
        namespace fs = std::filesystem;
        const char* output = std::getenv("QZ_TEST_OUTPUT");
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's name and the process id keep tests that run side by side out of each other's
        // files.
        FFolder = (output ? fs::path(output) : fs::temp_directory_path()) /
                  ("privileges-" + String(info->name()) + "-" + std::to_string(::getpid()));
        // A folder left by an earlier process with the same id must not lend its files to this
        // run.
        fs::remove_all(FFolder);
        fs::create_directories(FFolder);
    }
    ~PrivilegesFilesTest() override {
        // The overload with an error code reports a failed removal there instead of throwing,
        // which a destructor must not do. The result is ignored.
        std::error_code ec;
        std::filesystem::remove_all(FFolder, ec);
    }

    String PathOf(const String& name) const { return (FFolder / name).string(); }
    // Returns an empty array when the file can't be opened, so a missing file shows up as a failed
    // comparison or load and not as an exception here.
    static TBytes TFileBytes(const String& name) {
        std::ifstream in(name, std::ios::binary);
        return TBytes(std::istreambuf_iterator<char>(in), {});
    }
    static void WriteFileBytes(const String& name, const TBytes& bytes) {
        std::ofstream out(name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void ReadAccess(const TBytes& bytes) {
        TMemoryStream stream;
        Fill(stream, bytes);
        Package.ReadStream(stream);
    }
    TBytes WrittenAccess() {
        TMemoryStream stream;
        Package.WriteStream(stream);
        return BytesOf(stream);
    }
    std::vector<int> Levels() {
        std::vector<int> levels;
        for (Integer i = 0; i < Package.Count(); ++i) levels.push_back(Package.Items(i)->Level());
        return levels;
    }
    // An access stream of `version` for App key `appKey` and file name `fileName`.
    static TBytes Access(Word version, const std::string& appKey, const std::string& fileName,
                         std::initializer_list<std::pair<Integer, Integer>> pairs) {
        // The order is fixed: description, application key, file name, package key, count, then an
        // Id and a level for each item.
        TBodyBytes body(Header("QzAccess", version));
        body.Str("D").Scrambled(appKey, ScrambleMask).Scrambled(fileName, ScrambleMask);
        // Streams of versions 0 and 1 have no package key; the count follows the file name
        // directly.
        if (version >= 2) body.Scrambled("key", ScrambleMask);
        // The count is taken from the list itself, so a test that wants a wrong count has to patch
        // the bytes afterwards.
        body.Int(static_cast<Integer>(pairs.size()));
        for (const auto& [id, level] : pairs) body.Int(id).Int(level);
        return body.Get();
    }

    // FForm owns the package and frees it, so nothing here deletes it. FForm belongs to the base
    // class and therefore exists before this initializer runs.
    TQzPkgPrivileges& Package = *new TQzPkgPrivileges(&FForm);
    std::filesystem::path FFolder;
};

TEST_F(PrivilegesFilesTest, AccessIsWrittenAtVersionTwo) {
    // The application has a key but no privileges package of its own, so Package is an ordinary
    // package that only takes the key from it.
    UseApplication(nullptr, "K1");
    // After the strings come the count 2 and the pairs (1, 2) and (300, 0). 300 is 0x012C, written
    // as marker 0x03 and then the low byte 0x2C before the high byte 0x01.
    const TBytes expected = TBodyBytes(Header("QzAccess", 2))
                                .Str("Acc")
                                .Scrambled("K1", ScrambleMask)  // the application's key
                                .Scrambled("", ScrambleMask)    // no file name for a stream
                                .Scrambled("pk", ScrambleMask)  // the package's key
                                .Int(2)
                                .Int(1)
                                .Int(2)
                                .Raw({0x03, 0x2C, 0x01})
                                .Int(0)  // Id 300 as Int16
                                .Get();
    EXPECT_EQ(WrittenAccess(), expected);
}

TEST_F(PrivilegesFilesTest, AccessOfEveryVersionIsRead) {
    for (Word version : {0, 1, 2}) {
        // Set again in each round, because version 2 replaces it. For versions 0 and 1 "old" must
        // survive the read, as they carry no key.
        Package.SetKey("old");
        // Puts both levels at 0, so the 2 and the 1 expected below can't be left over from the
        // round before.
        Package.ResetAccess();
        // The pairs come in the reverse order of the items. Levels() still gives {2, 1}, which
        // shows that a level finds its item by Id and not by position.
        ReadAccess(Access(version, "", "", {{300, 1}, {1, 2}}));
        EXPECT_EQ(Levels(), (std::vector<int>{2, 1})) << version;
        EXPECT_EQ(Package.Description(), "D") << version;
        EXPECT_EQ(Package.Key(), version >= 2 ? "key" : "old") << version;
    }
}

TEST_F(PrivilegesFilesTest, UnknownIdsAreSkippedAndUnlistedItemsKeepTheirLevel) {
    // Level 1 differs from both the level of a new item and that of a reset one, so finding it
    // after the read proves that item 1 was not touched. Id 77 has no item; its pair is read past
    // and the next one, for 300, still applies.
    Package.FindById(1)->SetLevel(1);
    ReadAccess(Access(2, "", "", {{77, 0}, {300, 2}}));
    EXPECT_EQ(Levels(), (std::vector<int>{1, 2}));
}

// Both keys are trimmed and then compared with case. An application with a blank key counts the
// same as no application, so "  " accepts an empty stored key, and " K " matches "K" while "k"
// does not.
TEST_F(PrivilegesFilesTest, TheApplicationKeyMustMatchWheneverEitherSideHasOne) {
    struct TCase {
        bool application;
        const char* appKey;
        const char* storedKey;
        bool accepted;
    };
    const TCase cases[] = {
        {false, "", "", true},    {true, "", "", true},    {true, "  ", "", true},
        {false, "", "K", false},  {true, "", "K", false},  {true, "K", "", false},
        {true, "K", " K ", true}, {true, "K", "k", false}, {true, "K", "L", false},
    };
    for (const TCase& c : cases) {
        // Takes away the host of the previous row; otherwise the rows without an application would
        // still be checked against its key.
        SetPrivilegesHost(nullptr);
        if (c.application) UseApplication(nullptr, c.appKey);
        // The stream grants level 2, so starting from 1 tells the outcomes apart: 2 means the data
        // was applied, 1 that the refusal came before any change.
        Package.FindById(1)->SetLevel(1);
        const String raised = RaisedText([&] { ReadAccess(Access(2, c.storedKey, "", {{1, 2}})); });
        EXPECT_EQ(raised, c.accepted ? "(nothing raised)" : "(PkgPri) Invalid key (Privileges).")
            << c.appKey << "/" << c.storedKey;
        EXPECT_EQ(Package.FindById(1)->Level(), c.accepted ? 2 : 1) << c.appKey << "/" << c.storedKey;
    }
}

// The message starts with App1, the name of the owner, and not with AppPri, the package's own
// name. That happens for the package which the host returns from Privileges(); other packages put
// their own name there.
TEST_F(PrivilegesFilesTest, TheKeyErrorOfTheApplicationsPackageNamesTheApplication) {
    TQzPkgPrivileges& own = *new TQzPkgPrivileges(&FApp);
    own.SetName("AppPri");
    UseApplication(&own, "K");
    TMemoryStream stream;
    // The empty stored key against the application's "K" is enough to be refused; no items are
    // needed.
    Fill(stream, Access(2, "", "", {}));
    EXPECT_EQ(RaisedText([&] { own.ReadStream(stream); }), "(App1) Invalid key (Privileges).");
}

// The saved data contains the name of its file, and loading compares that with the name being
// opened. An exact copy under another name is therefore refused, even though the application key
// matches.
TEST_F(PrivilegesFilesTest, AFileOpensOnlyUnderTheNameItWasWrittenTo) {
    UseApplication(nullptr, "K1");
    Package.SaveToFile(PathOf("ann.acc"));
    const TBytes saved = TFileBytes(PathOf("ann.acc"));
    WriteFileBytes(PathOf("bob.acc"), saved);
    // Lowers item 1 to 0, so the 2 seen after the load must come from the file.
    Package.ResetAccess();
    Package.LoadFromFile(PathOf("ann.acc"));
    EXPECT_EQ(Levels(), (std::vector<int>{2, 0}));
    EXPECT_EQ(RaisedText([&] { Package.LoadFromFile(PathOf("bob.acc")); }), "(PkgPri) Invalid key (Privileges).");
    // Data for a stream carries no name, so it opens only as a stream.
    WriteFileBytes(PathOf("carl.acc"), WrittenAccess());
    EXPECT_EQ(RaisedText([&] { Package.LoadFromFile(PathOf("carl.acc")); }), "(PkgPri) Invalid key (Privileges).");
    // The reverse case: bytes saved for a file hold a name, and a plain stream has none to match
    // it.
    EXPECT_EQ(RaisedText([&] { ReadAccess(saved); }), "(PkgPri) Invalid key (Privileges).");
}

// The reader has to check the whole stream before it applies any of it. The first pair of the good
// stream would set item 1 to 0, so a reader that applied pairs as it went would fail on the longer
// cuts.
TEST_F(PrivilegesFilesTest, ADamagedAccessStreamLeavesThePackageAsItWas) {
    const TBytes good = Access(2, "", "", {{1, 0}, {300, 1}});
    std::vector<TBytes> damaged;
    // Every proper prefix, from no bytes at all to all but the last one, so the cut falls inside
    // the header, the strings, the count and the pairs in turn.
    for (size_t n = 0; n < good.size(); ++n) damaged.emplace_back(good.begin(), good.begin() + static_cast<long>(n));
    // Levels run from 0 to 2. This value and the -1 below lie just outside the two ends.
    damaged.push_back(Access(2, "", "", {{1, 3}}));  // no such level
    damaged.push_back(Access(2, "", "", {{1, -1}}));
    TBytes huge = Access(2, "", "", {});
    // With no pairs the stream ends in the count, marker 0x02 and value 0. Changing the last byte
    // makes the count 127 with nothing behind it.
    huge.back() = 0x7F;  // a count that the stream cannot hold
    damaged.push_back(huge);
    for (const TBytes& bytes : damaged) {
        // The prefix is Form1, the owner, while the key errors of this same package begin with
        // PkgPri.
        EXPECT_EQ(RaisedText([&] { ReadAccess(bytes); }), "(Form1) Incorrect identification (Privileges).")
            << bytes.size();
        EXPECT_EQ(Levels(), (std::vector<int>{2, 0})) << bytes.size();
        EXPECT_EQ(Package.Description(), "Acc") << bytes.size();
        EXPECT_EQ(Package.Key(), "pk") << bytes.size();
    }
}

TEST_F(PrivilegesFilesTest, AnotherTagOrANewerVersionIsRefused) {
    TBytes other = Access(2, "", "", {});
    // Byte 0 is the length of the signature, so index 3 falls among the digits in front of the
    // tag. One changed character there is enough for a refusal.
    other[3] = 'X';
    EXPECT_EQ(RaisedText([&] { ReadAccess(other); }), "(Form1) Incorrect identification (Privileges).");
    TBytes lower = Access(2, "", "", {{1, 0}});
    // The tag starts at index 12, after the length byte and eleven characters. For QzAccess the
    // length is 19, so the loop covers 13 to 19 and leaves "Qzaccess", which is still accepted:
    // the case of these letters doesn't count.
    for (size_t i = 13; i < 1u + lower[0]; ++i) lower[i] = static_cast<Byte>(std::tolower(lower[i]));
    ReadAccess(lower);
    EXPECT_EQ(Package.FindById(1)->Level(), 0);
    // A version above 2 has an error of its own, so that a newer file can be told from a damaged
    // one.
    EXPECT_EQ(RaisedText([&] { ReadAccess(Access(3, "", "", {})); }), "(Form1) Incorrect version (Privileges).");
}

TEST_F(PrivilegesFilesTest, VisibilityIsWrittenAtVersionSix) {
    // One hidden and one visible item, so that both flag bytes, 0x08 for false and 0x09 for true,
    // appear in the result.
    Package.FindById(300)->SetVisible(false);
    TMemoryStream stream;
    Package.SaveVisiblesToStream(stream);
    // The head is laid out as in an access stream; each Id is then followed by a flag instead of a
    // level. No application is active, so its key is written empty.
    const TBytes expected = TBodyBytes(Header("QzVisibles", 6))
                                .Str("Acc")
                                .Scrambled("", ScrambleMask)
                                .Scrambled("", ScrambleMask)
                                .Scrambled("pk", ScrambleMask)
                                .Int(2)
                                .Int(1)
                                .Bool(true)
                                .Raw({0x03, 0x2C, 0x01})
                                .Bool(false)
                                .Get();
    EXPECT_EQ(BytesOf(stream), expected);
}

TEST_F(PrivilegesFilesTest, VisibilityOfEveryVersionIsRead) {
    for (Word version = 0; version <= 6; ++version) {
        Package.SetKey("old");
        TBodyBytes body(Header("QzVisibles", version));
        body.Str("V").Scrambled("", ScrambleMask).Scrambled("", ScrambleMask);
        // As with access streams, the package key arrives with version 2. Nothing else in the
        // layout differs between versions 0 and 6.
        if (version >= 2) body.Scrambled("vk", ScrambleMask);
        body.Int(2).Int(1).Bool(false).Int(300).Bool(true);
        TMemoryStream stream;
        Fill(stream, body.Get());
        // The previous round left this item visible. Hiding it first means that the true expected
        // below has to come from the stream.
        Package.FindById(300)->SetVisible(false);
        Package.LoadVisiblesFromStream(stream);
        EXPECT_FALSE(Package.FindById(1)->Visible()) << version;
        EXPECT_TRUE(Package.FindById(300)->Visible()) << version;
        EXPECT_EQ(Package.Key(), version >= 2 ? "vk" : "old") << version;
    }
    TMemoryStream newer;
    // A header with no body behind it. The version error shows that the version is judged before
    // the body is read; otherwise the missing body would be reported as an incorrect
    // identification.
    Fill(newer, Header("QzVisibles", 7));
    EXPECT_EQ(RaisedText([&] { Package.LoadVisiblesFromStream(newer); }), "(Form1) Incorrect version (Privileges).");
}

TEST_F(PrivilegesFilesTest, VisibilityFilesKeepTheirNameAndNeedOne) {
    Package.FindById(1)->SetVisible(false);
    Package.SaveVisiblesToFile(PathOf("Privileges.vis"));
    Package.FindById(1)->SetVisible(true);
    Package.LoadVisiblesFromFile(PathOf("Privileges.vis"));
    EXPECT_FALSE(Package.FindById(1)->Visible());
    // The same bytes under another name, refused by the same name check as for access files.
    WriteFileBytes(PathOf("Other.vis"), TFileBytes(PathOf("Privileges.vis")));
    EXPECT_EQ(RaisedText([&] { Package.LoadVisiblesFromFile(PathOf("Other.vis")); }),
              "(PkgPri) Invalid key (Privileges).");
    // A name made only of spaces counts as missing, for saving as well as for loading. The message
    // text in the fixture has no final period, and the raised one does.
    for (const char* blank : {"", "  "}) {
        EXPECT_EQ(RaisedText([&] { Package.SaveVisiblesToFile(blank); }),
                  "(PkgPri) It lacks to specify the file type.");
        EXPECT_EQ(RaisedText([&] { Package.LoadVisiblesFromFile(blank); }),
                  "(PkgPri) It lacks to specify the file type.");
    }
}

TEST_F(PrivilegesFilesTest, TheFolderIsTheApplicationsPathAgainstTheProgramsFolder) {
    const String program = IncludeTrailingPathDelimiter(ExtractFilePath(ParamStr(0)));
    // Without a host there is no application path, and the program's folder is used.
    EXPECT_EQ(Package.GetPath(), program);
    UseApplication(nullptr);
    // The host is asked on each call, so changing FPath takes effect without installing it again.
    // A relative path is resolved against the program's folder and gets a trailing separator.
    FHost.FPath = "data/users";
    EXPECT_EQ(Package.GetPath(), ExpandFileName(program + "data/users") + "/");
    // An absolute path is used as it is, apart from the separator added at its end.
    FHost.FPath = "/srv/priv";
    EXPECT_EQ(Package.GetPath(), "/srv/priv/");
    EXPECT_EQ(Package.GetFullFileName("ann"), "/srv/priv/ann.acc");
    // A path of spaces only falls back to the program's folder, as an absent one does.
    FHost.FPath = "   ";
    EXPECT_EQ(Package.GetPath(), program);
}

// Fixture for the definitions format, which stores the tree of items itself and not just values
// for items that exist. The package belongs to FApp, so its errors begin with App1.
class PrivilegeDefinitionsTest : public PrivilegesTest {
protected:
    TQzPkgPrivileges& Package = *new TQzPkgPrivileges(&FApp);

    void Load(const TBytes& bytes) {
        TMemoryStream stream;
        Fill(stream, bytes);
        Package.LoadDefinitionsFromStream(stream);
    }
    // Id, parent Id, caption, level and flag of every item.
    std::vector<std::tuple<Integer, Integer, String, int, bool>> Shape() {
        std::vector<std::tuple<Integer, Integer, String, int, bool>> shape;
        for (Integer i = 0; i < Package.Count(); ++i) {
            const TQzPkgPrivilegesItem* item = Package.Items(i);
            // A root is given the parent Id -1, the same value that the format stores for it, so
            // rows can be compared directly with what was written.
            shape.emplace_back(item->Id(), item->Parent() ? item->Parent()->Id() : -1, item->Caption(), item->Level(),
                               item->Visible());
        }
        return shape;
    }
};

TEST_F(PrivilegeDefinitionsTest, DefinitionsAreWrittenAtVersionFive) {
    Package.SetDefinitionsDescription("Defs");
    TQzPkgPrivilegesItem* root = Package.AddItem(10);
    root->SetCaption("Sales");
    root->CaptionId().SetLabel("User", 215);
    root->Image().SetImage("FixImages", 99);
    TQzPkgPrivilegesItem* child = Package.AddItem(11);
    child->SetParent(root);
    child->SetLevel(1);
    child->SetCaption("Invoices");
    TMemoryStream stream;
    Package.SaveDefinitionsToStream(stream);
    // Each item is Id, parent Id, caption, the package name and Id of its caption text, level,
    // visible flag, and the package name and Id of its image. A reference that isn't set is an
    // empty name and -1. 215 is above 127 and so takes the two-byte form.
    const TBytes expected = TBodyBytes(Header("QzPrivileges", 5))
                                .Str("Defs")
                                .Int(2)
                                .Int(10)
                                .Int(-1)
                                .Str("Sales")
                                .Str("User")
                                .Int(215)
                                .Int(2)
                                .Bool(true)
                                .Str("FixImages")
                                .Int(99)
                                .Int(11)
                                .Int(10)
                                .Str("Invoices")
                                .Str("")
                                .Int(-1)
                                .Int(1)
                                .Bool(true)
                                .Str("")
                                .Int(-1)
                                .Get();
    EXPECT_EQ(BytesOf(stream), expected);
    // Emptied first, so that everything checked below was rebuilt from the bytes.
    Package.Clear();
    Load(expected);
    EXPECT_EQ(Package.DefinitionsDescription(), "Defs");
    EXPECT_EQ(Package.FindById(10)->CaptionId().PkgName(), "User");
    EXPECT_EQ(Package.FindById(10)->CaptionId().Id(), 215);
    EXPECT_EQ(Package.FindById(10)->Image().PkgName(), "FixImages");
    EXPECT_EQ(Package.FindById(10)->Image().Id(), 99);
    using TRow = std::tuple<Integer, Integer, String, int, bool>;
    EXPECT_EQ(Shape(), (std::vector<TRow>{{10, -1, "Sales", 2, true}, {11, 10, "Invoices", 1, true}}));
}

TEST_F(PrivilegeDefinitionsTest, DefinitionsOfEveryVersionAreRead) {
    using TRow = std::tuple<Integer, Integer, String, int, bool>;
    // The format grew by version: the description came with 2, the visible flag with 3, the parent
    // Id with 4 and the image reference with 5. What a version lacks falls back to visible, to no
    // parent, and to the description already there.
    for (Word version = 0; version <= 5; ++version) {
        Package.SetDefinitionsDescription("old");
        TBodyBytes body(Header("QzPrivileges", version));
        if (version >= 2) body.Str("new");
        body.Int(2);
        for (Integer id : {1, 2}) {
            body.Int(id);
            if (version >= 4) body.Int(id == 2 ? 1 : -1);
            body.Str(id == 1 ? "A" : "B").Str("").Int(-1).Int(id == 1 ? 2 : 1);
            if (version >= 3) body.Bool(id == 1);
            if (version >= 5) body.Str("").Int(-1);
        }
        // The package still holds the items of the previous round. Shape() must show just two
        // rows, so loading replaces the items and doesn't add to them.
        Load(body.Get());
        const std::vector<TRow> expected =
            version >= 4   ? std::vector<TRow>{{1, -1, "A", 2, true}, {2, 1, "B", 1, false}}
            : version == 3 ? std::vector<TRow>{{1, -1, "A", 2, true}, {2, -1, "B", 1, false}}
                           : std::vector<TRow>{{1, -1, "A", 2, true}, {2, -1, "B", 1, true}};
        EXPECT_EQ(Shape(), expected) << version;
        EXPECT_EQ(Package.DefinitionsDescription(), version >= 2 ? "new" : "old") << version;
    }
}

// A parent is looked up among the items read so far. Item 2 names 1, which comes later, and item 3
// names itself, so neither finds one and both become roots.
TEST_F(PrivilegeDefinitionsTest, AChildBeforeItsParentIsARootAndANegativeIdEndsTheList) {
    TBodyBytes body(Header("QzPrivileges", 5));
    body.Str("").Int(4);
    body.Int(2).Int(1).Str("B").Str("").Int(-1).Int(2).Bool(true).Str("").Int(-1);
    body.Int(1).Int(-1).Str("A").Str("").Int(-1).Int(2).Bool(true).Str("").Int(-1);
    body.Int(3).Int(3).Str("C").Str("").Int(-1).Int(2).Bool(true).Str("").Int(-1);  // its own parent
    // The count promises four items, but a negative Id in the fourth place ends the list early
    // without an error.
    body.Int(-1);
    Load(body.Get());
    using TRow = std::tuple<Integer, Integer, String, int, bool>;
    EXPECT_EQ(Shape(), (std::vector<TRow>{{2, -1, "B", 2, true}, {1, -1, "A", 2, true}, {3, -1, "C", 2, true}}));
}

TEST_F(PrivilegeDefinitionsTest, DamagedDefinitionsLeaveThePackageAsItWas) {
    // An item that none of the damaged streams contains; it must be the only one left after each
    // refusal.
    Package.AddItem(5)->SetCaption("kept");
    std::vector<TBytes> damaged;
    const auto item = [](TBodyBytes& b, Integer id, Integer level) {
        b.Int(id).Int(-1).Str("X").Str("").Int(-1).Int(level).Bool(true).Str("").Int(-1);
    };
    TBodyBytes tooHigh(Header("QzPrivileges", 5));
    tooHigh.Str("").Int(1);
    // Id 10000 is beyond what the reader accepts, although the rest of the stream is well formed.
    item(tooHigh, 10000, 2);
    damaged.push_back(tooHigh.Get());
    TBodyBytes badLevel(Header("QzPrivileges", 5));
    badLevel.Str("").Int(1);
    item(badLevel, 1, 9);
    damaged.push_back(badLevel.Get());
    TBodyBytes shortList(Header("QzPrivileges", 5));
    // The largest 32-bit count with a single item behind it. The reader must fail when the data
    // runs out, and keep nothing of the item it did read.
    shortList.Str("").Int(0x7FFFFFFF);
    item(shortList, 1, 2);
    damaged.push_back(shortList.Get());
    TBodyBytes negativeOld(Header("QzPrivileges", 3));
    // In version 3 a negative Id is an error, whereas in version 5 it ends the list.
    negativeOld.Str("").Int(1).Int(-4).Str("X").Str("").Int(-1).Int(2).Bool(true);
    damaged.push_back(negativeOld.Get());
    for (Word version : {Word{3}, Word{5}}) {
        TBodyBytes negativeCount(Header("QzPrivileges", version));
        negativeCount.Str("").Int(-1);
        damaged.push_back(negativeCount.Get());
    }
    const TBytes whole = damaged.front();  // a copy: the list grows below
    // Cuts at lengths 0, 7, 14 and so on. Those below 34 end inside the header, the later ones in
    // the body.
    for (size_t n = 0; n + 1 < whole.size(); n += 7)
        damaged.emplace_back(whole.begin(), whole.begin() + static_cast<long>(n));
    for (const TBytes& bytes : damaged) {
        EXPECT_EQ(RaisedText([&] { Load(bytes); }), "(App1) Incorrect identification (Privileges).") << bytes.size();
        // Stops the test if the count is wrong, since the next line needs Items(0) to exist.
        ASSERT_EQ(Package.Count(), 1) << bytes.size();
        EXPECT_EQ(Package.Items(0)->Caption(), "kept");
    }
}

TEST_F(PrivilegeDefinitionsTest, StoredVisibilityFlagsLoadAsTheyAreAndSaveBackUnchanged) {
    using TRow = std::tuple<Integer, Integer, String, int, bool>;
    struct TCase {
        bool parent, child;
    };
    // All four combinations, because a flag is stored for each item by itself: a visible child
    // under a hidden parent must load as visible, and a hidden parent must not change what is
    // saved for the child.
    const TCase cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const TCase& c : cases) {
        const TBytes stored = TBodyBytes(Header("QzPrivileges", 5))
                                  .Str("")
                                  .Int(2)
                                  .Int(1)
                                  .Int(-1)
                                  .Str("P")
                                  .Str("")
                                  .Int(-1)
                                  .Int(2)
                                  .Bool(c.parent)
                                  .Str("")
                                  .Int(-1)
                                  .Int(2)
                                  .Int(1)
                                  .Str("C")
                                  .Str("")
                                  .Int(-1)
                                  .Int(2)
                                  .Bool(c.child)
                                  .Str("")
                                  .Int(-1)
                                  .Get();
        Load(stored);
        EXPECT_EQ(Shape(), (std::vector<TRow>{{1, -1, "P", 2, c.parent}, {2, 1, "C", 2, c.child}}))
            << c.parent << c.child;
        TMemoryStream saved;
        Package.SaveDefinitionsToStream(saved);
        EXPECT_EQ(BytesOf(saved), stored) << c.parent << c.child;
    }
}

TEST_F(PrivilegeDefinitionsTest, OnlyTheApplicationsPackageKeepsDefinitionsInItsFormData) {
    Package.AddItem(3)->SetCaption("C");
    UseApplication(&Package);
    TMemoryStream data;
    Package.SaveToStream(data);
    TMemoryStream definitions;
    Package.SaveDefinitionsToStream(definitions);
    // For the package that the host names as the application's, the form data is the definitions
    // stream, byte for byte.
    EXPECT_EQ(BytesOf(data), BytesOf(definitions));

    TQzPkgPrivileges& onForm = *new TQzPkgPrivileges(&FForm);
    TMemoryStream nothing;
    onForm.SaveToStream(nothing);
    EXPECT_EQ(nothing.Size(), 0);
    // The stream does hold a definition, but a package on a form takes none from its form data,
    // just as it wrote none above.
    onForm.LoadFromStream(data);
    EXPECT_EQ(onForm.Count(), 0);
}

}  // namespace

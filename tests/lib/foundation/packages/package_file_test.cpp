/*
 * Checks how a package builds its file name, writes and reads its file, and behaves when that goes
 * wrong. The fixture gives each test a temporary folder, which FilePackage, WriteFile,
 * FolderEntries and TFileBytes all work in. In file mode SetFileName loads at once unless an
 * update is open, so tests that only want to store a name put it between BeginUpdate and
 * EndUpdate, before SaveFile or LoadInitial uses it. Errors arrive either as exceptions or through
 * the application exception handler, depending on whether one is set for the deferred load.
 */
#include "package_fixture.h"

#include <filesystem>
#include <unistd.h>

#include "lib/foundation/runtime/application_errors.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/files.h"

namespace {

// Each test works in a folder of its own, which it leaves empty.
class PackageFile : public PackageTest {
protected:
    // The process id and the test name keep the folders of test programs running side by side
    // apart. The closing slash matters, because the helpers append file names to FFolder directly.
    PackageFile() {
        FFolder =
            (std::filesystem::temp_directory_path() / ("qz_pkg_" + std::to_string(getpid()) + "_" +
                                                       ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                .string() +
            "/";
        ForceDirectories(FFolder);
    }
    ~PackageFile() override {
        // A handler may hold references to locals of the test that has just ended, so it is
        // removed before anything else can report through it.
        SetApplicationExceptionHandler(nullptr);
        std::filesystem::remove_all(FFolder);
    }

    // A package of the folder in rimFILE mode.
    std::unique_ptr<TSamplePkg> FilePackage() {
        auto package = std::make_unique<TSamplePkg>(&FForm);
        package->SetPath(FFolder);
        package->SetInitMode(rimFILE);
        return package;
    }
    // Writes a package of these items as the file `name`.
    void WriteFile(const String& name, std::vector<TSampleItem> items) {
        // SaveToFile gets the whole path, extension included, so this package needs neither an
        // owner nor a folder nor file mode.
        TSamplePkg package(nullptr);
        package.SetItems(std::move(items));
        package.SaveToFile(FFolder + name);
    }
    std::vector<String> FolderEntries() const {
        std::vector<String> names;
        for (const auto& entry : std::filesystem::directory_iterator(FFolder))
            names.push_back(entry.path().filename().string());
        // A directory iterator gives its entries in no fixed order; sorting makes the list
        // comparable with a literal one.
        std::sort(names.begin(), names.end());
        return names;
    }
    TBytes TFileBytes(const String& name) const {
        TMemoryStream stream;
        stream.LoadFromFile(FFolder + name);
        return BytesOf(stream);
    }

    String FFolder;
};

TEST_F(PackageFile, FullFileNames) {
    TSamplePkg package(&FForm);
    package.SetPath("/packages");
    // The default extension works with or without its dot, so "dis" and ".dis" both give
    // Standard.dis, and an empty one adds nothing. A backslash in the name becomes a slash.
    const struct {
        const char* defaultExt;
        const char* fileName;
        const char* full;
    } cases[] = {
        {"dis", "Standard", "/packages/Standard.dis"},
        {".dis", "Standard", "/packages/Standard.dis"},
        {"dis", "Standard.lan", "/packages/Standard.lan"},  // an extension of its own stays
        {"", "Standard", "/packages/Standard"},
        {"pim", "sub\\Images", "/packages/sub/Images.pim"},
    };
    for (const auto& c : cases) {
        package.SetDefaultExt(c.defaultExt);
        EXPECT_EQ(package.GetFullFileName(c.fileName), c.full) << c.defaultExt << " " << c.fileName;
    }
    package.SetPath("/packages/");
    package.SetDefaultExt("");
    // A path that already ends in a slash gets no second one.
    EXPECT_EQ(package.GetFullFileName("a"), "/packages/a");
    package.SetPath("");
    package.SetDefaultExt("dis");
    EXPECT_EQ(package.GetFullFileName("Standard"), ExtractFilePath(ParamStr(0)) + "Standard.dis");
}

TEST_F(PackageFile, SavedAndLoadedByFileName) {
    auto written = FilePackage();
    written->SetItems(SomeItems());
    written->SetDescription("Stored");
    EXPECT_TRUE(written->Modified());
    EXPECT_THROW(written->SetFileName("Stock"), Exception);  // no such file yet
    ASSERT_EQ(written->FileName(), "");
    // Inside the update the name is stored without a load, so SaveFile can create the file that
    // the direct call above could not find.
    written->BeginUpdate();
    written->SetFileName("Stock");
    written->EndUpdate();
    written->SaveFile();
    EXPECT_FALSE(written->Modified());
    EXPECT_EQ(FolderEntries(), std::vector<String>{"Stock.smp"});
    // Written streams the same package into memory, so the file must hold exactly those bytes and
    // nothing around them.
    EXPECT_EQ(TFileBytes("Stock.smp"), Written(*written));

    auto read = FilePackage();
    read->SetFileName("Stock");
    EXPECT_EQ(read->FileName(), "Stock");
    EXPECT_EQ(read->Items(), SomeItems());
    EXPECT_EQ(read->Description(), "Stored");
    EXPECT_FALSE(read->Modified());
    EXPECT_EQ(read->CurrentFile(), "");
    TDateTime age = 0;
    ASSERT_TRUE(FileAge(FFolder + "Stock.smp", age));
    // A TDateTime counts days, so 1.0 / 86400 lets the two values differ by one second.
    EXPECT_NEAR(read->FileDate(), age, 1.0 / 86400);
}

TEST_F(PackageFile, SavingReplacesTheOldFileOnlyWhenComplete) {
    WriteFile("Stock.smp", SomeItems());
    const TBytes before = TFileBytes("Stock.smp");
    TSamplePkg package(&FForm);
    package.SetFailWriting(true);
    // This package has no items, unlike the one on disk, so even a complete overwrite would show
    // as a difference from `before`.
    EXPECT_THROW(package.SaveToFile(FFolder + "Stock.smp"), EWriteError);
    EXPECT_EQ(TFileBytes("Stock.smp"), before);
    EXPECT_EQ(FolderEntries(), std::vector<String>{"Stock.smp"});  // no temporary file left
    EXPECT_EQ(package.CurrentFile(), "");

    package.SetFailWriting(false);
    package.SaveToFile(FFolder + "Stock.smp");
    EXPECT_EQ(TFileBytes("Stock.smp"), Written(package));
}

TEST_F(PackageFile, ADamagedFileNamesItselfAndChangesNothing) {
    WriteFile("Good.smp", SomeItems());
    TBytes damaged = TFileBytes("Good.smp");
    // The last item ends in a block of 1000 bytes, so the cut falls inside that block: the header
    // and the earlier items still read well, and the failure comes late, when a careless load
    // would already have replaced them.
    damaged.resize(damaged.size() - 10);
    TMemoryStream stream;
    stream.WriteBuffer(damaged.data(), static_cast<Int64>(damaged.size()));
    stream.SaveToFile(FFolder + "Bad.smp");

    auto package = FilePackage();
    package->SetFileName("Good");
    // Message 90 has its '%s' filled with the file name including the default extension, but
    // without the folder.
    EXPECT_EQ(RaisedText([&] { package->SetFileName("Bad"); }), "(Form1) File Id 'Bad.smp' incorrect. (Sample).");
    EXPECT_EQ(package->FileName(), "Good");
    EXPECT_EQ(package->Items(), SomeItems());
    EXPECT_EQ(package->CurrentFile(), "");
}

TEST_F(PackageFile, AMissingFileKeepsThePreviousNameAtRunTime) {
    WriteFile("Good.smp", SomeItems());
    auto package = FilePackage();
    package->SetFileName("Good");
    EXPECT_EQ(RaisedText([&] { package->SetFileName("Missing"); }),
              "(Form1) File '" + FFolder + "Missing.smp' not found.");
    EXPECT_EQ(package->FileName(), "Good");

    package->SetDesigning(true);  // at design time the new name stays
    // The load still raises at design time; what differs is the name that remains afterwards.
    EXPECT_THROW(package->SetFileName("Missing"), Exception);
    EXPECT_EQ(package->FileName(), "Missing");
}

TEST_F(PackageFile, ModesAndNames) {
    TSamplePkg package(&FForm);
    package.SetName("Pkg1");
    package.SetFileName("Ignored");  // form data: a name outside loading is ignored
    EXPECT_EQ(package.FileName(), "");

    package.SetInitMode(rimFILE);
    package.LoadFile();  // no file name: nothing to read, nothing raised
    package.LoadInitial();
    package.BeginUpdate();
    package.SetFileName("Kept");
    package.EndUpdate();
    EXPECT_EQ(package.FileName(), "Kept");
    package.SetInitMode(rimDFM);
    EXPECT_EQ(package.FileName(), "");  // a new mode starts without a file

    // Two blanks count as no name, and loading and saving raise the same message 3.
    EXPECT_EQ(RaisedText([&] { package.LoadFromFile("  "); }), "(Pkg1) It lacks to specify the file type.");
    EXPECT_EQ(RaisedText([&] { package.SaveToFile(""); }), "(Pkg1) It lacks to specify the file type.");
}

TEST_F(PackageFile, AFileOnlyKindStaysInFileMode) {
    // The second argument makes this a file-only package, whose mode is rimFILE from the start;
    // the request for rimDFM below is ignored without an exception.
    TSamplePkg package(&FForm, true);
    EXPECT_TRUE(package.FileOnly());
    EXPECT_EQ(package.InitMode(), rimFILE);
    package.SetInitMode(rimDFM);
    EXPECT_EQ(package.InitMode(), rimFILE);
}

TEST_F(PackageFile, TheDeferredLoadReportsErrorsAndGoesOn) {
    std::vector<String> reported;
    // With a handler set, LoadInitial hands the error to it and returns normally. The messages are
    // collected so that the test can also count the reports.
    SetApplicationExceptionHandler([&](TObject*, const Exception& e) { reported.push_back(e.Message()); });
    auto package = FilePackage();
    package->BeginUpdate();
    package->SetFileName("Missing");
    package->EndUpdate();
    package->SetItems(SomeItems());
    ASSERT_TRUE(package->Modified());
    package->LoadInitial();
    EXPECT_EQ(reported, std::vector<String>{"(Form1) File '" + FFolder + "Missing.smp' not found."});
    // The failed load clears Modified all the same, while the items set before it stay.
    EXPECT_FALSE(package->Modified());
    EXPECT_EQ(package->Items(), SomeItems());

    // The same steps with a file that exists replace the items by its single one and add no second
    // report.
    WriteFile("Good.smp", {{1, "one", false, 0, ' ', {}}});
    package->BeginUpdate();
    package->SetFileName("Good");
    package->EndUpdate();
    package->LoadInitial();
    EXPECT_EQ(package->Items().size(), 1u);
    EXPECT_EQ(reported.size(), 1u);
}

TEST_F(PackageFile, WithoutAReporterTheDeferredLoadErrorTravelsOn) {
    auto package = FilePackage();
    package->BeginUpdate();
    package->SetFileName("Missing");
    package->EndUpdate();
    EXPECT_THROW(package->LoadInitial(), Exception);
    // The exception must not leave an update open, since changes made during one do not notify.
    EXPECT_FALSE(package->IsUpdating());
}

TEST_F(PackageFile, ChangesNotifyOutsideUpdatesOnly) {
    TSamplePkg outer(&FForm);
    TSamplePkg inner(&outer);  // as the packages a display or language package owns
    int changes = 0;
    inner.OnChange = [&](TObject* sender) {
        EXPECT_EQ(sender, &inner);
        ++changes;
    };
    inner.SetDescription("a");
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(inner.Modified());

    inner.SetModified(false);
    outer.BeginUpdate();
    // An update on the owner counts as loading for the package it owns, so the next change to
    // `inner` neither notifies nor marks it as modified.
    EXPECT_TRUE(IsPkgLoading(&inner));
    inner.SetDescription("b");
    outer.EndUpdate();
    outer.EndUpdate();  // an extra one leaves the count at 0
    EXPECT_FALSE(IsPkgLoading(&inner));
    // Still 1: the change to "b" was dropped as a notification, not kept until the update ended.
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(inner.Modified());
    inner.SetDescription("b");  // unchanged: nothing
    EXPECT_EQ(changes, 1);
}

}  // namespace

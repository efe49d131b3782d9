// What the package base takes from the application components: the package
// directory, and whether an owning application holds back changes.
#include "package_fixture.h"

#include "lib/foundation/runtime/link_objects.h"
#include "platform/rtl/files.h"

namespace {

class PackageAppHost : public PackageTest {
protected:
    // Hosts set in the tests capture locals of the test body by reference, so an empty host is put
    // back before a later test could call them.
    ~PackageAppHost() override { SetPkgAppHost({}); }
};

TEST_F(PackageAppHost, ThePackageDirectoryIsTheApplicationsPathOrTheProgramFolder) {
    const String programFolder = ExtractFilePath(ParamStr(0));
    TSamplePkg package(&FForm);
    EXPECT_EQ(package.GetPath(), programFolder);  // no active application

    String path;
    // `path` is captured by reference, so each later assignment changes what GetPath sees without
    // setting the host again.
    SetPkgAppHost({[&] { return path; }, nullptr});
    struct TCase {
        String path;
        String expected;
    };
    // Blank text counts as no path. A relative path goes behind the program folder, with
    // backslashes turned into slashes and `..` resolved, so "skins/../themes" ends as "themes"
    // there.
    const TCase cases[] = {
        {"", programFolder},
        {"   ", programFolder},
        {"/srv/packages", "/srv/packages"},
        {"skins", programFolder + "skins"},
        {"skins\\dark", programFolder + "skins/dark"},
        {"skins/../themes", programFolder + "themes"},
    };
    for (const TCase& c : cases) {
        path = c.path;
        EXPECT_EQ(package.GetPath(), c.expected) << "'" << c.path << "'";
    }
    path = "/srv/packages";
    EXPECT_EQ(package.GetFullFileName("Standard"), "/srv/packages/Standard.smp");
}

TEST_F(PackageAppHost, PackagesOfAnUpdatingApplicationHoldBackTheirChanges) {
    TComponent application(nullptr);
    TComponent other(nullptr);
    bool updating = true;
    // The owner is compared by address: `display` matches directly, `owned` only by way of its
    // owner `display`, and `elsewhere` not at all.
    SetPkgAppHost({nullptr, [&](const TComponent* owner) { return owner == &application && updating; }});
    auto* display = new TSamplePkg(&application);
    auto* owned = new TSamplePkg(display);  // a package of a package of the application
    auto* elsewhere = new TSamplePkg(&other);
    int changes = 0;
    for (TSamplePkg* package : {display, owned, elsewhere}) package->OnChange = [&](TObject*) { ++changes; };

    EXPECT_TRUE(IsPkgLoading(display));
    EXPECT_TRUE(IsPkgLoading(owned));
    EXPECT_FALSE(IsPkgLoading(elsewhere));
    owned->SetItems(SomeItems());
    display->SetItems(SomeItems());
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(owned->Modified());
    elsewhere->SetItems(SomeItems());
    EXPECT_EQ(changes, 1);

    updating = false;
    owned->SetItems({});
    // One change came from `elsewhere` and one from `owned` just now; the two held back earlier
    // are not delivered late.
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(owned->Modified());
}

TEST_F(PackageAppHost, APackageGivenAParentOutsideLoadingWaitsForNoLoad) {
    TSamplePkg moved(&FForm);
    TSamplePkg waiting(&FForm);
    ASSERT_TRUE(IsLinkWaitingForLoad(&moved.Link()));
    // FForm is not loading, so getting it as parent ends the wait of `moved`. `waiting` has the
    // same owner but no parent set, and goes on waiting.
    moved.SetParentComponent(&FForm);
    EXPECT_FALSE(IsLinkWaitingForLoad(&moved.Link()));
    EXPECT_TRUE(IsLinkRegistered(&moved.Link()));  // it still hears the broadcasts
    EXPECT_TRUE(IsLinkWaitingForLoad(&waiting.Link()));
}

}  // namespace

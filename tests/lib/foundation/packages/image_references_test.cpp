/*
 * Checks how a reference made of a package name, an image id and an optional default turns into a
 * live image, and when it reports a change. The fixture fills a display package with sized images
 * and installs a host through which the names System and User are looked up; other names lead to
 * packages that the tests create themselves. The tests then edit packages or references and
 * compare the image, the sizes and the number of OnChange calls. The last test passes references
 * to a recording filer to see which properties they would store.
 */
#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/image_fixture.h"
#include "lib/foundation/packages/set_names.h"
#include "lib/foundation/packages/image_references.h"
#include "platform/classes/filer.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/colors.h"
#include "platform/graphics/png_snapshot.h"

namespace {

// The active application as far as image look-ups see it: its display package.
class TImageLookupHost : public TQzDisplayHost {
public:
    explicit TImageLookupHost(TQzPkgDisplay& display) : FDisplay(display) {}
    TQzPkgDisplay* PkgDisplay() const override { return &FDisplay; }
    Integer ScaleSizeFrom(Integer size, Integer) const override { return size; }
    Integer ScaleSize(Integer size) const override { return size; }

private:
    TQzPkgDisplay& FDisplay;
};

// Records which properties a reference would write to a form file.
class TPropertyRecorder : public TFiler {
public:
    explicit TPropertyRecorder(TStream& stream) : TFiler(stream, 16) {}
    // hasData is the reference's own answer to whether the value needs storing, so the name is
    // kept on that flag alone and neither callback runs.
    void DefineProperty(const String& name, std::function<void(TReader&)>, std::function<void(TWriter&)>,
                        bool hasData) override {
        if (hasData) Stored.push_back(name);
    }
    void DefineBinaryProperty(const String&, std::function<void(TStream&)>, std::function<void(TStream&)>,
                              bool) override {}
    void FlushBuffer() override {}
    std::vector<String> Stored;
};

class TRecordedImage : public TQzMemoryImage {
public:
    using TQzMemoryImage::TQzMemoryImage;
    // The ancestor has to be set before DefineProperties runs, because it decides what needs
    // storing: User 7 is stored when there is no ancestor and skipped when the ancestor holds the
    // same values.
    std::vector<String> StoredProperties(TPersistent* ancestor = nullptr) {
        TMemoryStream stream;
        TPropertyRecorder recorder(stream);
        recorder.SetAncestor(ancestor);
        DefineProperties(recorder);
        return recorder.Stored;
    }
};

// Puts a display package behind the global look-up for the length of one test. FDisplay is
// declared before FHost, so it exists when the host binds to it and is destroyed after it.
class ImageReferences : public ImageTest {
protected:
    ImageReferences() : FHost(FDisplay) {
        // System images 3 and 5 (64 x 16), User image 7 (80 x 16).
        Read(FDisplay.SystemImages(), Body(7, {Sized(3, 64, 16), Sized(5, 64, 16)}));
        Read(FDisplay.UserImages(), Body(7, {Sized(7, 80, 16)}));
        SetActiveDisplayHost(&FHost);
    }
    // The active host is a global pointer to a member, so it has to be cleared before the members
    // go.
    ~ImageReferences() override { SetActiveDisplayHost(nullptr); }

    static TEntry Sized(Integer id, Integer width, Integer height) {
        TEntry e = TEntry::Full(id);
        e.ClassName = "TNoDecoding";  // sizes stay as the entry gives them
        e.Width = width;
        e.Height = height;
        return e;
    }
    TQzPkgImagesImage* System(Integer id) { return FDisplay.SystemImages().Images().FindById(id); }
    TQzPkgImagesImage* User(Integer id) { return FDisplay.UserImages().Images().FindById(id); }

    TQzPkgDisplay FDisplay{nullptr};
    TImageLookupHost FHost;
};

TEST_F(ImageReferences, WithoutActiveApplicationNothingResolvesAndNothingIsCached) {
    SetActiveDisplayHost(nullptr);
    TQzMemoryImage ref("", false, -1);
    ref.SetImage("system", 5);
    EXPECT_FALSE(ref.IsDefined());
    EXPECT_EQ(ref.GetImage(), nullptr);
    EXPECT_TRUE(ref.IsEmpty());
    EXPECT_EQ(ref.GetWidth(), 0);
    // The reference itself is not touched here. Had the earlier miss been remembered, GetImage
    // would still return null with the host back in place.
    SetActiveDisplayHost(&FHost);
    EXPECT_EQ(ref.GetImage(), System(5));
}

// The constructor takes the default package, whether a default is used, and the default id. An Id
// of -2 means the reference is on its default, -1 that it names no image.
TEST_F(ImageReferences, SystemAndUserNameTheDisplayPackagesImages) {
    TQzMemoryImage ref("System", true, 3);
    EXPECT_EQ(ref.Id(), -2);
    EXPECT_TRUE(ref.IsDefined());
    EXPECT_EQ(ref.GetImage(), System(3));
    ref.SetPkgName("User");
    ref.SetId(7);
    EXPECT_EQ(ref.GetImage(), User(7));
    EXPECT_EQ(ref.GetWidth(), 80);
    // With -1 the reference is empty and has no width although it has a default, so a null test on
    // GetImage cannot stand in for IsEmpty.
    ref.SetId(-1);
    EXPECT_TRUE(ref.IsEmpty());
    EXPECT_EQ(ref.GetWidth(), 0);
    EXPECT_EQ(ref.GetImage(), System(3));  // the default still answers GetImage
    EXPECT_EQ(FindImagePackage("sYsTeM"), &FDisplay.SystemImages());
    EXPECT_EQ(FindImagePackage("USER"), &FDisplay.UserImages());
}

// Image 9 exists only in the package on the data module, while the display's System images are 3
// and 5. A hit would mean that a package of the same name had taken the display's place.
TEST_F(ImageReferences, AStandAlonePackageNamedSystemIsNeverFoundUnderThatName) {
    TComponent dataModule(nullptr);
    TQzPkgImages package(&dataModule);
    package.SetPkgName("System");
    Read(package, Body(7, {Sized(9, 16, 16)}));
    TQzMemoryImage ref("", false, -1);
    ref.SetImage("System", 9);
    EXPECT_EQ(ref.GetImage(), nullptr);
}

// 64 x 16 gives four states of 16, and 32 x 16 gives two. 60 is no multiple of 16 and 80 would
// make five frames, so both count as one state as wide as the image. A height of 0 gives one state
// as well and must not be used as a divisor.
TEST_F(ImageReferences, StateCountAndWidth) {
    struct TCase {
        Integer width, height, states, stateWidth;
    };
    const TCase cases[] = {{64, 16, 4, 16}, {80, 16, 1, 80}, {60, 16, 1, 60},
                           {16, 16, 1, 16}, {32, 16, 2, 16}, {48, 0, 1, 48}};
    for (const TCase& c : cases) {
        // The package lives for one round, so the name Strips cannot lead to the strip of an
        // earlier case.
        TQzPkgImages package(&FForm);
        package.SetPkgName("Strips");
        Read(package, Body(7, {Sized(1, c.width, c.height)}));
        TQzMemoryImage ref("", false, -1);
        ref.SetImage("Strips", 1);
        EXPECT_EQ(ref.GetStateCount(), c.states) << c.width << "x" << c.height;
        EXPECT_EQ(ref.GetStateWidth(), c.stateWidth) << c.width << "x" << c.height;
    }
}

// How a painter shows one state of a strip: it resolves the reference and
// copies the state's frame out of the image's pixels.
TEST_F(ImageReferences, APainterDrawsTheFramesOfAStripThroughAReference) {
    const std::vector<uint32_t> colors = {0xE03030, 0x30A030, 0x3030E0, 0xE0C020};
    TQzPkgImages package(&FForm);
    package.SetPkgName("Buttons");
    package.Images().Add(0)->LoadFromGraphicStream(StreamOf(BmpBytes(*StripBitmap(64, 16, 16, colors))).get(),
                                                   TBitmap::StaticClass());
    TQzMemoryImage ref("", false, -1);
    ref.SetImage("Buttons", 0);
    ASSERT_EQ(ref.GetStateCount(), 4);
    const Integer stateWidth = ref.GetStateWidth();
    TBitmap pixels;
    pixels.LoadFromStream(*ref.GetImage()->GetBitmapStream());

    // The states drawn in reverse order, with a gap between them.
    TBitmap canvas;
    canvas.SetPixelFormat(pf24bit);
    canvas.SetSize(4 * (stateWidth + 4), ref.GetHeight());
    canvas.Canvas()->Brush()->SetColor(clWhite);
    canvas.Canvas()->FillRect(Rect(0, 0, canvas.Width(), canvas.Height()));
    for (Integer state = 0; state < 4; ++state) {
        // With frames of 16 and gaps of 4, state 0 lands at 60 and state 3 at 0. Copying the strip
        // as a whole would therefore fail the checks below.
        const Integer left = (3 - state) * (stateWidth + 4);
        canvas.Canvas()->CopyRect(Rect(left, 0, left + stateWidth, ref.GetHeight()), pixels.Canvas(),
                                  Rect(state * stateWidth, 0, (state + 1) * stateWidth, ref.GetHeight()));
    }
    // A picture to look at, where the test run keeps its pictures.
    if (const char* dir = std::getenv("QZ_TEST_OUTPUT"))
        SaveBitmapAsPng(canvas.Handle(), String(dir) + "/image_reference_states.png");
    for (Integer state = 0; state < 4; ++state) {
        const Integer left = (3 - state) * (stateWidth + 4);
        // For state 0 the three checks look at columns 60, 75 and 76: the first and last column of
        // the frame and the first of the gap. They catch a frame that is shifted, cut short or too
        // wide.
        EXPECT_EQ(canvas.ScanLine(0)[left], colors[static_cast<size_t>(state)]) << state;
        EXPECT_EQ(canvas.ScanLine(15)[left + stateWidth - 1], colors[static_cast<size_t>(state)]) << state;
        EXPECT_EQ(canvas.ScanLine(8)[left + stateWidth], 0xFFFFFFu) << state;
    }
}

TEST_F(ImageReferences, AnEmptyImageAnswersNilUntilDataArrives) {
    TQzPkgImages package(&FForm);
    package.SetPkgName("Late");
    TQzPkgImagesImage* image = package.Images().Add(2);
    TQzMemoryImage ref("", false, -1);
    ref.SetImage("Late", 2);
    int changes = 0;
    ref.OnChange = [&](TObject* sender) {
        EXPECT_EQ(sender, &ref);
        ++changes;
    };
    EXPECT_EQ(ref.GetImage(), nullptr);
    EXPECT_TRUE(ref.IsEmpty());
    // Loading data fires OnChange although neither the name nor the id of the reference has
    // changed, since its answer goes from null to an image.
    image->LoadFromGraphicStream(StreamOf(BmpBytes(*StripBitmap(4, 2, 2, {0x010203}))).get(), TBitmap::StaticClass());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(ref.GetImage(), image);
    EXPECT_EQ(ref.GetWidth(), 4);
}

TEST_F(ImageReferences, AReferenceThatFoundNothingFindsAnImageAddedLater) {
    TQzPkgImages package(&FForm);
    package.SetPkgName("Grow");
    TQzMemoryImage ref("", false, -1);
    ref.SetImage("Grow", 4);
    int changes = 0;
    ref.OnChange = [&](TObject*) { ++changes; };
    EXPECT_EQ(ref.GetImage(), nullptr);
    package.Images().Add(1);
    EXPECT_EQ(changes, 0);  // still nothing found
    // The new image has no data yet, but its id now matches, and that alone is reported.
    TQzPkgImagesImage* image = package.Images().Add(4);
    EXPECT_EQ(changes, 1);
    image->SetId(6);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(ref.GetImage(), nullptr);
}

TEST_F(ImageReferences, ImagesGoingAwayLeaveNoResolution) {
    auto package = std::make_unique<TQzPkgImages>(&FForm);
    package->SetPkgName("Temporary");
    Read(*package, Body(7, {Sized(1, 16, 16), Sized(2, 16, 16)}));
    TQzMemoryImage first("", false, -1), second("", false, -1);
    first.SetImage("Temporary", 1);
    second.SetImage("Temporary", 2);
    ASSERT_NE(first.GetImage(), nullptr);
    ASSERT_NE(second.GetImage(), nullptr);
    int changes = 0;
    first.OnChange = [&](TObject*) { ++changes; };
    package->Images().Delete(0);
    // Delete takes an index: id 1 is gone and id 2 has moved to index 0, where the next Delete(0)
    // finds it.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(first.GetImage(), nullptr);
    package->BeginUpdate();  // no refresh while loading, yet no stale image either
    package->Images().Delete(0);
    package->EndUpdate();
    EXPECT_EQ(second.GetImage(), nullptr);
    Read(*package, Body(7, {Sized(1, 16, 16)}));
    EXPECT_NE(first.GetImage(), nullptr);
    package.reset();
    // A reference that had kept its image pointer would hand out freed memory here.
    EXPECT_EQ(first.GetImage(), nullptr);
}

TEST_F(ImageReferences, RenamingAPackageResolvesItsReferencesAgain) {
    TQzPkgImages package(&FForm);
    package.SetPkgName("Old");
    Read(package, Body(7, {Sized(1, 16, 16)}));
    TQzMemoryImage ref("", false, -1);
    ref.SetImage("New", 1);
    int changes = 0;
    ref.OnChange = [&](TObject*) { ++changes; };
    EXPECT_EQ(ref.GetImage(), nullptr);
    package.SetPkgName("New");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(ref.GetImage(), package.Images().FindById(1));
}

TEST_F(ImageReferences, TwoPackagesOfOneNameTheOneUsedLastIsFoundFirst) {
    TQzPkgImages first(&FForm), second(&FForm);
    first.SetPkgName("Twin");
    second.SetPkgName("Other");
    Read(first, Body(7, {Sized(1, 16, 16)}));
    Read(second, Body(7, {Sized(1, 32, 16)}));
    second.SetPkgName("Twin");
    EXPECT_EQ(FindImagePackage("twin"), &first);
    first.SetPkgName("Away");
    TQzMemoryImage ref("", false, -1);
    ref.SetImage("Twin", 1);
    // While the first package is called Away, this look-up can only land on the second. It stays
    // in front after that, so it still answers when the first takes the name back.
    EXPECT_EQ(ref.GetWidth(), 32);
    first.SetPkgName("Twin");
    EXPECT_EQ(FindImagePackage("Twin"), &second);
}

TEST_F(ImageReferences, SettersFireOnlyOnRealChanges) {
    TQzMemoryImage ref("", false, -1);
    int changes = 0;
    ref.OnChange = [&](TObject*) { ++changes; };
    ref.SetImage("System", 5);
    ref.SetImage("System", 5);
    EXPECT_EQ(changes, 1);
    ASSERT_EQ(ref.GetImage(), System(5));
    ref.SetPkgName("SYSTEM");  // letter case only: the resolution stays
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(ref.PkgName(), "SYSTEM");
    ref.SetImage("system", 5);  // SetImage compares exactly
    EXPECT_EQ(changes, 2);
    ref.SetId(5);
    EXPECT_EQ(changes, 2);
    // A new default also moves the reference onto it: System 5 gives way, Id becomes -2, and the
    // whole step fires once.
    ref.SetDefault("User", 7);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(ref.Id(), -2);
    EXPECT_EQ(ref.GetImage(), User(7));
}

TEST_F(ImageReferences, AssigningAReferenceOnItsDefaultCopiesTheDefault) {
    TQzMemoryImage source("User", true, 7), target("", false, -1);
    target.Assign(&source);
    EXPECT_EQ(target.PkgName(), "User");
    // The target has no default of its own, so a copied -2 would lead nowhere. It gets the
    // source's default as its own name and id instead.
    EXPECT_EQ(target.Id(), 7);
    EXPECT_EQ(target.GetImage(), User(7));

    TQzMemoryImage explicitSource("", false, -1);
    explicitSource.SetImage("System", 3);
    int changes = 0;
    target.OnChange = [&](TObject*) { ++changes; };
    target.Assign(&explicitSource);
    EXPECT_EQ(target.PkgName(), "System");
    EXPECT_EQ(target.Id(), 3);
    EXPECT_EQ(changes, 1);
    explicitSource.SetPkgName("SYSTEM");
    target.Assign(&explicitSource);  // equal but for letter case: nothing
    EXPECT_EQ(changes, 1);
    // SetPkgName stores a new spelling without firing, whereas Assign leaves the old spelling in
    // place.
    EXPECT_EQ(target.PkgName(), "System");
}

TEST_F(ImageReferences, ForImageIsResolvedAndNamedAfterTheImage) {
    TQzPkgImages package(&FForm);
    package.SetPkgName("Picked");
    Read(package, Body(7, {Sized(4, 16, 16)}));
    std::unique_ptr<TQzMemoryImage> ref = TQzMemoryImage::CreateForImage(package.Images().FindById(4));
    EXPECT_EQ(ref->PkgName(), "Picked");
    EXPECT_EQ(ref->Id(), 4);
    EXPECT_EQ(ref->DefaultId(), -1);
    EXPECT_EQ(ref->GetImage(), package.Images().FindById(4));
}

TEST_F(ImageReferences, FormFilesStoreOnlyOwnValues) {
    struct TCase {
        const char* what;
        bool useDefault;
        String pkgName;
        Integer id;
        std::vector<String> stored;
    };
    // On a default the value that needs no storing is -2, and without one it is -1. That is why -1
    // is stored as Id in the fourth case but not in the first. Id 0 names a real image, so it is
    // stored.
    const TCase cases[] = {
        {"plain, nothing set", false, "", -1, {}},
        {"plain, own image", false, "Icons", 0, {"PkgName", "Id"}},
        {"on its default", true, "", -2, {}},
        {"default overridden by -1", true, "", -1, {"Id"}},
        {"default overridden by an image", true, "User", 7, {"PkgName", "Id"}},
    };
    for (const TCase& c : cases) {
        TRecordedImage ref("System", c.useDefault, 3);
        ref.SetImage(c.pkgName, c.id);
        EXPECT_EQ(ref.StoredProperties(), c.stored) << c.what;
    }
    // With an ancestor each property is compared with the ancestor's value: an equal User 7 stores
    // nothing, and once the ancestor has id 8 only Id differs.
    TRecordedImage ref("System", true, 3), ancestor("System", true, 3);
    ref.SetImage("User", 7);
    ancestor.SetImage("User", 7);
    EXPECT_TRUE(ref.StoredProperties(&ancestor).empty());
    ancestor.SetId(8);
    EXPECT_EQ(ref.StoredProperties(&ancestor), std::vector<String>{"Id"});
}

}  // namespace

// What an application writes into its form file, byte for byte, alone and
// against an ancestor, and what reading it back gives.
#include "application_fixture.h"

#include <cstdio>

#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/setup_package.h"
#include "lib/foundation/packages/strings_package.h"
#include "lib/foundation/packages/variables_package.h"
#include "lib/foundation/privileges/privileges_package.h"
#include "lib/foundation/references/default_sets.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/filer.h"
#include "platform/classes/form_text.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/screen.h"
#include "platform/graphics/graphics_objects.h"
#include "platform/rtl/numeric.h"
#include "platform/rtl/streams.h"

namespace {

using TBytes = std::vector<Byte>;

// Copies the whole buffer regardless of the stream's position, so callers needn't rewind and the
// result outlives the stream.
TBytes BytesOf(const TMemoryStream& stream) {
    const auto* p = static_cast<const Byte*>(stream.Memory());
    return TBytes(p, p + stream.Size());
}

// Two upper-case digits for each byte with no separators, so the bytes 0A FF give "0AFF" and no
// bytes give an empty text.
String Hex(const TBytes& bytes) {
    String text;
    // Two digits and the terminating zero.
    char digits[3];
    for (const Byte b : bytes) {
        std::snprintf(digits, sizeof digits, "%02X", b);
        text += digits;
    }
    return text;
}

// What a package's "Data" holds.
String DataOf(TQzPkgInfo& package) {
    TMemoryStream stream;
    package.SaveToStream(stream);
    // Braces enclose binary values in form text, so the result can be pasted into an expected text
    // as it is.
    return "{" + Hex(BytesOf(stream)) + "}";
}

// Expected files are written as readable text and converted here, so that the tests compare binary
// with binary.
TBytes FromText(const String& text) {
    TStringStream in(text);
    TMemoryStream out;
    ObjectTextToBinary(in, out);
    return BytesOf(out);
}

// A root that writes the components it owns, as a form does, without a
// form's own properties.
class TAppRoot : public TComponent {
    QZ_OBJECT(TAppRoot, TComponent)
public:
    using TComponent::TComponent;
    // Hands over every owned component in order of ownership, which is what nests the application
    // under its root in the written file.
    void GetChildren(const TGetChildProc& proc, TComponent* root) override {
        for (int i = 0; i < ComponentCount(); ++i) proc(Components(i));
    }
};

}  // namespace

QZ_DEFINE_CLASS(TAppRoot)

namespace {

class ApplicationFormFile : public ApplicationTest {
protected:
    void SetUp() override {
        ApplicationTest::SetUp();
        // The reader creates components from the class names in the stream, and finds only
        // registered classes.
        RegisterClasses({TQzCApplication::StaticClass(), TAppRoot::StaticClass()});
    }
    void TearDown() override {
        // The roots own the applications and must go first: the inherited TearDown asserts that no
        // application component is left.
        FRoots.clear();
        ApplicationTest::TearDown();
    }
    // The fixture owns the root and the root owns the application, so the returned pointer stays
    // valid until TearDown. Names may repeat between roots; the ancestor test relies on two roots
    // with equal names.
    TQzCApplication* NewRoot(const String& name) {
        FRoots.push_back(std::make_unique<TAppRoot>(nullptr));
        FRoots.back()->SetName(name);
        auto* application = new TQzCApplication(FRoots.back().get());
        application->SetName("App");
        return application;
    }
    static TBytes Written(TComponent& root, TComponent* ancestor = nullptr) {
        TMemoryStream stream;
        {
            // The writer buffers its output, so it has to be destroyed at the end of this block
            // before the bytes are taken from the stream.
            TWriter writer(stream);
            // With an ancestor only the differences are written and objects are marked
            // "inherited"; without one the root is written in full.
            if (ancestor) writer.WriteDescendent(&root, ancestor);
            else writer.WriteRootComponent(&root);
        }
        return BytesOf(stream);
    }
    // These three properties are expected in each file, even against an ancestor with equal
    // values. Resolution and font height are taken from the running program, so the expected text
    // doesn't depend on the machine's settings.
    static String AlwaysStored() {
        return "    ReadStateDisableControl = True\n"
               "    PixelsPerInch = " +
               std::to_string(Screen->PixelsPerInch()) +
               "\n"
               "    DefaultTextHeight = " +
               std::to_string(LibraryFont()->Height()) + "\n";
    }
    // Turns written bytes back into form text, for failure messages and for tests that search or
    // edit the text.
    static String Text(const TBytes& binary) {
        TMemoryStream in;
        in.WriteBuffer(binary.data(), static_cast<Int64>(binary.size()));
        in.SetPosition(0);
        TStringStream out;
        ObjectBinaryToText(in, out);
        return out.DataString();
    }
    std::vector<std::unique_ptr<TAppRoot>> FRoots;
};

// A package in file mode writes its mode and empty data, since its content belongs to the file;
// the others write their data in full. The setup package has a file name but not file mode, so
// both its name and its data appear.
TEST_F(ApplicationFormFile, AloneEveryPackageWritesItsDataAndOnlyFileModesAndNamesBeyondTheDefault) {
    TQzCApplication* application = NewRoot("Host");
    application->PkgLanguage()->UserStrings().Labels().Add(1, "One", "");
    application->PkgDisplay()->SetInitMode(rimFILE);
    // A file name is taken as it is only while the application updates.
    application->BeginUpdate();
    application->PkgSetup()->SetFileName("main.stp");
    application->EndUpdate();
    // The comparison is by bytes, so the order of the properties here is part of what is checked.
    const String expected =
        "object Host: TAppRoot\n"
        "  object App: TQzCApplication\n" +
        AlwaysStored() +
        "    PkgDisplayInitMode = rimFILE\n"
        "    PkgSetupFileName = 'main.stp'\n"
        "    PkgSetupData = " +
        DataOf(*application->PkgSetup()) +
        "\n"
        "    PkgLanguageData = " +
        DataOf(*application->PkgLanguage()) +
        "\n"
        "    PkgDisplayData = {}\n"
        "    PkgVarsData = " +
        DataOf(*application->PkgVars()) +
        "\n"
        "    PrivilegesData = " +
        DataOf(*application->Privileges()) +
        "\n"
        "  end\n"
        "end\n";
    const TBytes written = Written(*application->Owner());
    EXPECT_EQ(written, FromText(expected)) << Text(written);
}

TEST_F(ApplicationFormFile, AgainstAnAncestorOnlyWhatDiffersIsWritten) {
    TQzCApplication* ancestor = NewRoot("Host");
    TQzCApplication* descendant = NewRoot("Host");
    // Both sides get the same modes, file name and variable, so none of these may appear in the
    // result.
    for (TQzCApplication* application : {ancestor, descendant}) {
        application->PkgLanguage()->SetInitMode(rimFILE);
        application->BeginUpdate();
        application->PkgSetup()->SetFileName("main.stp");
        application->EndUpdate();
        application->PkgVars()->WriteInteger("a", 1);
    }
    // The one difference between the two: it brings out the display mode together with the empty
    // data that goes with file mode.
    descendant->PkgDisplay()->SetInitMode(rimFILE);
    const String expected =
        "inherited Host: TAppRoot\n"
        "  inherited App: TQzCApplication\n" +
        AlwaysStored() +
        "    PkgDisplayInitMode = rimFILE\n"
        "    PkgDisplayData = {}\n"
        "  end\n"
        "end\n";
    const TBytes written = Written(*descendant->Owner(), ancestor->Owner());
    EXPECT_EQ(written, FromText(expected)) << Text(written);

    // A file mode equal to the ancestor's is left out even when it is rimFILE;
    // a setup file name that differs is written.
    descendant->BeginUpdate();
    descendant->PkgSetup()->SetFileName("other.stp");
    descendant->EndUpdate();
    // Searching the text is enough here, as only the presence of the changed name is in question.
    EXPECT_NE(Text(Written(*descendant->Owner(), ancestor->Owner())).find("PkgSetupFileName = 'other.stp'"),
              String::npos);
}

TEST_F(ApplicationFormFile, ReadingBackRestoresModesDataAndTheDesignResolution) {
    TQzCApplication* source = NewRoot("Host");
    source->PkgLanguage()->UserStrings().Labels().Add(9, "Nine", "");
    source->PkgVars()->SetInitMode(rimFILE);
    // AlwaysStored shows that True is the usual value, so reading False back proves that the file
    // was applied.
    source->Privileges()->SetReadStateDisableControl(false);
    String text = Text(Written(*source->Owner()));
    const String resolution = "PixelsPerInch = " + std::to_string(Screen->PixelsPerInch());
    // Replacing the screen's resolution with 120 makes the file look designed elsewhere, so the
    // value read back can't simply be the current screen's.
    text.replace(text.find(resolution), resolution.size(), "PixelsPerInch = 120");

    // Starts without components, so the reader has to create the application itself. Being local,
    // the root is gone before TearDown looks for leftover applications.
    TAppRoot read(nullptr);
    {
        TStringStream in(text);
        TMemoryStream binary;
        ObjectTextToBinary(in, binary);
        binary.SetPosition(0);
        TReader reader(binary);
        reader.ReadRootComponent(&read);
    }
    auto* copy = As<TQzCApplication>(read.FindComponent("App"));
    // An ASSERT, because the checks that follow dereference the pointer.
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->DesignPixelsPerInch(), 120);
    EXPECT_EQ(copy->PkgVars()->InitMode(), rimFILE);
    EXPECT_FALSE(copy->Privileges()->ReadStateDisableControl());
    ASSERT_NE(copy->PkgLanguage()->UserStrings().Labels().FindById(9), nullptr);
    EXPECT_EQ(copy->PkgLanguage()->UserStrings().Labels().FindById(9)->Caption(), "Nine");
    copy->SetScaled(true);
    // Sizes scale from the design resolution to the screen's: on a 96 pixel screen 120 * 96 / 120
    // gives 96.
    EXPECT_EQ(copy->ScaleSize(120), MulDiv(120, Screen->PixelsPerInch(), 120));
    // Here the second argument replaces the design resolution: on a 96 pixel screen 100 * 96 / 50
    // gives 192.
    EXPECT_EQ(copy->ScaleSizeFrom(100, 50), MulDiv(100, Screen->PixelsPerInch(), 50));
    copy->SetScaled(false);
    // With scaling off the size comes back unchanged, although the design resolution is still 120.
    EXPECT_EQ(copy->ScaleSize(120), 120);
}

}  // namespace

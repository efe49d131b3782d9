/*
 * Checks how a package is stored inside a form and restored from it. Binary writes a root
 * component as form data, Text turns that into readable text in which the tests look for property
 * names, and ReadInto loads binary data into a fresh root, where Package finds the copy under the
 * name Pkg1. Outside file mode the contents travel in the Data property; in file mode Data is
 * empty and the mode and file name are written instead. The classes are registered first, because
 * the reader creates components from the class names in the data.
 */
#include "package_fixture.h"

#include "lib/foundation/runtime/application_errors.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/form_text.h"

namespace {

// A root that writes the components it owns as its children, as a form does.
class TPkgForm : public TComponent {
    QZ_OBJECT(TPkgForm, TComponent)
public:
    using TComponent::TComponent;
    // The writer asks the root for its children here, and passing on each owned component is what
    // brings the package into the stream. The `root` argument plays no part in the choice.
    void GetChildren(const TGetChildProc& proc, TComponent* root) override {
        for (int i = 0; i < ComponentCount(); ++i) proc(Components(i));
    }
};

class PackageFormData : public PackageTest {
protected:
    PackageFormData() { RegisterClasses({TPkgForm::StaticClass(), TSamplePkg::StaticClass()}); }
    ~PackageFormData() override { SetApplicationExceptionHandler(nullptr); }

    static TBytes Binary(TComponent& root, TComponent* ancestor = nullptr) {
        TMemoryStream stream;
        {
            // The writer buffers its output, so this block ends its life and empties the buffer
            // before the bytes of the stream are taken.
            TWriter writer(stream);
            if (ancestor) writer.WriteDescendent(&root, ancestor);
            else writer.WriteRootComponent(&root);
        }
        return BytesOf(stream);
    }
    static String Text(const TBytes& binary) {
        TMemoryStream in;
        in.WriteBuffer(binary.data(), static_cast<Int64>(binary.size()));
        // Writing leaves the position at the end; the conversion reads from the current position,
        // so it has to go back to the start.
        in.SetPosition(0);
        TStringStream out;
        ObjectBinaryToText(in, out);
        return out.DataString();
    }
    static TBytes FromText(const String& text) {
        TStringStream in(text);
        TMemoryStream out;
        ObjectTextToBinary(in, out);
        return BytesOf(out);
    }
    static void ReadInto(TComponent& root, const TBytes& binary) {
        TMemoryStream stream;
        stream.WriteBuffer(binary.data(), static_cast<Int64>(binary.size()));
        stream.SetPosition(0);
        TReader reader(stream);
        reader.ReadRootComponent(&root);
    }
    static TSamplePkg* Package(TComponent& root) { return As<TSamplePkg>(root.FindComponent("Pkg1")); }
};

TEST_F(PackageFormData, APackageTravelsInsideTheFormAsData) {
    TPkgForm form(nullptr);
    form.SetName("Form1");
    auto* package = new TSamplePkg(&form);
    package->SetName("Pkg1");
    package->SetDescription("In the form");
    package->SetItems(SomeItems());
    const TBytes binary = Binary(form);
    EXPECT_TRUE(package->Modified() == false);  // written into the form
    const String text = Text(binary);
    EXPECT_NE(text.find("Data = {"), String::npos) << text;
    // rimDFM and the empty file name are left out of the text, while DefaultExt appears although
    // the test never set it.
    EXPECT_EQ(text.find("InitMode"), String::npos) << text;
    EXPECT_EQ(text.find("FileName"), String::npos) << text;
    EXPECT_NE(text.find("DefaultExt = 'smp'"), String::npos) << text;

    TPkgForm read(nullptr);
    ReadInto(read, binary);
    TSamplePkg* copy = Package(read);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->InitMode(), rimDFM);
    EXPECT_EQ(copy->Description(), "In the form");
    EXPECT_EQ(copy->Items(), SomeItems());
    // Items that come from form data do not count as a change.
    EXPECT_FALSE(copy->Modified());
}

TEST_F(PackageFormData, AFilePackageKeepsItsModeAndNameAndNoData) {
    TPkgForm form(nullptr);
    form.SetName("Form1");
    auto* package = new TSamplePkg(&form);
    package->SetName("Pkg1");
    package->SetItems(SomeItems());
    package->SetInitMode(rimFILE);
    package->BeginUpdate();
    package->SetFileName("Standard");
    package->EndUpdate();
    const String text = Text(Binary(form));
    EXPECT_NE(text.find("InitMode = rimFILE"), String::npos) << text;
    EXPECT_NE(text.find("FileName = 'Standard'"), String::npos) << text;
    // The package does hold items, but in file mode they are not copied into the form; the
    // property is present with nothing in it.
    EXPECT_NE(text.find("Data = {}"), String::npos) << text;

    // Reading the form sets the mode and the name; no file is read then.
    TPkgForm read(nullptr);
    // The input is the text turned back into binary, so this also covers reading the mode from its
    // name rimFILE.
    ReadInto(read, FromText(text));
    TSamplePkg* copy = Package(read);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->InitMode(), rimFILE);
    EXPECT_EQ(copy->FileName(), "Standard");
    EXPECT_TRUE(copy->Items().empty());
}

TEST_F(PackageFormData, AnInheritedFormWritesDataOnlyWhenItDiffers) {
    // Builds a form that owns one package. The names are the same in each form, so two forms
    // differ in nothing but the items of their packages.
    auto makeForm = [](std::vector<TSampleItem> items) {
        auto form = std::make_unique<TPkgForm>(nullptr);
        form->SetName("Form1");
        auto* package = new TSamplePkg(form.get());
        package->SetName("Pkg1");
        package->SetItems(std::move(items));
        return form;
    };
    const auto ancestor = makeForm(SomeItems());
    const auto same = makeForm(SomeItems());
    // The two packages are separate objects with equal items, so leaving Data out shows that the
    // comparison goes by content.
    EXPECT_EQ(Text(Binary(*same, ancestor.get())).find("Data"), String::npos);
    const auto other = makeForm({{1, "other", false, 0, ' ', {}}});
    EXPECT_NE(Text(Binary(*other, ancestor.get())).find("Data"), String::npos);
}

TEST_F(PackageFormData, DamagedDataIsReportedAndTheFormGoesOnLoading) {
    std::vector<String> reported;
    SetApplicationExceptionHandler([&](TObject* sender, const Exception& e) {
        // The name is already set when the data is read, so the handler can tell which package
        // failed.
        EXPECT_EQ(As<TSamplePkg>(sender)->Name(), "Pkg1");
        reported.push_back(e.Message());
    });
    TPkgForm read(nullptr);
    read.SetName("Form1");
    // Data holds two bytes, far short of the 34-byte header. DefaultExt stands after it, so its
    // value arrives only if the reader carries on in the right place after the error.
    ReadInto(read, FromText("object Form1: TPkgForm\n"
                            "  object Pkg1: TSamplePkg\n"
                            "    Data = {0102}\n"
                            "    DefaultExt = 'xyz'\n"
                            "  end\n"
                            "end\n"));
    TSamplePkg* package = Package(read);
    ASSERT_NE(package, nullptr);
    EXPECT_EQ(package->DefaultExt(), "xyz");  // read after the damaged data
    // The quotes are empty because the bytes came from the form and not from a file; the owner's
    // name still leads the message.
    EXPECT_EQ(reported, std::vector<String>{"(Form1) File Id '' incorrect. (Sample)."});
}

}  // namespace
QZ_DEFINE_CLASS(TPkgForm)

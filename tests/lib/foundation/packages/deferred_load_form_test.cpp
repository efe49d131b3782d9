// A designed form read from its text form file loads its library components
// through the deferred sequence once the whole form is read.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "lib/foundation/runtime/library_startup.h"
#include "lib/foundation/runtime/link_objects.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/form.h"
#include "platform/controls/core/graphic_control.h"
#include "platform/rtl/streams.h"
#include "platform/windows/headless_backend.h"
#include "sample_package.h"

namespace {

// Hooks, packages and spots append to this one log, so the order of its entries is the order of
// the load sequence. It outlives a test, which is why each test clears it before it creates a
// form.
std::vector<std::string>& FormLoadLog() {
    static std::vector<std::string> log;
    return log;
}

class TLoadForm;

// A strings-kind package: its load callback notes what it found read.
class TOrderPkg : public TSamplePkg {
    QZ_OBJECT(TOrderPkg, TSamplePkg)
public:
    // The kind is set on construction, before the form text gives the package its properties, so
    // it is known by the time the sequence sorts the links.
    explicit TOrderPkg(TComponent* owner) : TSamplePkg(owner) { Link().SetKind(lnkStrings); }
    // Defined after TLoadForm, because the body reads Spot and needs that class complete.
    void LoadInitial() override;
};

// Packages of the other kinds that note their load callback.
class TImagesOrderPkg : public TSamplePkg {
    QZ_OBJECT(TImagesOrderPkg, TSamplePkg)
public:
    explicit TImagesOrderPkg(TComponent* owner) : TSamplePkg(owner) { Link().SetKind(lnkImages); }
    void LoadInitial() override {
        TSamplePkg::LoadInitial();
        FormLoadLog().push_back(Name() + " loaded with " + std::to_string(Items().size()) + " items");
    }
};

class TVarsOrderPkg : public TImagesOrderPkg {
    QZ_OBJECT(TVarsOrderPkg, TImagesOrderPkg)
public:
    // Runs after the base constructor has set lnkImages and replaces that kind, so the inherited
    // callback is logged in the turn of the variables.
    explicit TVarsOrderPkg(TComponent* owner) : TImagesOrderPkg(owner) { Link().SetKind(lnkVariables); }
};

// A package of kind 0: the pass runs its Loaded again and fires no load
// callback, since its owner loads it in an order of its own.
class TOwnedOrderPkg : public TSamplePkg {
    QZ_OBJECT(TOwnedOrderPkg, TSamplePkg)
public:
    using TSamplePkg::TSamplePkg;
    // No expected log holds this entry, so a pass that fired the callback for kind 0 would fail
    // the test.
    void LoadInitial() override { FormLoadLog().push_back(Name() + " load callback"); }

protected:
    void Loaded() override {
        // Loaded runs more than once for this package, yet the expected log has one such entry per
        // form. The link counts as waiting only in the call made by the pass, and the state is
        // looked at before the base class runs.
        if (IsLinkWaitingForLoad(&Link())) FormLoadLog().push_back(Name() + " loaded by the pass");
        TSamplePkg::Loaded();
    }
};

// A control whose link loads with the controls.
class TLinkedSpot : public TGraphicControl {
    QZ_OBJECT(TLinkedSpot, TGraphicControl)
public:
    explicit TLinkedSpot(TComponent* owner) : TGraphicControl(owner), FLink(this, lnkControl) {
        // The callback captures this, which is sound because the link holding it is a member of
        // the same control. Logging Left shows that the property had been read by then.
        FLink.OnLoaded = [this](TObject*) {
            FormLoadLog().push_back(Name() + " loaded at left " + std::to_string(Left()));
        };
    }

protected:
    void Loaded() override {
        inherited::Loaded();
        // This reports the control as ready but does not run OnLoaded at once: Spot is read first,
        // and its log entry still comes after that of Strings.
        FLink.Loaded();
    }

private:
    TQzLinkEvt FLink;
};

class TLoadForm : public TForm {
    QZ_OBJECT(TLoadForm, TForm)
public:
    explicit TLoadForm(TComponent* owner) : TForm(owner) {}
    // Both fields stay null until the reader meets components with these names in the form text.
    TLinkedSpot* Spot = nullptr;
    TOrderPkg* Strings = nullptr;
};

void TOrderPkg::LoadInitial() {
    TSamplePkg::LoadInitial();
    // Under an owner of another class, such as TKindsForm, this is null and the spot part is left
    // out: "Texts1 loaded with 1 items".
    const auto* form = As<TLoadForm>(Owner());
    String line = Name() + " loaded with " + std::to_string(Items().size()) + " items";
    if (form) line += ", spot " + (form->Spot ? "at left " + std::to_string(form->Spot->Left()) : String("missing"));
    FormLoadLog().push_back(line);
}

String Hex(const TMemoryStream& stream) {
    String text;
    const auto* bytes = static_cast<const Byte*>(stream.Memory());
    // Two digits and the terminating zero. A byte of 9 becomes "09", so each byte keeps its pair
    // of digits.
    char digits[3];
    for (Int64 i = 0; i < stream.Size(); ++i) {
        std::snprintf(digits, sizeof digits, "%02X", bytes[i]);
        text += digits;
    }
    return text;
}

std::vector<TSampleItem> ItemsUpTo(Integer count) {
    std::vector<TSampleItem> items;
    // Ids start at 1, so a count of 0 gives an empty list and ItemsUpTo(2) gives the ids 1 and 2.
    for (Integer id = 1; id <= count; ++id) items.push_back({id, "item " + std::to_string(id), false, 0, ' ', {}});
    return items;
}

// The "Data" of a package of `count` items, as a form text writes it.
String DataOf(Integer count) {
    TMemoryStream data;
    TSamplePkg source(nullptr);
    source.SetItems(ItemsUpTo(count));
    source.WriteStream(data);
    return "{" + Hex(data) + "}";
}

// The spot comes first in the file; the package is read last.
String FormText() {
    return "object LoadForm: TLoadForm\n"
           "  BorderStyle = bsNone\n"
           "  Caption = 'Deferred'\n"
           "  object Spot: TLinkedSpot\n"
           "    Left = 42\n"
           "    Top = 4\n"
           "  end\n"
           "  object Strings: TOrderPkg\n"
           "    Data = " +
           DataOf(2) +
           "\n"
           "  end\n"
           "end\n";
}

TEST(DeferredLoadForm, AFormsPackagesLoadAfterTheWholeFormIsReadBeforeItsControls) {
    UseHeadlessBackend();
    InitializeQzMain();
    // The sequence remembers across tests that it has run. Without the reset, a form created by an
    // earlier test would keep the init and before hooks from firing here.
    ResetLoadSequence();
    FormLoadLog().clear();
    std::vector<TCustomForm*> applicationForms;
    std::vector<TCustomForm*> companionForms;
    SetLoadSequenceHooks({[&](TCustomForm* form) { applicationForms.push_back(form); },
                          [&](TCustomForm* form) { companionForms.push_back(form); },
                          [](bool&) { FormLoadLog().push_back("init loaded"); },
                          [](bool&) { FormLoadLog().push_back("before loaded"); }});
    // The reader finds component classes by the names in the form text, so they have to be
    // registered before the form is created.
    RegisterClasses({TOrderPkg::StaticClass(), TLinkedSpot::StaticClass()});
    RegisterFormText(TLoadForm::StaticClass(), FormText());

    auto* form = CreateNewForm<TLoadForm>(nullptr);
    // The hooks hold references to the two local vectors and must be gone before those are.
    SetLoadSequenceHooks({});

    ASSERT_NE(form->Strings, nullptr);
    // Strings loads before Spot although it stands later in the text, and it already sees Left as
    // 42, so the whole form had been read before the first callback.
    EXPECT_EQ(FormLoadLog(), (std::vector<std::string>{"init loaded", "Strings loaded with 2 items, spot at left 42",
                                                       "Spot loaded at left 42", "before loaded"}));
    EXPECT_EQ(applicationForms, (std::vector<TCustomForm*>{form}));
    EXPECT_EQ(companionForms, (std::vector<TCustomForm*>{form}));
    // Taking the data from the form does not count as a change by the user.
    EXPECT_FALSE(form->Strings->Modified());
    delete form;
}

// A form of every package kind but the privileges, one package read from its
// file, and two controls.
class TKindsForm : public TForm {
    QZ_OBJECT(TKindsForm, TForm)
public:
    explicit TKindsForm(TComponent* owner) : TForm(owner) {}
};

// The kinds are mixed in the text, so the load order cannot simply follow the reading order. The
// item counts 1, 3 and 4 tell the packages apart in the log. Texts2 and Owned1 name the same file
// and carry empty Data, so items in either could come only from that file.
String KindsFormText() {
    return "object KindsForm: TKindsForm\n"
           "  BorderStyle = bsNone\n"
           "  object Spot1: TLinkedSpot\n"
           "    Left = 10\n"
           "  end\n"
           "  object Texts1: TOrderPkg\n"
           "    Data = " +
           DataOf(1) +
           "\n"
           "  end\n"
           "  object Images1: TImagesOrderPkg\n"
           "    Data = " +
           DataOf(3) +
           "\n"
           "  end\n"
           "  object Texts2: TOrderPkg\n"
           "    InitMode = rimFILE\n"
           "    FileName = 'Texts'\n"
           "    Data = {}\n"
           "  end\n"
           "  object Owned1: TOwnedOrderPkg\n"
           "    InitMode = rimFILE\n"
           "    FileName = 'Texts'\n"
           "    Data = {}\n"
           "  end\n"
           "  object Spot2: TLinkedSpot\n"
           "    Left = 20\n"
           "  end\n"
           "  object Vars1: TVarsOrderPkg\n"
           "    Data = " +
           DataOf(4) +
           "\n"
           "  end\n"
           "end\n";
}

TEST(DeferredLoadForm, EachKindLoadsInItsTurnNewestFirstAndAFilePackageReadsItsFile) {
    UseHeadlessBackend();
    InitializeQzMain();
    ResetLoadSequence();
    FormLoadLog().clear();
    // The process id keeps test runs at the same time out of each other's folder.
    const String folder = (std::filesystem::temp_directory_path() / ("qz_kinds_" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(folder);
    {
        TSamplePkg file(nullptr);
        file.SetItems(ItemsUpTo(5));
        // The form text says only 'Texts'. The folder comes from the host set below, and the
        // extension has to be the one the sample package adds.
        file.SaveToFile(folder + "/Texts.smp");
    }
    // The application's Path names the package folder.
    SetPkgAppHost({[&] { return folder; }, nullptr});
    SetLoadSequenceHooks({nullptr, nullptr, [](bool&) { FormLoadLog().push_back("init loaded"); },
                          [](bool&) { FormLoadLog().push_back("before loaded"); }});
    RegisterClasses({TOrderPkg::StaticClass(), TImagesOrderPkg::StaticClass(), TVarsOrderPkg::StaticClass(),
                     TOwnedOrderPkg::StaticClass(), TLinkedSpot::StaticClass()});
    RegisterFormText(TKindsForm::StaticClass(), KindsFormText());

    auto* form = CreateNewForm<TKindsForm>(nullptr);
    // A second form read later starts no second sequence.
    auto* again = CreateNewForm<TKindsForm>(nullptr);
    // Hooks, host and folder are needed until both forms exist, because Texts2 reads its file
    // while its form is being created.
    SetLoadSequenceHooks({});
    SetPkgAppHost({});
    std::filesystem::remove_all(folder);

    // The order is strings, images, variables, controls, then kind 0. Within a kind the later
    // component comes first: Texts2 before Texts1, and Spot2 before Spot1.
    const std::vector<std::string> once = {"Texts2 loaded with 5 items",  "Texts1 loaded with 1 items",
                                           "Images1 loaded with 3 items", "Vars1 loaded with 4 items",
                                           "Spot2 loaded at left 20",     "Spot1 loaded at left 10",
                                           "Owned1 loaded by the pass"};
    // The two hook entries enclose the block of the first form. The second form adds the same
    // block after them, with no hook entries of its own.
    std::vector<std::string> expected = {"init loaded"};
    expected.insert(expected.end(), once.begin(), once.end());
    expected.push_back("before loaded");
    expected.insert(expected.end(), once.begin(), once.end());
    EXPECT_EQ(FormLoadLog(), expected);

    auto* fromFile = As<TSamplePkg>(form->FindComponent("Texts2"));
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(fromFile->Items(), ItemsUpTo(5));
    EXPECT_FALSE(fromFile->Modified());
    // Its owner loads a kind-0 package: the pass reads no file for it.
    EXPECT_TRUE(As<TSamplePkg>(form->FindComponent("Owned1"))->Items().empty());
    delete again;
    delete form;
}

}  // namespace

QZ_DEFINE_CLASS(TOrderPkg)
QZ_DEFINE_CLASS(TImagesOrderPkg)
QZ_DEFINE_CLASS(TVarsOrderPkg)
QZ_DEFINE_CLASS(TOwnedOrderPkg)
QZ_DEFINE_CLASS(TKindsForm)
QZ_DEFINE_CLASS(TLinkedSpot)
QZ_PUBLISHED(TLoadForm, TForm) {
    // The strings must equal the object names in FormText, or the fields stay null and the test
    // stops at its first assertion.
    field("Spot", &T::Spot);
    field("Strings", &T::Strings);
}

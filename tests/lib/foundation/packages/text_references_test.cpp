/*
 * Checks references that name a string by package and number, and look it up when asked. A
 * reference keeps the entry it found until a change in a package or an explicit invalidation makes
 * it look again, and OnChange tells its user. Tests therefore often call a getter first, just to
 * have an entry cached before they change something. Further cases cover the default a reference
 * falls back on, which of its properties a form file stores, and the numbered errors that draw on
 * the same language package.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/runtime/errors.h"
#include "platform/classes/filer.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"

namespace {

// An active application whose language package holds a few System and User
// strings, and a stand-alone package "Fix".
class TextReferences : public ::testing::Test {
protected:
    TextReferences() {
        // The function is called at each lookup and reaches FLanguage through this. It outlasts
        // the fixture object, so the destructor takes it back.
        SetActiveLanguageSource([this] { return FLanguage.get(); });
        TQzPkgStrings& system = FLanguage->SystemStrings();
        system.Labels().Add(3, "Ok", "Accept");
        system.Labels().Add(4, "Cancel", "Cancel");
        system.Messages().Add(93, "Required value.");
        system.Texts().Add(0, "Undefined");
        FLanguage->UserStrings().Labels().Add(7, "Mine", "My hint");
        FFix.SetPkgName("Fix");
        FFix.Labels().Add(1, "Fixed", "");
    }
    ~TextReferences() override { SetActiveLanguageSource(nullptr); }

    // Counts the OnChange of a reference.
    static void Count(TQzMemoryString& ref, int& changes) {
        ref.OnChange = TNotifyEvent([&changes](TObject*) { ++changes; });
    }

    std::unique_ptr<TQzPkgLanguage> FLanguage = std::make_unique<TQzPkgLanguage>(nullptr);
    TComponent FForm{nullptr};
    // Declared after its owner FForm and so destroyed before it.
    TQzPkgStrings FFix{&FForm};
};

TEST_F(TextReferences, ResolveByPackageNameAndNumber) {
    TQzMemoryLabel label("", false, -1);
    // The arguments are the default's package, whether that default is in use, and the default's
    // number. These values mean a reference without a default.
    label.SetLabel("system", 3);
    EXPECT_EQ(label.GetCaption(), "Ok");
    EXPECT_EQ(label.GetHint(), "Accept");
    label.SetLabel("User", 7);
    EXPECT_EQ(label.GetCaption(), "Mine");
    label.SetLabel("Fix", 1);
    EXPECT_EQ(label.GetCaption(), "Fixed");
    label.SetLabel("Fix", 2);
    EXPECT_EQ(label.GetCaption(), "");
    EXPECT_EQ(label.GetLabel(), nullptr);

    TQzMemoryMessage message("System", true, 93);
    EXPECT_EQ(message.GetText(), "Required value.");
    TQzMemoryText text("", false, -1);
    text.SetPkgName("System");
    text.SetId(0);
    EXPECT_EQ(text.GetText(), "Undefined");
}

TEST_F(TextReferences, DefaultsApplyWhileTheOwnValueIsIncomplete) {
    TQzMemoryLabel label("System", true, 3);
    // -2 says that the default is in use; -1 says that there is no own entry.
    EXPECT_EQ(label.Id(), -2);
    EXPECT_TRUE(label.IsDefined());
    EXPECT_EQ(label.GetCaption(), "Ok");
    label.SetPkgName("User");
    label.SetId(7);
    EXPECT_EQ(label.GetCaption(), "Mine");
    label.SetId(-1);  // no own entry: the default again
    EXPECT_FALSE(label.IsDefined());
    EXPECT_EQ(label.GetCaption(), "Ok");
    // Setting a new default also puts the number back from -1 to -2, so the reference counts as
    // using its default again.
    label.SetDefault("System", 4);
    EXPECT_EQ(label.Id(), -2);
    EXPECT_EQ(label.GetCaption(), "Cancel");

    TQzMemoryLabel plain("", false, -1);
    plain.SetId(3);  // no package name: not defined, no default
    EXPECT_FALSE(plain.IsDefined());
    EXPECT_EQ(plain.GetCaption(), "");
}

TEST_F(TextReferences, WithoutActiveApplicationNothingResolvesOrIsCached) {
    TQzMemoryLabel label("System", true, 3);
    SetActiveLanguageSource(nullptr);
    EXPECT_FALSE(label.IsDefined());
    // This lookup finds nothing, and the empty result must not be remembered: once the source is
    // back, the same label has to find "Ok" without being told.
    EXPECT_EQ(label.GetCaption(), "");
    SetActiveLanguageSource([this] { return FLanguage.get(); });
    EXPECT_EQ(label.GetCaption(), "Ok");
}

TEST_F(TextReferences, ALanguageSwitchRefreshesCaptions) {
    TQzMemoryLabel label("", false, -1);
    label.SetLabel("System", 3);
    int changes = 0;
    Count(label, changes);
    // Also makes the label look up and keep its entry, so the read below replaces something that
    // is in use.
    ASSERT_EQ(label.GetCaption(), "Ok");

    // Another language read into the package: the reference resolves again
    // and says so.
    TQzPkgLanguage spanish(nullptr);
    spanish.SystemStrings().Labels().Add(3, "Aceptar", "Aceptar");
    TMemoryStream stream;
    spanish.WriteStream(stream);
    FLanguage->ReadStream(stream);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(label.GetCaption(), "Aceptar");

    // Switching the active application, the application refreshes all.
    TQzPkgLanguage other(nullptr);
    other.SystemStrings().Labels().Add(3, "Yes", "");
    SetActiveLanguageSource([&other] { return &other; });
    // The source is switched first, so that references resolving again already meet the new
    // language. Then those holding labels of the old package let go of them, and the refresh makes
    // them look again. The label tells of the whole switch once, taking the count from 1 to 2.
    InvalidateLabelRefs(FLanguage->SystemStrings().Labels());
    RefreshAllStringRefs();
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(label.GetCaption(), "Yes");
    // The function set above refers to the local package, which is gone when the test returns.
    SetActiveLanguageSource([this] { return FLanguage.get(); });
}

TEST_F(TextReferences, ChangesOfEntriesReachTheReferences) {
    TQzMemoryLabel label("", false, -1);
    label.SetLabel("Fix", 1);
    TQzMemoryLabel waiting("", false, -1);
    waiting.SetLabel("Fix", 2);
    TQzMemoryLabel other("", false, -1);
    other.SetLabel("System", 3);
    int changes = 0, waitingChanges = 0, otherChanges = 0;
    Count(label, changes);
    Count(waiting, waitingChanges);
    Count(other, otherChanges);
    // The three lookups leave one reference with an entry, one with nothing found, and one on a
    // package that the steps below do not change.
    ASSERT_EQ(label.GetCaption(), "Fixed");
    ASSERT_EQ(waiting.GetCaption(), "");
    ASSERT_EQ(other.GetCaption(), "Ok");

    // A copy reaches the reference to the target only.
    CopyPkgLabel(*FFix.Labels().FindById(1), *FLanguage->SystemStrings().Labels().FindById(4));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(label.GetCaption(), "Cancel");

    // A new entry is found by the reference that found nothing.
    FFix.Labels().Add(2, "Two", "");
    EXPECT_EQ(waitingChanges, 1);
    EXPECT_EQ(waiting.GetCaption(), "Two");

    // Freed: the reference does not keep it.
    FFix.Labels().Delete(FFix.Labels().FindById(1));
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(label.GetLabel(), nullptr);
    EXPECT_EQ(label.GetCaption(), "");

    // A package freed with references into it.
    {
        TQzPkgStrings temporary(&FForm);
        temporary.SetPkgName("Temp");
        temporary.Texts().Add(5, "five");
        TQzMemoryText text("", false, -1);
        text.SetPkgName("Temp");
        text.SetId(5);
        ASSERT_EQ(text.GetText(), "five");
        // text is destroyed before temporary at the end of the block, so Clear is what takes the
        // entry away while a reference to it still lives.
        temporary.Clear();
        EXPECT_EQ(text.GetText(), "");
    }
    // Label 4 of System was read as the source of the copy, but not changed, so a reference into
    // that package hears nothing.
    EXPECT_EQ(otherChanges, 0);
}

TEST_F(TextReferences, AssignCopiesTheResolutionAsItStands) {
    TQzMemoryLabel source("System", true, 3);
    source.SetPkgName("User");
    // The number is still -2, so the package name alone does not count and the default applies.
    // The call also caches the entry that Assign is to copy.
    ASSERT_EQ(source.GetCaption(), "Ok");
    TQzMemoryLabel target("System", true, 4);
    target.SetPkgName("Fix");
    int changes = 0;
    Count(target, changes);
    target.Assign(&source);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(target.Id(), -2);
    EXPECT_EQ(target.PkgName(), "User");
    EXPECT_EQ(target.GetCaption(), "Ok");  // the source's cached entry
    // The target's default is System 4, yet it shows the copied "Ok" until the cached entry is
    // dropped. Assign takes over name, number and entry, but not the default.
    InvalidateLabelRefs(FLanguage->SystemStrings().Labels());
    EXPECT_EQ(target.GetCaption(), "Cancel");  // now its own default

    target.Assign(&source);  // same name (case aside) and number: nothing
    EXPECT_EQ(changes, 1);
    TQzMemoryText text("", false, -1);
    EXPECT_THROW(target.Assign(&text), Exception);
}

// The form-file properties a reference writes.
class TStoredProbe : public TFiler {
public:
    explicit TStoredProbe(TStream& stream) : TFiler(stream, 16) {}
    // Notes the names of properties that have something to store and runs neither the reader nor
    // the writer, so no bytes are needed to see what a form file would hold.
    void DefineProperty(const String& name, std::function<void(TReader&)>, std::function<void(TWriter&)>,
                        bool hasData) override {
        if (hasData) Stored.push_back(name);
    }
    void DefineBinaryProperty(const String&, std::function<void(TStream&)>, std::function<void(TStream&)>,
                              bool) override {}
    void FlushBuffer() override {}
    std::vector<String> Stored;
};

class TProbedLabel : public TQzMemoryLabel {
public:
    using TQzMemoryLabel::TQzMemoryLabel;
    std::vector<String> Stored(TPersistent* ancestor = nullptr) {
        TMemoryStream stream;
        TStoredProbe probe(stream);
        // With an ancestor the label compares itself with that one, and without it with its own
        // initial values.
        probe.SetAncestor(ancestor);
        DefineProperties(probe);
        return probe.Stored;
    }
};

TEST_F(TextReferences, FormFilePropertiesStoredOnlyWhereTheyDiffer) {
    struct TCase {
        bool useDefault;
        String pkgName;
        Integer id;
        std::vector<String> stored;
    };
    // What counts as unchanged depends on the default: without one the number starts at -1, with
    // one at -2. The same -1 is therefore left out in the first case and stored in the fifth.
    const TCase cases[] = {
        {false, "", -1, {}},
        {false, "System", 3, {"PkgName", "Id"}},
        {false, "", 0, {"Id"}},
        {true, "", -2, {}},
        {true, "", -1, {"Id"}},  // an explicit -1 overrides the default
        {true, "User", 5, {"PkgName", "Id"}},
    };
    for (const TCase& c : cases) {
        TProbedLabel label("System", c.useDefault, 3);
        label.SetPkgName(c.pkgName);
        label.SetId(c.id);
        EXPECT_EQ(label.Stored(), c.stored) << c.pkgName << " " << c.id;
    }
    TProbedLabel ancestor("", false, -1);
    ancestor.SetLabel("User", 5);
    TProbedLabel same("", false, -1);
    same.SetLabel("User", 5);
    EXPECT_EQ(same.Stored(&ancestor), std::vector<String>{});
    same.SetId(6);
    EXPECT_EQ(same.Stored(&ancestor), std::vector<String>{"Id"});
}

TEST_F(TextReferences, NumberedErrorsSpeakTheActiveLanguage) {
    FLanguage->SystemStrings().Messages().Add(22, "Numero '%d' incorrecto.");
    try {
        RaiseErrorIdFmt("Edit1", "System", 22, {4});
        // Reached just when nothing was raised; the handler below checks the text otherwise.
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "(Edit1) Numero '4' incorrecto.");
    }
    // The active application's package lacks message 46: the standard
    // strings are not asked.
    try {
        // The package has messages, 22 and 93, but not this one, so the text says it is unknown. A
        // package without messages is treated differently, as the next test shows.
        RaiseErrorId("Edit1", "System", 46);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "(Edit1) Message Unknown (System) (46).");
    }
}

TEST_F(TextReferences, ALanguageNotReadYetSpeaksTheLibrarysOwn) {
    // A form's deferred load can read a damaged file before the language's:
    // its error still says what is wrong.
    FLanguage->SystemStrings().Messages().Clear();
    try {
        RaiseErrorIdFmt("Form1", "System", 39, {"Images.pim"});
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "(Form1) File Id 'Images.pim' incorrect. (PkgImages).");
    }
}

}  // namespace

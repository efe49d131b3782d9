/*
 * These tests pin down the texts of library errors: the context in parentheses, the message, and a
 * final period where one is due. RaisedText runs a raising call and hands back the message for
 * comparison. Numbered messages come from a lookup function that the NumberedErrors fixture
 * installs for the whole process and removes again. An active design host changes the rule for the
 * period, so the fixture resets that flag too.
 */
#include <gtest/gtest.h>

#include <map>

#include "lib/foundation/runtime/errors.h"
#include "lib/foundation/runtime/numbered_texts.h"
#include "platform/rtl/exceptions.h"

namespace {

// The call must raise. If it returns, the failure is recorded and an empty text comes back, so the
// test goes on to its comparison.
template <class F>
String RaisedText(F raise) {
    try {
        raise();
    } catch (const Exception& e) {
        // The catch also takes derived classes, so the class name is compared to make sure that
        // the error is a plain Exception.
        EXPECT_STREQ(e.ClassName(), "Exception");  // one class for every library error
        return e.Message();
    }
    ADD_FAILURE() << "nothing raised";
    return {};
}

// A "System" package of two messages for the tests that need one.
class NumberedErrors : public ::testing::Test {
protected:
    NumberedErrors() {
        SetMessageLookup([](const String& pkgName, Integer id, String& text) {
            static const std::map<Integer, String> messages = {{39, "File Id '%s' incorrect. (PkgImages)"},
                                                               {93, "A value is required"}};
            const auto it = messages.find(id);
            // The package name must match exactly as well as the number. On a miss the lookup
            // returns false and leaves the text alone.
            if (pkgName != "System" || it == messages.end()) return false;
            text = it->second;
            return true;
        });
    }
    // The lookup and the design host flag outlive a test, so both are put back here, even after a
    // failed test. Tests that turn the design host on rely on this.
    ~NumberedErrors() override {
        SetMessageLookup(nullptr);
        SetDesignHostActive(false);
    }
};

TEST(EnsureFinalPeriod, EndingsThatNeedNoPeriod) {
    for (const char* ending : {"\n", "\r", " ", "!", "%", "&", ".", ":", ";", ">", "?", "\\"}) {
        const String text = String("Text") + ending;
        EXPECT_EQ(EnsureFinalPeriod(text), text) << ending;
    }
    EXPECT_EQ(EnsureFinalPeriod("Invalid Version"), "Invalid Version.");
    // A closing parenthesis is not among the endings that stand without a period, whereas an empty
    // text stays empty.
    EXPECT_EQ(EnsureFinalPeriod("Text)"), "Text).");
    EXPECT_EQ(EnsureFinalPeriod(""), "");
}

TEST(RaiseError, ComposesContextMessageAndPeriod) {
    EXPECT_EQ(RaisedText([] { RaiseError("Grid1", "Invalid Version"); }), "(Grid1) Invalid Version.");
    EXPECT_EQ(RaisedText([] { RaiseError("Grid1", "Save changes?"); }), "(Grid1) Save changes?");
    // Without a context the message is passed on as it is, with no period added. With a context
    // but no message, the text ends in the blank after the parenthesis, which needs no period.
    EXPECT_EQ(RaisedText([] { RaiseError("", "Invalid Version"); }), "Invalid Version");
    EXPECT_EQ(RaisedText([] { RaiseError("Edit1", ""); }), "(Edit1) ");
    EXPECT_EQ(RaisedText([] { RaiseErrorFmt("Pkg", "File '%s' not found", {"a.dis"}); }),
              "(Pkg) File 'a.dis' not found.");
}

TEST_F(NumberedErrors, NumberedMessages) {
    EXPECT_EQ(RaisedText([] { RaiseErrorId("Edit1", "System", 93); }), "(Edit1) A value is required.");
    EXPECT_EQ(RaisedText([] { RaiseErrorIdFmt("Form1", "System", 39, {"std.pim"}); }),
              "(Form1) File Id 'std.pim' incorrect. (PkgImages).");
    // The same message as above, but with no context it keeps its ending ")" and gets no period.
    EXPECT_EQ(RaisedText([] { RaiseErrorIdFmt("", "System", 39, {"std.pim"}); }),
              "File Id 'std.pim' incorrect. (PkgImages)");
}

TEST_F(NumberedErrors, MissingMessagesAndPackages) {
    EXPECT_EQ(RaisedText([] { RaiseErrorId("Grid1", "System", 4711); }), "(Grid1) Message Unknown (System) (4711).");
    EXPECT_EQ(RaisedText([] { RaiseErrorId("Grid1", "Other", 93); }), "(Grid1) Message Unknown (Other) (93).");
    // A missing message names its package and number, and the rule for an empty context holds for
    // it too.
    EXPECT_EQ(RaisedText([] { RaiseErrorId("", "System", -1); }), "Message Unknown (System) (-1)");
    // The arguments of a missing message are not used, so no format error either.
    EXPECT_EQ(RaisedText([] { RaiseErrorIdFmt("G", "System", 5, {1, 2, 3}); }), "(G) Message Unknown (System) (5).");
}

TEST_F(NumberedErrors, ArgumentsThatDoNotSuitTheMessageRaiseTheFormatError) {
    // Message 39 expects a string for %s, so the number 42 fails in formatting, and that error
    // reaches the caller instead of the library's own.
    EXPECT_THROW(RaiseErrorIdFmt("Form1", "System", 39, {42}), EConvertError);
}

TEST_F(NumberedErrors, DesignHostDropsTheFinalPeriod) {
    SetDesignHostActive(true);
    EXPECT_EQ(RaisedText([] { RaiseError("Grid1", "Invalid Version"); }), "(Grid1) Invalid Version");
    // The design host mode removes a period that the message brought along, even without a
    // context. Other endings, such as the question mark below, stay.
    EXPECT_EQ(RaisedText([] { RaiseError("", "Done."); }), "Done");
    EXPECT_EQ(RaisedText([] { RaiseError("Grid1", "Why?"); }), "(Grid1) Why?");
    EXPECT_EQ(RaisedText([] { RaiseErrorId("Grid1", "System", 1); }), "(Grid1) Message Unknown (System) (1)");
}

}  // namespace

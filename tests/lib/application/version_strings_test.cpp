// The version kinds of labels and status-bar panels: the strings of the
// program file's version table, which this test program carries.
#include "application_fixture.h"

#include "lib/foundation/packages/type_info_values.h"
#include "lib/foundation/runtime/errors.h"
#include "platform/rtl/files.h"
#include "platform/rtl/variant.h"

namespace {

using VersionStrings = ApplicationTest;

TEST_F(VersionStrings, EachVersionKindShowsItsStringOfTheProgramFile) {
    // The expected original file name is taken from the running program, so the test holds no
    // second copy of the executable's name.
    const String program = ExtractFileName(ParamStr(0));
    struct TCase {
        TQzTypeInfo kind;
        String expected;
    };
    const TCase cases[] = {
        {timCompanyName, "Orvanta"},
        {timFileDescription, "Application tests"},
        {timFileVersion, "2.1.0.5"},
        {timInternalName, "test_lib_application"},
        {timLegalCopyright, ""},
        {timOriginalFileName, program},
        {timProductName, "Lumatrix"},
        {timProductVersion, "2.1.0.5"},
        {timComments, ""},
    };
    // The name of the kind is printed on failure, since several kinds expect the same text.
    for (const TCase& c : cases) EXPECT_EQ(String(GetTypeInfoValue(c.kind)), c.expected) << GetEnumName(c.kind);

    // The switch outlives this test, so it is turned off again below; left on, later tests would
    // get keys instead of values.
    SetDesignHostActive(true);
    EXPECT_EQ(String(GetTypeInfoValue(timProductName)), "ProductName") << "a design host shows the key";
    SetDesignHostActive(false);
}

}  // namespace

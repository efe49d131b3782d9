// Engine errors: the first entry carries the code programs test, the
// message joins every entry.
#include <gtest/gtest.h>

#include "platform/data/engine_errors.h"

namespace {

// Raises each code and checks the parts the exception derives from it. SubCode is the low byte, so
// 0x2999 gives 0x99; that code has no text of its own here and gets the general "Engine error."
// while still reporting ecatIO.
TEST(EngineErrors, CodesSplitIntoCategoryAndSubCode) {
    struct TCase {
        Word code;
        Byte category;
        const char* message;
    };
    const TCase cases[] = {
        {eeKeyViolation, ecatIntegrity, "Key violation."},
        {eeTableNotFound, ecatNotFound, "Table does not exist."},
        {eeTableExclusive, ecatLockConflict, "Table is open exclusively."},
        {eeSQLError, ecatSQL, "Invalid SQL statement."},
        {0x2999, ecatIO, "Engine error."},
    };
    for (const TCase& c : cases) {
        try {
            DBEngineError(c.code);
            FAIL();
        } catch (const EDBEngineError& e) {
            ASSERT_EQ(e.ErrorCount(), 1) << c.code;
            EXPECT_EQ(e.Errors(0).ErrorCode(), c.code);
            EXPECT_EQ(e.Errors(0).Category(), c.category) << c.code;
            EXPECT_EQ(e.Errors(0).SubCode(), c.code & 0xFF) << c.code;
            EXPECT_EQ(e.Message(), c.message) << c.code;
            EXPECT_STREQ(e.ClassName(), "EDBEngineError");
        }
    }
    // Programs compare the number itself, so it must not change. 9729 is 0x2601, which makes the
    // sub code 1.
    EXPECT_EQ(eeKeyViolation, 9729);
}

TEST(EngineErrors, ADetailIsASecondEntryAndALineOfTheMessage) {
    try {
        DBEngineError(eeTableNotFound, "Table: Suppliers", 14);
        FAIL();
    } catch (const EDatabaseError& e) {
        // Caught as the base class on purpose. A reference cast throws if the object is of another
        // type, which fails the test.
        const auto& engine = dynamic_cast<const EDBEngineError&>(e);
        ASSERT_EQ(engine.ErrorCount(), 2);
        EXPECT_EQ(engine.Errors(1).Message(), "Table: Suppliers");
        // The native code belongs to the first entry; the detail adds only its text.
        EXPECT_EQ(engine.Errors(0).NativeError(), 14);
        EXPECT_EQ(e.Message(), "Table does not exist.\nTable: Suppliers");
        // Two entries allow the indexes 0 and 1, so 2 and -1 are the nearest ones outside.
        EXPECT_THROW(engine.Errors(2), ERangeError);
        EXPECT_THROW(engine.Errors(-1), ERangeError);
    }
}

}  // namespace

// libpq is opened when a connection first needs it; where it cannot be, the
// connection fails with the engine's connection error naming the library.
#include <gtest/gtest.h>

#include "platform/data/engine_errors.h"
#include "platform/data/postgres_library.h"

namespace {

TEST(PostgresLibrary, AMissingOrForeignLibraryIsTheConnectionErrorNamingIt) {
    struct TCase {
        const char* soname;
        const char* named;
    };
    const TCase cases[] = {
        {"libpq.so.0-missing", "libpq.so.0-missing"},
        // There, but not libpq.
        {"libc.so.6", "libc.so.6 has no PQcancel"},
    };
    for (const TCase& c : cases) {
        try {
            LoadLibpq(c.soname);
            ADD_FAILURE() << c.soname << " was taken for libpq";
        } catch (const EDBEngineError& e) {
            EXPECT_EQ(e.Errors(0).ErrorCode(), eeCannotConnect) << c.soname;
            EXPECT_EQ(e.Errors(0).Message(), "Cannot connect to the database server.") << c.soname;
            EXPECT_NE(e.Message().find(c.named), String::npos) << e.Message();
        }
    }
}

}  // namespace

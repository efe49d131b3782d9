/*
 * Prepares one sample database on a PostgreSQL server and hands out copies of it. The
 * environment's SetUp runs before the tests, loads the sample through the builder program and
 * keeps the database's name; NewServerSampleDatabase then asks for copies by that name. Without
 * the engine setting the server pointer stays null and the answer is an empty string.
 */
#include "gridtour_server.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "platform/rtl/text.h"
#include "support/postgres_server.h"

extern char** environ;

namespace {

// The builder run as the build runs it, with the server's database as its
// third argument; its files go to a folder of their own.
void LoadSampleWithBuilder(const std::string& connection) {
    const std::filesystem::path output =
        std::filesystem::temp_directory_path() / ("gridtour-server-sample-" + std::to_string(::getpid()));
    std::filesystem::create_directories(output);
    std::vector<std::string> args = {QZ_GRIDTOUR_BUILDER, output.string(), QZ_GRIDTOUR_ICON_THEME, connection};
    std::vector<char*> argv;
    // These pointers reach into args, which must stay unchanged until the spawn; the null added
    // last ends the list.
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t builder = -1;
    // If the spawn fails this stays -1, which WIFEXITED does not take for a normal exit, so the
    // throw below covers that case too.
    int status = -1;
    if (::posix_spawn(&builder, argv[0], nullptr, nullptr, argv.data(), environ) == 0) ::waitpid(builder, &status, 0);
    std::filesystem::remove_all(output);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("gridtour_builder could not load the sample into " + connection);
}

class TServerSampleEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        const char* engine = std::getenv("QZ_TEST_ENGINE");
        if (!engine || !SameText(engine, "postgresql")) return;
        FServer = TPostgresServer::Shared();
        if (!FServer) GTEST_SKIP() << TPostgresServer::MissingReason();
        const std::string sample = FServer->NewDatabase();
        LoadSampleWithBuilder(sample);
        // The name is everything after the last "dbname=", so that must be the final item: "host=x
        // dbname=abc" gives "abc".
        FSampleName = sample.substr(sample.rfind("dbname=") + std::string("dbname=").size());
    }

    // A database copied from the sample is much quicker than the sample loaded again.
    String NewCopy() { return FServer ? FServer->NewDatabase(FSampleName) : String(); }

private:
    TPostgresServer* FServer = nullptr;
    std::string FSampleName;
};

// GoogleTest takes ownership of the environment and deletes it. Registration has to come before
// RUN_ALL_TESTS, hence at static initialisation.
TServerSampleEnvironment* const ServerSample =
    static_cast<TServerSampleEnvironment*>(::testing::AddGlobalTestEnvironment(new TServerSampleEnvironment));

}  // namespace

String NewServerSampleDatabase() { return ServerSample->NewCopy(); }

#pragma once
// A private PostgreSQL server for the tests of one program: its cluster in a
// temporary folder, reached only through a Unix socket in that folder (no TCP
// port that two programs could both want), trust authentication. Started on
// first use and stopped, its folder removed, when the program ends; a program
// that crashes takes its server down with it.
//
// PostgreSQL refuses to run as root: a test program run as root starts the
// server as the system's "postgres" user, which then owns the folder.
#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>

struct pg_conn;

class TPostgresServer {
public:
    // The program's server, started on the first call; nullptr when it cannot
    // run here (PostgreSQL not installed, or root without a "postgres" user),
    // with the reason in MissingReason.
    static TPostgresServer* Shared();
    static const std::string& MissingReason();

    ~TPostgresServer();
    TPostgresServer(const TPostgresServer&) = delete;
    TPostgresServer& operator=(const TPostgresServer&) = delete;

    // A libpq connection string for `database` of this server.
    std::string ConnectionString(const std::string& database = "postgres") const;
    // A new database of its own for one test, a copy of `templateDatabase`
    // (empty by default); its connection string.
    std::string NewDatabase(const std::string& templateDatabase = "template1");

    const std::filesystem::path& SocketFolder() const { return FFolder; }
    int Port() const { return FPort; }

private:
    TPostgresServer(std::filesystem::path binFolder, std::filesystem::path folder);
    void Start();

    std::filesystem::path FBinFolder;
    std::filesystem::path FFolder;
    int FPort = 5432;
    int FDatabases = 0;
    // From 15 on the server copies a template page by page through its
    // journal unless asked to copy its files, which is twice as quick for a
    // test's small databases; older servers copy files and know no choice.
    bool FChoosesCopyStrategy = false;
    pid_t FServerProcess = -1;
    // The connection that makes each test's database: one statement on it is
    // much cheaper than a createdb program forked from a large sanitized test
    // program, with a connection of its own, for every test.
    std::unique_ptr<pg_conn, void (*)(pg_conn*)> FAdmin{nullptr, nullptr};
};

// The user name every test connects as (the cluster's superuser).
inline constexpr char PostgresTestUser[] = "qz";

#include "support/postgres_server.h"

#include <errno.h>
#include <fcntl.h>
#include <grp.h>
#include <libpq-fe.h>
#include <pwd.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The account the server runs as when the program runs as root.
struct TServerAccount {
    uid_t Uid = 0;
    gid_t Gid = 0;
};

std::string ServerMissing;

bool IsProgram(const fs::path& path) { return ::access(path.c_str(), X_OK) == 0; }

// The first line `command` prints, "" when it cannot run.
std::string FirstLineOf(const char* command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command, "r"), ::pclose);
    if (!pipe) return {};
    char line[4096];
    if (!std::fgets(line, sizeof line, pipe.get())) return {};
    std::string text(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

// The folder holding postgres, initdb and pg_ctl: pg_config's
// answer first (Debian keeps the server programs off PATH), then PATH.
fs::path FindServerPrograms() {
    auto holdsAll = [](const fs::path& folder) {
        return IsProgram(folder / "postgres") && IsProgram(folder / "initdb") && IsProgram(folder / "pg_ctl");
    };
    const fs::path configured = FirstLineOf("pg_config --bindir 2>/dev/null");
    if (!configured.empty() && holdsAll(configured)) return configured;
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':'))
        if (!folder.empty() && holdsAll(folder)) return folder;
    return {};
}

// Starts `args` with its output appended to `log`, as `account` when given;
// its process id, -1 when it could not start. A process `tied` to this
// program gets SIGQUIT (the server's immediate stop) when the program ends,
// however it ends, so that no server outlives a test program that crashed.
pid_t StartServerProgram(const std::vector<std::string>& args, const fs::path& log, const TServerAccount* account,
                         bool tied) {
    // Everything the child needs is made before the fork: after it, only
    // calls that are safe in the copy of a threaded program.
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const std::string logName = log.string();
    const pid_t parent = ::getpid();
    const pid_t child = ::fork();
    if (child != 0) return child;
    const int out = ::open(logName.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    const int none = ::open("/dev/null", O_RDONLY);
    if (out < 0 || none < 0) ::_exit(126);
    ::dup2(none, STDIN_FILENO);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(out, STDERR_FILENO);
    if (account && (::setgroups(0, nullptr) != 0 || ::setgid(account->Gid) != 0 || ::setuid(account->Uid) != 0))
        ::_exit(126);
    // After the change of user, which clears it.
    if (tied && (::prctl(PR_SET_PDEATHSIG, SIGQUIT) != 0 || ::getppid() != parent)) ::_exit(126);
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

// The exit status of a started program once it ends, -1 when it did not end normally.
int WaitServerProgram(pid_t child) {
    if (child < 0) return -1;
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RunServerProgram(const std::vector<std::string>& args, const fs::path& log, const TServerAccount* account) {
    return WaitServerProgram(StartServerProgram(args, log, account, false));
}

std::string TailOf(const fs::path& log) {
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    return all.size() > 2000 ? all.substr(all.size() - 2000) : all;
}

// The account the server runs as: none (the current user) unless that is root.
std::unique_ptr<TServerAccount> ServerAccount() {
    if (::geteuid() != 0) return nullptr;
    const passwd* user = ::getpwnam("postgres");
    if (!user) return nullptr;
    return std::make_unique<TServerAccount>(TServerAccount{user->pw_uid, user->pw_gid});
}

}  // namespace

TPostgresServer* TPostgresServer::Shared() {
    static std::unique_ptr<TPostgresServer> server;
    static std::once_flag started;
    std::call_once(started, [] {
        const fs::path bin = FindServerPrograms();
        if (bin.empty()) {
            ServerMissing =
                "PostgreSQL is not installed (no initdb and pg_ctl in pg_config --bindir or "
                "PATH): scripts/install-deps installs it";
            return;
        }
        if (::geteuid() == 0 && !::getpwnam("postgres")) {
            ServerMissing = "PostgreSQL does not run as root, and there is no \"postgres\" user to run it as";
            return;
        }
        std::string pattern = (fs::temp_directory_path() / "qz-pg-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder for the PostgreSQL server");
        server.reset(new TPostgresServer(bin, pattern));
        server->Start();
    });
    return server.get();
}

const std::string& TPostgresServer::MissingReason() { return ServerMissing; }

TPostgresServer::TPostgresServer(fs::path binFolder, fs::path folder)
    : FBinFolder(std::move(binFolder)), FFolder(std::move(folder)) {}

void TPostgresServer::Start() {
    const std::unique_ptr<TServerAccount> account = ServerAccount();
    if (account && ::chown(FFolder.c_str(), account->Uid, account->Gid) != 0)
        throw std::runtime_error("cannot give the server's folder to the postgres user");
    const fs::path data = FFolder / "data";
    const fs::path log = FFolder / "server.log";
    // Case mapping over the whole of Unicode, code point order for sorting:
    // the same on every machine.
    if (RunServerProgram({(FBinFolder / "initdb").string(), "--pgdata=" + data.string(),
                          "--username=" + std::string(PostgresTestUser), "--auth=trust", "--encoding=UTF8",
                          "--lc-collate=C", "--lc-ctype=C.UTF-8", "--no-sync"},
                         log, account.get()) != 0)
        throw std::runtime_error("initdb failed:\n" + TailOf(log));
    {
        // No TCP port at all, the socket in the folder; durability is not
        // what a test's data needs.
        std::ofstream conf(data / "postgresql.conf", std::ios::app);
        conf << "\nlisten_addresses = ''\n"
             << "unix_socket_directories = '" << FFolder.string() << "'\n"
             << "port = " << FPort << "\n"
             << "fsync = off\nsynchronous_commit = off\nfull_page_writes = off\n"
             << "shared_buffers = 32MB\n"
             // A test's databases live for seconds; vacuuming them, each
             // in turn with a worker of its own, is work for nothing.
             << "autovacuum = off\n";
        if (!conf) throw std::runtime_error("cannot write the server's settings");
    }
    {
        int major = 0;
        std::ifstream(data / "PG_VERSION") >> major;
        FChoosesCopyStrategy = major >= 15;
    }
    // The server is this program's child, so that it ends with the program.
    FServerProcess = StartServerProgram({(FBinFolder / "postgres").string(), "-D", data.string()},
                                        FFolder / "postgres.log", account.get(), true);
    if (FServerProcess < 0) throw std::runtime_error("cannot start the PostgreSQL server");
    // Ready once its process file says so.
    for (int waited = 0; waited < 60000; waited += 20) {
        std::ifstream pidFile(data / "postmaster.pid");
        std::string line;
        while (std::getline(pidFile, line))
            if (line.rfind("ready", 0) == 0) return;
        int status = 0;
        if (::waitpid(FServerProcess, &status, WNOHANG) == FServerProcess) {
            FServerProcess = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    throw std::runtime_error("the PostgreSQL server did not start:\n" + TailOf(FFolder / "postgres.log"));
}

TPostgresServer::~TPostgresServer() {
    FAdmin.reset();
    if (FServerProcess > 0) {
        const std::unique_ptr<TServerAccount> account = ServerAccount();
        RunServerProgram({(FBinFolder / "pg_ctl").string(), "stop", "--mode=immediate", "--wait",
                          "--pgdata=" + (FFolder / "data").string()},
                         FFolder / "server.log", account.get());
        WaitServerProgram(FServerProcess);
    }
    std::error_code ignored;
    fs::remove_all(FFolder, ignored);
}

std::string TPostgresServer::ConnectionString(const std::string& database) const {
    return "host=" + FFolder.string() + " port=" + std::to_string(FPort) + " user=" + PostgresTestUser +
           " dbname=" + database;
}

std::string TPostgresServer::NewDatabase(const std::string& templateDatabase) {
    static std::mutex lock;
    const std::lock_guard guard(lock);
    if (!FAdmin) {
        FAdmin = {PQconnectdb(ConnectionString().c_str()), PQfinish};
        if (PQstatus(FAdmin.get()) != CONNECTION_OK) {
            const std::string error = PQerrorMessage(FAdmin.get());
            FAdmin.reset();
            throw std::runtime_error("cannot connect to the PostgreSQL server: " + error);
        }
    }
    const std::string name = "test" + std::to_string(++FDatabases);
    std::string sql = "CREATE DATABASE \"" + name + "\" TEMPLATE \"" + templateDatabase + "\"";
    if (FChoosesCopyStrategy) sql += " STRATEGY FILE_COPY";
    const std::unique_ptr<PGresult, void (*)(PGresult*)> result(PQexec(FAdmin.get(), sql.c_str()), PQclear);
    if (PQresultStatus(result.get()) != PGRES_COMMAND_OK)
        throw std::runtime_error("cannot make the database " + name + ": " + PQerrorMessage(FAdmin.get()));
    return ConnectionString(name);
}

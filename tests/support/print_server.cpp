/*
 * Runs a private cupsd as a child process and drives it with the CUPS command-line tools. Start
 * makes a temporary folder, and Run fills it with configuration, starts the daemon and polls its
 * socket until something accepts a connection. Only then is CUPS_SERVER pointed at that socket,
 * which is how the commands started by Admin find this server, so printers can be added only after
 * a successful Run. AddPrinter ties a printer to a device URI holding the path from Document; the
 * backend script writes there, and WaitForJob watches the same path. Destruction undoes this in
 * reverse: setting, process, folder.
 */
#include "support/print_server.h"

#include <cups/cups.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;

namespace {

// The daemon and the administration commands live in sbin, often off PATH.
fs::path FindCupsProgram(const std::string& name) {
    // The sbin folders come first, so a program found there wins over one of the same name on
    // PATH.
    std::string folders = "/usr/sbin:/sbin";
    if (const char* path = std::getenv("PATH")) folders = folders + ":" + path;
    std::stringstream list(folders);
    for (std::string folder; std::getline(list, folder, ':');)
        if (!folder.empty() && ::access((fs::path(folder) / name).c_str(), X_OK) == 0) return fs::path(folder) / name;
    // An empty path means not found; Run tests for it before anything is started.
    return {};
}

void WriteTextFile(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
    // The flush pushes buffered text out while the result can still be checked; a failed open is
    // caught here too, as the stream is already in a failed state.
    if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}

std::string ReadTextFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs `program` with its output in `log`; its exit status, -1 when it could not run.
int RunCommand(const fs::path& program, const std::vector<std::string>& arguments, const fs::path& log) {
    std::vector<std::string> words{program.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // These pointers lead into the strings of `words`, which must not grow or change once they are
    // taken.
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // In the child, a log that cannot be opened ends as status 126 and a failed execv as 127.
        // Admin treats both like any other nonzero status.
        if (out < 0) ::_exit(126);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(out, STDERR_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR) return -1;
    // A command killed by a signal has no exit status and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Connects instead of looking for the socket file, because the file alone does not prove that a
// process is listening on it.
bool Answers(const fs::path& socketPath) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address starts zeroed and the copy stops one byte short, so the path stays
    // null-terminated.
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    const bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

// Called with no arguments a backend lists the devices it finds: none. A job
// is written to a file of its own first and renamed, so that a waiting test
// never reads half a document.
const char* const BackendScript = R"(#!/bin/sh
[ $# -eq 0 ] && exit 0
out="${DEVICE_URI#testfile:}"
printf '%s\n%s\n%s\n' "$4" "$5" "$3" > "$out.job.part" || exit 1
if [ -n "$6" ]; then cat "$6"; else cat; fi > "$out.part" || exit 1
mv "$out.job.part" "$out.job" && mv "$out.part" "$out"
)";

}  // namespace

TCupsServerSetting::TCupsServerSetting(const std::string& server) {
    // FOldServer stays empty when the variable was not set, which the destructor needs to tell
    // apart from a variable set to an empty string.
    if (const char* old = std::getenv("CUPS_SERVER")) FOldServer = old;
    ::setenv("CUPS_SERVER", server.c_str(), 1);
    // CUPS keeps the server it found first: it must look again.
    cupsSetServer(nullptr);
}

TCupsServerSetting::~TCupsServerSetting() {
    if (FOldServer) ::setenv("CUPS_SERVER", FOldServer->c_str(), 1);
    else ::unsetenv("CUPS_SERVER");
    // The server name cached by CUPS has to be dropped here as well, or later calls would go on
    // using the socket of this setting.
    cupsSetServer(nullptr);
}

std::unique_ptr<TPrintServer> TPrintServer::Start(std::string& missing) {
    // mkdtemp replaces the X characters in place, so `pattern` holds the real folder name
    // afterwards.
    std::string pattern = (fs::temp_directory_path() / "qz-cups-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        missing = "cannot make a folder for the print server";
        return nullptr;
    }
    // The object owns the folder before Run is tried, so when Run fails or throws, the destructor
    // removes what was made so far.
    std::unique_ptr<TPrintServer> server(new TPrintServer(pattern));
    if (!server->Run(missing)) return nullptr;
    return server;
}

// FSocket is built from the member FFolder, not from the moved-from parameter, so FFolder must
// stay declared before FSocket.
TPrintServer::TPrintServer(fs::path folder) : FFolder(std::move(folder)), FSocket(FFolder / "cups.sock") {}

bool TPrintServer::Run(std::string& missing) {
    const fs::path daemon = FindCupsProgram("cupsd");
    if (daemon.empty() || FindCupsProgram("lpadmin").empty()) {
        missing = "CUPS's cupsd or lpadmin is not installed";
        return false;
    }
    // Run as root, the server hands the spool to its own user: it must be
    // able to go through the folder. The backend, readable by its owner
    // alone, runs as that owner, who can write the folder.
    ::chmod(FFolder.c_str(), 0755);
    for (const char* sub : {"bin/backend", "bin/daemon", "spool/temp", "log", "cache", "out"})
        fs::create_directories(FFolder / sub);
    // ServerBin below points into this folder, so cupsd looks for its cups-exec helper here and
    // not in the system's place.
    fs::create_symlink("/usr/lib/cups/daemon/cups-exec", FFolder / "bin/daemon/cups-exec");
    // CUPS picks a backend by the scheme of the device URI: the file name must equal the
    // "testfile" that AddPrinter puts before the colon.
    WriteTextFile(FFolder / "bin/backend/testfile", BackendScript);
    fs::permissions(FFolder / "bin/backend/testfile", fs::perms::owner_all);
    const std::string base = FFolder.string();
    // The socket is the only address listened on, and the policy allows every operation, so that
    // lpadmin needs no password.
    WriteTextFile(FFolder / "cupsd.conf", "Listen " + FSocket.string() +
                                              "\nBrowsing Off\nLogLevel warn\nPreserveJobHistory Yes\n"
                                              "<Policy default>\n<Limit All>\nOrder Allow,Deny\nAllow all\n"
                                              "</Limit>\n</Policy>\n");
    WriteTextFile(FFolder / "cups-files.conf",
                  "ServerRoot " + base + "\nStateDir " + base + "\nServerBin " + base + "/bin\nCacheDir " + base +
                      "/cache\nDataDir /usr/share/cups\nRequestRoot " + base + "/spool\nTempDir " + base +
                      "/spool/temp\nPrintcap " + base + "/printcap\nAccessLog " + base + "/log/access_log\nErrorLog " +
                      base + "/log/error_log\nPageLog " + base + "/log/page_log\n");

    std::string config = (FFolder / "cupsd.conf").string();
    std::string files = (FFolder / "cups-files.conf").string();
    std::string daemonPath = daemon.string();
    // With -f cupsd stays in the foreground and keeps the forked process id, which the waitpid and
    // kill calls rely on.
    std::string foreground = "-f", configFlag = "-c", filesFlag = "-s";
    char* argv[] = {daemonPath.data(),
                    foreground.data(),
                    configFlag.data(),
                    config.data(),
                    filesFlag.data(),
                    files.data(),
                    nullptr};
    const std::string log = (FFolder / "log/cupsd.out").string();
    // Taken before the fork: if the parent dies before prctl takes effect, no signal will come,
    // but getppid in the child then differs from this value.
    const pid_t parent = ::getpid();
    FServerProcess = ::fork();
    if (FServerProcess == 0) {
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0) ::_exit(126);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(out, STDERR_FILENO);
        // A test program that dies takes its server with it.
        if (::prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || ::getppid() != parent) ::_exit(126);
        ::execv(argv[0], argv);
        ::_exit(127);
    }
    if (FServerProcess < 0) {
        missing = "cannot start cupsd";
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!Answers(FSocket)) {
        int status = 0;
        // WNOHANG makes waitpid return 0 while cupsd runs, so an early exit ends the wait at once
        // instead of after the full 30 seconds.
        if (::waitpid(FServerProcess, &status, WNOHANG) == FServerProcess ||
            std::chrono::steady_clock::now() > deadline) {
            FServerProcess = -1;
            missing = "cupsd did not start: " + ReadTextFile(log) + ReadTextFile(FFolder / "log/error_log");
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    FSetting.emplace(FSocket.string());
    return true;
}

TPrintServer::~TPrintServer() {
    FSetting.reset();
    // The test matters: kill with -1 would signal every process the user may signal.
    if (FServerProcess > 0) {
        ::kill(FServerProcess, SIGTERM);
        int status = 0;
        // Waiting for the exit leaves no zombie and keeps the daemon from writing into the folder
        // while it is being removed.
        while (::waitpid(FServerProcess, &status, 0) < 0 && errno == EINTR) {}
    }
    // The overload with an error code reports failures without throwing, which a destructor must
    // not do.
    std::error_code ignored;
    fs::remove_all(FFolder, ignored);
}

void TPrintServer::Admin(const std::string& program, const std::vector<std::string>& arguments) const {
    // RunCommand truncates this log each time, so the exception text holds the output of the
    // failed command alone.
    const fs::path log = FFolder / "log/admin.out";
    if (RunCommand(FindCupsProgram(program), arguments, log) != 0)
        throw std::runtime_error(program + " failed: " + ReadTextFile(log));
}

void TPrintServer::AddPrinter(const std::string& name, const std::vector<std::string>& defaults) {
    // The order counts: -E after -p enables the printer and lets it accept jobs, while before -p
    // it asks for encryption. A printer "a" gets a URI of "testfile:" plus the folder and
    // "/out/a.pdf".
    std::vector<std::string> arguments{"-p", name, "-E", "-v", "testfile:" + Document(name).string()};
    for (const std::string& option : defaults) {
        arguments.push_back("-o");
        arguments.push_back(option);
    }
    Admin("lpadmin", arguments);
}

void TPrintServer::SetDefault(const std::string& name) { Admin("lpadmin", {"-d", name}); }

void TPrintServer::RejectJobs(const std::string& name) { Admin("cupsreject", {name}); }

void TPrintServer::RemovePrinter(const std::string& name) { Admin("lpadmin", {"-x", name}); }

bool TPrintServer::WaitForJob(const std::string& name) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    // The backend renames the job file before the document, so once the document is there, JobFile
    // can be read too.
    while (!fs::exists(Document(name))) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

fs::path TPrintServer::Document(const std::string& name) const { return FFolder / "out" / (name + ".pdf"); }

// The ending must match the "$out.job" of the backend script.
fs::path TPrintServer::JobFile(const std::string& name) const { return FFolder / "out" / (name + ".pdf.job"); }

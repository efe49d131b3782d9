#pragma once
// A private CUPS server for one test: its configuration, spool and logs in a
// temporary folder, reached only through a Unix socket there. Its printers
// hand each job to a backend that writes the document into a file of the
// folder, and beside it what the job asked for. While the server runs,
// CUPS_SERVER names its socket (for this program and the commands it runs);
// stopping it puts back what was there.
#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/scoped_folder.h"

// Points CUPS at `server` while it lives, then back at what CUPS_SERVER said
// before.
class TCupsServerSetting {
public:
    explicit TCupsServerSetting(const std::string& server);
    ~TCupsServerSetting();
    TCupsServerSetting(const TCupsServerSetting&) = delete;
    TCupsServerSetting& operator=(const TCupsServerSetting&) = delete;

private:
    std::optional<std::string> FOldServer;
};

// As on a machine where no CUPS server runs, whatever runs on this one: CUPS
// looks for its server at a socket nothing listens on.
class TNoPrintServer {
public:
    TNoPrintServer() : FSetting((FFolder.Path() / "cups.sock").string()) {}

private:
    TScopedFolder FFolder;
    TCupsServerSetting FSetting;
};

class TPrintServer {
public:
    // The started server; nullptr when CUPS's daemon or lpadmin is not
    // installed, or the server would not start, with the reason in `missing`.
    static std::unique_ptr<TPrintServer> Start(std::string& missing);

    ~TPrintServer();
    TPrintServer(const TPrintServer&) = delete;
    TPrintServer& operator=(const TPrintServer&) = delete;

    // A printer taking jobs, with default job options ("media-default=...").
    void AddPrinter(const std::string& name, const std::vector<std::string>& defaults = {});
    void SetDefault(const std::string& name);
    // The printer stays listed but takes no more jobs.
    void RejectJobs(const std::string& name);
    void RemovePrinter(const std::string& name);

    // Waits (up to a minute) for the next job of `name` to be written out:
    // false when none came.
    bool WaitForJob(const std::string& name) const;
    // The document of the printer's last job, and what that job asked for:
    // the copies, the job's options and its title, a line each.
    std::filesystem::path Document(const std::string& name) const;
    std::filesystem::path JobFile(const std::string& name) const;

    const std::filesystem::path& Socket() const { return FSocket; }

private:
    explicit TPrintServer(std::filesystem::path folder);
    bool Run(std::string& missing);
    // Runs an administration command against this server; throws when it fails.
    void Admin(const std::string& program, const std::vector<std::string>& arguments) const;

    std::filesystem::path FFolder;
    std::filesystem::path FSocket;
    pid_t FServerProcess = -1;
    std::optional<TCupsServerSetting> FSetting;
};

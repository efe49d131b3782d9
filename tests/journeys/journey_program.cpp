/*
 * Drives a program from outside: its files are copied to a folder of the journey's own, the
 * program is started there, and real input goes in through xdotool while its state is asked over a
 * Unix socket. Request carries the questions; the calls for forms, controls, menus and grids turn
 * its lines into structures, and clicks by path take their place on the screen from those. WaitFor
 * ties it together by polling a condition and checking the program's health on every round.
 * StartAnswering, which Start calls too, has to come before a question, since it connects the
 * socket.
 */
#include "journeys/journey_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "journeys/read_only_path.h"

namespace {

// The limit for the socket to open, for a whole answer and for the program's end.
constexpr int AnswerMs = 20000;
constexpr int PollMs = 50;

std::string UnescapedField(const std::string& field) {
    std::string text;
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\' || i + 1 == field.size()) {
            text += field[i];
            continue;
        }
        const char next = field[++i];
        text += next == 't' ? '\t' : next == 'n' ? '\n' : next;
    }
    return text;
}

// Splits at the tabs first and unescapes afterwards, so that an escaped tab inside a text does not
// cut it in two. Even an empty line gives one field, which is why line[0] can be read without a
// check.
std::vector<std::string> FieldsOf(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        const size_t tab = line.find('\t', start);
        fields.push_back(UnescapedField(line.substr(start, tab - start)));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    return fields;
}

// The field is four numbers with spaces between: "10 20 300 40" is left 10, top 20, width 300,
// height 40.
TJourneyRect RectOf(const std::string& field) {
    TJourneyRect rect;
    std::istringstream(field) >> rect.Left >> rect.Top >> rect.Width >> rect.Height;
    return rect;
}

// Needs `count` fields after the kind, else the answer is not what the
// program's side writes.
const std::vector<std::string>& Checked(const std::vector<std::string>& line, size_t count) {
    // The kind itself is counted: Forms asks for 9 and reads line[1] to line[8].
    if (line.size() < count) throw EJourneyFailure("A journey answer is too short: " + line[0]);
    return line;
}

// Reads six fields from `first` on, so the caller checks for first + 6 of them: Control passes 1
// and checks 7; Controls passes 2, after the name, and checks 8.
TJourneyControl ControlOf(const std::vector<std::string>& fields, size_t first) {
    TJourneyControl control;
    control.Rect = RectOf(fields[first]);
    control.Visible = fields[first + 1] == "1";
    control.Enabled = fields[first + 2] == "1";
    control.Focused = fields[first + 3] == "1";
    control.Checked = fields[first + 4];
    control.Text = fields[first + 5];
    return control;
}

// A single quote cannot stand inside single quotes in the shell, so it closes them, is escaped and
// opens them again: it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string Tail(const std::string& text, size_t length) {
    return text.size() <= length ? text : text.substr(text.size() - length);
}

}  // namespace

TJourneyProgram::TJourneyProgram(TJourneyDisplay& display, const std::filesystem::path& program,
                                 const std::filesystem::path& files, const std::string& journey)
    : FDisplay(display), FJourney(journey) {
    // The process id keeps runs side by side apart; a folder left under the same name is removed,
    // so the copy starts from the files as given.
    FFolder = std::filesystem::temp_directory_path() / ("journey-" + journey + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(FFolder);
    std::filesystem::copy(files, FFolder, std::filesystem::copy_options::recursive);
    FProgramFile = FFolder / program.filename();
    // The program file as built: a link where the folders share a file
    // system, a copy elsewhere.
    std::error_code linkError;
    std::filesystem::create_hard_link(program, FProgramFile, linkError);
    if (linkError) std::filesystem::copy_file(program, FProgramFile);
    // Beside the program's folder, not in it: that folder may be read only.
    FSocketPath = FFolder.string() + ".socket";
    FErrors = FFolder.string() + ".errors";
}

TJourneyProgram::~TJourneyProgram() {
    Kill();
    std::error_code ignored;
    std::filesystem::remove_all(FFolder, ignored);
    std::filesystem::remove(FSocketPath, ignored);
    std::filesystem::remove(FErrors, ignored);
}

void TJourneyProgram::Start(const std::string& form) {
    StartAnswering();
    WaitForForm(form);
}

void TJourneyProgram::StartAnswering() {
    // A program still running is killed first, so calling this again restarts it on the same
    // folder with what it had stored there.
    Kill();
    // An old socket file would make Connect try an address that nobody answers.
    std::filesystem::remove(FSocketPath);
    FExitCode = -1;
    FProcess = ::fork();
    if (FProcess == 0) {
        ::setpgid(0, 0);
        // Before the change of folder, which would else hold the writable one.
        if (!FReadOnly.empty() && !MountReadOnly(FReadOnly)) ::_exit(126);
        // Exit codes the child gives before the program is reached: 126 for the mount, 127 for the
        // folder or the exec. CheckHealthy shows them in its message.
        if (::chdir(FFolder.c_str()) != 0) ::_exit(127);
        const int nothing = ::open("/dev/null", O_RDWR);
        const int errors = ::open(FErrors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(nothing, 0);
        ::dup2(nothing, 1);
        ::dup2(errors, 2);
        ::setenv("QZ_JOURNEY_SOCKET", FSocketPath.c_str(), 1);
        ::setenv("QZ_BACKEND", "sdl", 1);
        // The program's own folder is its database, whatever the machine sets,
        // and its per-user settings are the journey's, not the user's.
        ::unsetenv("QZ_GRIDTOUR_POSTGRESQL");
        ::setenv("XDG_CONFIG_HOME", (FFolder / "config").c_str(), 1);
        ::execl(FProgramFile.c_str(), FProgramFile.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    if (FProcess < 0) throw EJourneyFailure("The program cannot be started");
    Connect();
}

bool TJourneyProgram::SetReadOnly(const std::filesystem::path& path) {
    // Kept for the next start, whose child does the mounting; a program already running is not
    // touched. A relative path is taken inside the journey's folder.
    FReadOnly = FFolder / path;
    return ReadOnlyMountsWork(FReadOnly);
}

void TJourneyProgram::Connect() {
    Disconnect();
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(AnswerMs);
    while (true) {
        // The socket is not connected yet, so this looks at the process and its error stream and
        // does not ask for boxes. A program that died is told at once, not after the 20 s.
        CheckHealthy("start-up");
        if (std::filesystem::exists(FSocketPath)) {
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::strncpy(address.sun_path, FSocketPath.c_str(), sizeof(address.sun_path) - 1);
            FSocket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (::connect(FSocket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0) return;
            // The file can be there before the program listens; the failed socket is closed and a
            // new one tried after the pause.
            Disconnect();
        }
        if (std::chrono::steady_clock::now() > end)
            throw EJourneyFailure("The program did not open its journey socket within " +
                                  std::to_string(AnswerMs / 1000) + " s");
        std::this_thread::sleep_for(std::chrono::milliseconds(PollMs));
    }
}

void TJourneyProgram::Disconnect() {
    if (FSocket >= 0) ::close(FSocket);
    FSocket = -1;
    // Half a line from the old connection must not run into the first answer of the next.
    FReceived.clear();
}

// Also collects the exit status, which the system gives once: FProcess then becomes -1 and
// FExitCode keeps the result for later calls. A signal counts as 128 plus its number, so SIGKILL,
// 9, gives 137.
bool TJourneyProgram::Running() {
    if (FProcess <= 0) return false;
    int status = 0;
    if (::waitpid(FProcess, &status, WNOHANG) != FProcess) return true;
    FProcess = -1;
    FExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return false;
}

// Takes the file names with ".so" from the process's memory map. A library is mapped in several
// pieces, so a name already listed is passed over. Without a process there is no map to open, and
// it throws.
std::vector<std::string> TJourneyProgram::LoadedLibraries() const {
    std::ifstream maps("/proc/" + std::to_string(FProcess) + "/maps");
    if (!maps) throw EJourneyFailure("Cannot read the mappings of the program's process");
    std::vector<std::string> libraries;
    for (std::string line; std::getline(maps, line);) {
        const size_t path = line.find('/');
        if (path == std::string::npos || line.find(".so", path) == std::string::npos) continue;
        const std::string name = std::filesystem::path(line.substr(path)).filename().string();
        if (std::find(libraries.begin(), libraries.end(), name) == libraries.end()) libraries.push_back(name);
    }
    return libraries;
}

// SIGKILL leaves the program no chance to save or ask. The wait that follows collects the process,
// so that it does not stay as a zombie; its exit code is not kept.
void TJourneyProgram::Kill() {
    Disconnect();
    if (FProcess <= 0) return;
    ::kill(FProcess, SIGKILL);
    ::waitpid(FProcess, nullptr, 0);
    FProcess = -1;
}

// Watches Running and not CheckHealthy, for which an ended program is a failure. A program that
// has already ended gives its code at once; an X error in the tail of its error stream fails the
// journey whatever the code.
int TJourneyProgram::WaitForExit(const std::string& what) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(AnswerMs);
    while (Running()) {
        if (std::chrono::steady_clock::now() > end) throw EJourneyFailure("The program did not end: " + what);
        std::this_thread::sleep_for(std::chrono::milliseconds(PollMs));
    }
    Disconnect();
    const std::string errors = ErrorStreamTail();
    if (errors.find("X Error") != std::string::npos) throw EJourneyFailure("An X error while " + what + ":\n" + errors);
    return FExitCode;
}

std::string TJourneyProgram::ErrorStreamTail() const {
    std::ifstream file(FErrors);
    std::stringstream text;
    text << file.rdbuf();
    return Tail(text.str(), 3000);
}

void TJourneyProgram::CheckHealthy(const std::string& during) {
    if (!Running()) {
        throw EJourneyFailure("The program ended (exit code " + std::to_string(FExitCode) + ") during " + during +
                              "; its errors:\n" + ErrorStreamTail());
    }
    const std::string errors = ErrorStreamTail();
    if (errors.find("X Error") != std::string::npos)
        throw EJourneyFailure("An X error during " + during + ":\n" + errors);
    // Asking for boxes needs the socket, and a test that expects a box allows it first, so that
    // the box does not fail its waits.
    if (FSocket < 0 || FBoxesAllowed) return;
    if (const std::optional<std::string> box = ErrorBox())
        throw EJourneyFailure("An error box during " + during + ": \"" + *box + "\"");
}

// Sends one line and gathers the answer's lines until "end", each split into fields. The 20 s are
// for the whole answer. Bytes past the last newline wait in FReceived, as a read can stop in the
// middle of a line.
std::vector<std::vector<std::string>> TJourneyProgram::Request(const std::string& request) {
    if (FSocket < 0) throw EJourneyFailure("The program is not connected (" + request + ")");
    const std::string line = request + "\n";
    // With MSG_NOSIGNAL a closed peer gives an error here instead of a SIGPIPE, which would by
    // default end the test runner.
    if (::send(FSocket, line.data(), line.size(), MSG_NOSIGNAL) != ssize_t(line.size()))
        throw EJourneyFailure("The program does not take requests any more (" + request + "); its errors:\n" +
                              ErrorStreamTail());
    std::vector<std::vector<std::string>> answer;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(AnswerMs);
    while (true) {
        for (size_t newline = FReceived.find('\n'); newline != std::string::npos; newline = FReceived.find('\n')) {
            const std::string received = FReceived.substr(0, newline);
            FReceived.erase(0, newline + 1);
            if (received != "end") {
                answer.push_back(FieldsOf(received));
                continue;
            }
            // A refusal is read to its end like any answer, so that the next
            // request is not taken for answered by what is left of this one.
            for (const auto& fields : answer)
                if (fields[0] == "error") throw EJourneyFailure(request + ": " + fields.at(1));
            return answer;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            throw EJourneyFailure("The program did not answer within " + std::to_string(AnswerMs / 1000) + " s (" +
                                  request + ")");
        pollfd wait{FSocket, POLLIN, 0};
        // Waits of at most 50 ms let a program that died be noticed between them.
        if (::poll(&wait, 1, int(std::min<long>(left.count(), PollMs))) <= 0) {
            if (!Running()) CheckHealthy(request);
            continue;
        }
        char buffer[8192];
        const ssize_t count = ::recv(FSocket, buffer, sizeof(buffer), 0);
        if (count <= 0) {
            // Disconnected first: CheckHealthy would otherwise ask for boxes over the dead socket
            // and come back here.
            Disconnect();
            CheckHealthy(request);
            throw EJourneyFailure("The program closed its journey socket (" + request + ")");
        }
        FReceived.append(buffer, size_t(count));
    }
}

std::vector<TJourneyForm> TJourneyProgram::Forms() {
    std::vector<TJourneyForm> forms;
    for (const auto& line : Request("forms")) {
        Checked(line, 9);
        forms.push_back(
            TJourneyForm{line[1], line[2], RectOf(line[3]), line[4] == "1", line[5] == "1", line[6], line[7], line[8]});
    }
    return forms;
}

std::optional<TJourneyForm> TJourneyProgram::FindForm(const std::string& name) {
    for (const TJourneyForm& form : Forms())
        if (form.Name == name) return form;
    return std::nullopt;
}

TJourneyControl TJourneyProgram::Control(const std::string& path) {
    const auto answer = Request("control\t" + path);
    if (answer.size() != 1) throw EJourneyFailure("No answer for the control " + path);
    TJourneyControl control = ControlOf(Checked(answer[0], 7), 1);
    control.Name = path;
    return control;
}

std::vector<TJourneyControl> TJourneyProgram::Controls(const std::string& form) {
    std::vector<TJourneyControl> controls;
    for (const auto& line : Request("controls\t" + form)) {
        TJourneyControl control = ControlOf(Checked(line, 8), 2);
        control.Name = line[1];
        controls.push_back(control);
    }
    return controls;
}

TJourneyItem TJourneyProgram::Item(const std::string& path) {
    const auto answer = Request("item\t" + path);
    if (answer.size() != 1) throw EJourneyFailure("No answer for the menu item " + path);
    const auto& line = Checked(answer[0], 6);
    return TJourneyItem{RectOf(line[1]), line[2] == "1", line[3] == "1", line[4] == "1", line[5]};
}

std::vector<TJourneyEntry> TJourneyProgram::Entries(const std::string& path) {
    std::vector<TJourneyEntry> entries;
    for (const auto& line : Request("entries\t" + path)) {
        Checked(line, 8);
        entries.push_back(
            TJourneyEntry{line[1], std::stoi(line[2]),
                          TJourneyItem{RectOf(line[3]), line[4] == "1", line[5] == "1", line[6] == "1", line[7]}});
    }
    return entries;
}

std::vector<std::pair<std::string, std::string>> TJourneyProgram::Menus(const std::string& form) {
    std::vector<std::pair<std::string, std::string>> menus;
    for (const auto& line : Request("menus\t" + form)) menus.emplace_back(Checked(line, 3)[1], line[2]);
    return menus;
}

// One answer mixes three kinds of line: "grid" with the counts, "title" for a column, and whatever
// else is read as a cell. A "grid" line with 1 and 12 gives GroupLevels 1 and Rows 12.
TJourneyGrid TJourneyProgram::Grid(const std::string& gridPath) {
    TJourneyGrid grid;
    for (const auto& line : Request("cells\t" + gridPath)) {
        if (line[0] == "grid") {
            Checked(line, 3);
            grid.GroupLevels = std::stoi(line[1]);
            grid.Rows = std::stoi(line[2]);
        } else if (line[0] == "title") {
            Checked(line, 4);
            grid.Titles.push_back(TJourneyTitle{line[1], RectOf(line[2]), line[3]});
        } else {
            Checked(line, 6);
            grid.Cells.push_back(TJourneyCell{std::stoi(line[1]), line[2], RectOf(line[3]), line[4] == "1", line[5]});
        }
    }
    return grid;
}

std::vector<TJourneyCell> TJourneyProgram::Cells(const std::string& gridPath) { return Grid(gridPath).Cells; }

std::vector<TJourneyTab> TJourneyProgram::Tabs(const std::string& pageControlPath) {
    std::vector<TJourneyTab> tabs;
    for (const auto& line : Request("tabs\t" + pageControlPath)) {
        Checked(line, 4);
        tabs.push_back(TJourneyTab{RectOf(line[1]), line[2] == "1", line[3]});
    }
    return tabs;
}

std::vector<TJourneyItem> TJourneyProgram::Rows(const std::string& listPath) {
    std::vector<TJourneyItem> rows;
    for (const auto& line : Request("rows\t" + listPath)) {
        Checked(line, 6);
        rows.push_back(TJourneyItem{RectOf(line[1]), line[2] == "1", line[3] == "1", line[4] == "1", line[5]});
    }
    return rows;
}

std::vector<TJourneyLayoutFault> TJourneyProgram::LayoutFaults(const std::string& form) {
    std::vector<TJourneyLayoutFault> faults;
    for (const auto& line : Request("layout\t" + form)) {
        Checked(line, 4);
        faults.push_back(TJourneyLayoutFault{line[1], line[2], line[3]});
    }
    return faults;
}

// A box is known by its form's class, and the first one found is given. An empty message is still
// a box, unlike nullopt.
std::optional<std::string> TJourneyProgram::ErrorBox() {
    for (const TJourneyForm& form : Forms())
        if (form.Class == "TFrMessage" || form.Class == "TFrMsg") return form.Message;
    return std::nullopt;
}

std::string TJourneyProgram::Describe() {
    std::string shown;
    for (const TJourneyForm& form : Forms()) shown += " " + form.Name + " (\"" + form.Caption + "\")";
    return shown.empty() ? " no form" : shown;
}

// Health comes first in each round, so an unexpected box or a dead program ends the wait with its
// own message. The condition is tried before the clock, hence at least once even with ms at 0. On
// a timeout the screen is saved before the exception, while it still shows what went wrong.
void TJourneyProgram::WaitFor(const std::string& what, const std::function<bool()>& done, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (true) {
        CheckHealthy(what);
        if (done()) return;
        if (std::chrono::steady_clock::now() > end) {
            FDisplay.SaveScreen(FJourney + "_failed.png");
            throw EJourneyFailure("Waited " + std::to_string(ms / 1000) + " s in vain for " + what +
                                  "; the screen shows" + Describe() + " (picture " + FJourney + "_failed.png)");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(PollMs));
    }
}

void TJourneyProgram::WaitForForm(const std::string& name) {
    WaitFor("the form " + name, [&] { return FindForm(name).has_value(); });
}

void TJourneyProgram::WaitForNoForm(const std::string& name) {
    WaitFor("the form " + name + " to close", [&] { return !FindForm(name).has_value(); });
}

void TJourneyProgram::Step(const std::string& name) {
    CheckHealthy(name);
    // Two round trips through the program's loop: what the step changed is
    // painted and presented by then.
    Forms();
    Forms();
    // Numbers run on through the journey, with a zero before a single digit: a first step
    // "maximised" is saved under the journey's name followed by _01_maximised.png.
    const std::string number = std::to_string(++FSteps);
    FDisplay.SaveScreen(FJourney + "_" + std::string(number.size() < 2 ? "0" : "") + number + "_" + name + ".png");
}

void TJourneyProgram::SetBoxesAllowed(bool allowed) { FBoxesAllowed = allowed; }

// Runs through the shell, which is why Type passes its text through Quoted. xdotool finds the
// journey's screen by the DISPLAY that TJourneyDisplay set.
void TJourneyProgram::Xdotool(const std::string& arguments) {
    const std::string command = "xdotool " + arguments + " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) throw EJourneyFailure("xdotool failed: " + arguments);
}

void TJourneyProgram::ClickAt(int x, int y, int button) {
    Xdotool(FDisplay.PointerTo(x, y) + " click " + std::to_string(button));
}

void TJourneyProgram::ClickWithAt(const std::string& modifier, int x, int y) {
    Xdotool(FDisplay.PointerTo(x, y) + " keydown " + modifier + " click 1 keyup " + modifier);
}

void TJourneyProgram::MoveTo(int x, int y) { Xdotool(FDisplay.PointerTo(x, y)); }

// The place is taken from the same answer that showed the control visible with a width, and the
// click lands in its middle. Whether the control is enabled is not asked.
void TJourneyProgram::Click(const std::string& path) {
    TJourneyControl control;
    WaitFor(path + " to show", [&] {
        control = Control(path);
        return control.Visible && control.Rect.Width > 0;
    });
    ClickAt(control.Rect.CentreX(), control.Rect.CentreY());
}

void TJourneyProgram::ClickItem(const std::string& path) {
    TJourneyItem item;
    WaitFor("the menu item " + path + " to show", [&] {
        item = Item(path);
        return item.Shown;
    });
    ClickAt(item.Rect.CentreX(), item.Rect.CentreY());
}

void TJourneyProgram::ClickEntry(const std::string& parentPath, const std::string& caption) {
    TJourneyItem item;
    WaitFor("the entry \"" + caption + "\" of " + parentPath + " to show", [&] {
        // The caption needs only to end with the text: for "Open", an entry "1. Open" is compared
        // from its fourth character. The size check keeps the subtraction from going below zero;
        // the first match wins.
        for (const TJourneyEntry& entry : Entries(parentPath))
            if (entry.Item.Shown && entry.Item.Caption.size() >= caption.size() &&
                entry.Item.Caption.compare(entry.Item.Caption.size() - caption.size(), std::string::npos, caption) ==
                    0) {
                item = entry.Item;
                return true;
            }
        return false;
    });
    ClickAt(item.Rect.CentreX(), item.Rect.CentreY());
}

void TJourneyProgram::DoubleClickAt(int x, int y) {
    Xdotool(FDisplay.PointerTo(x, y) + " click --repeat 2 --delay 80 1");
}

// Eight moves, each an eighth of the way further: from x 100 to 180 they stop at 110, 120 and so
// on, and the last lands exactly on the end.
void TJourneyProgram::DragFromTo(int fromX, int fromY, int toX, int toY) {
    std::string moves;
    // In steps, so that the drag threshold is passed on the way.
    for (int i = 1; i <= 8; ++i)
        moves += " mousemove " + std::to_string(fromX + (toX - fromX) * i / 8) + " " +
                 std::to_string(fromY + (toY - fromY) * i / 8) + " sleep 0.05";
    // Asked for before the end is recorded, or the start would be judged against the wrong place.
    const std::string start = FDisplay.PointerTo(fromX, fromY);
    // The moves without --sync end where the drag ends.
    FDisplay.PointerTo(toX, toY);
    Xdotool(start + " mousedown 1 sleep 0.1" + moves + " sleep 0.1 mouseup 1");
}

void TJourneyProgram::PressAt(int x, int y) { Xdotool(FDisplay.PointerTo(x, y) + " mousedown 1"); }

void TJourneyProgram::Release() { Xdotool("mouseup 1"); }

// X reports the wheel as buttons, 4 for up and 5 for down, one click to a notch.
void TJourneyProgram::Wheel(int x, int y, bool down, int notches) {
    Xdotool(FDisplay.PointerTo(x, y) + " click --repeat " + std::to_string(notches) + " --delay 60 " +
            (down ? "5" : "4"));
}

void TJourneyProgram::Key(const std::string& keys) { Xdotool("key --delay 60 " + keys); }

// The -- ends xdotool's options, so a text such as -5 is typed and not taken for one.
void TJourneyProgram::Type(const std::string& text) { Xdotool("type --delay 60 -- " + Quoted(text)); }

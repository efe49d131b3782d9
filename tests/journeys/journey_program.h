#pragma once
// One of the programs started exactly as built, from a fresh copy of the
// files the build writes for it in a temporary folder, on the SDL back end of
// a journey's display, asked what it shows through its journey socket and
// driven with real input (xdotool). Every wait is on a condition with a
// bound; while waiting, the program ending, an error box on screen or an
// "X Error" on its error stream fails the journey with what was seen.
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "journeys/journey_display.h"

struct TJourneyRect {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    int CentreX() const { return Left + Width / 2; }
    int CentreY() const { return Top + Height / 2; }
};

struct TJourneyForm {
    std::string Name, Class;
    TJourneyRect Rect;
    bool Active = false, Modal = false;
    std::string State, Message, Caption;
};

struct TJourneyControl {
    std::string Name;
    TJourneyRect Rect;
    bool Visible = false, Enabled = false, Focused = false;
    std::string Checked;  // "1", "0" or "-" where the control has no such state
    std::string Text;
};

struct TJourneyItem {
    TJourneyRect Rect;
    bool Shown = false, Enabled = false, Checked = false;
    std::string Caption;
};

// An entry of a menu, with its name (empty for a windows list's entries) and
// the number of entries below it.
struct TJourneyEntry {
    std::string Name;
    int Entries = 0;
    TJourneyItem Item;
};

struct TJourneyCell {
    int Row = 0;
    std::string Field;
    TJourneyRect Rect;
    bool Focused = false;
    std::string Text;
};

struct TJourneyTitle {
    std::string Field;
    TJourneyRect Rect;
    std::string Caption;
};

struct TJourneyGrid {
    int GroupLevels = 0;
    int Rows = 0;
    std::vector<TJourneyTitle> Titles;
    std::vector<TJourneyCell> Cells;
};

struct TJourneyTab {
    TJourneyRect Rect;
    bool Active = false;
    std::string Caption;
};

struct TJourneyLayoutFault {
    std::string Form, Control, What;
};

class TJourneyProgram {
public:
    // `program` is the built program file, `files` the folder of the files
    // the build writes for it (copied beside it); `journey` names the
    // pictures of its steps.
    TJourneyProgram(TJourneyDisplay& display, const std::filesystem::path& program, const std::filesystem::path& files,
                    const std::string& journey);
    ~TJourneyProgram();
    TJourneyProgram(const TJourneyProgram&) = delete;
    TJourneyProgram& operator=(const TJourneyProgram&) = delete;

    // Starts the program in its folder (again, after it ended: the files it
    // wrote stay) and waits until it answers and shows `form`.
    void Start(const std::string& form);
    // As Start, waiting only until it answers.
    void StartAnswering();
    // Waits until the program has ended by itself; fails on an X error.
    int WaitForExit(const std::string& what);
    // Ends a running program, as a user killing it would.
    void Kill();
    bool Running();
    const std::filesystem::path& Folder() const { return FFolder; }
    // The file names of the shared libraries the running program has mapped
    // ("libSDL2-2.0.so.0").
    std::vector<std::string> LoadedLibraries() const;

    // ---- what the program shows ----
    std::vector<TJourneyForm> Forms();
    std::optional<TJourneyForm> FindForm(const std::string& name);
    TJourneyControl Control(const std::string& path);
    std::vector<TJourneyControl> Controls(const std::string& form);
    TJourneyItem Item(const std::string& path);
    // The entries below a menu item, or on the bar of the menu `path` names.
    std::vector<TJourneyEntry> Entries(const std::string& path);
    // The menus the form owns: name and kind ("main", "panel", "popup").
    std::vector<std::pair<std::string, std::string>> Menus(const std::string& form);
    std::vector<TJourneyCell> Cells(const std::string& gridPath);
    TJourneyGrid Grid(const std::string& gridPath);
    std::vector<TJourneyTab> Tabs(const std::string& pageControlPath);
    // A list box's rows in view; Checked says the row is chosen.
    std::vector<TJourneyItem> Rows(const std::string& listPath);
    // What the layout checker finds wrong on the shown form.
    std::vector<TJourneyLayoutFault> LayoutFaults(const std::string& form);
    // The box on screen, if any: its text.
    std::optional<std::string> ErrorBox();

    // ---- waiting ----
    // Until `done` holds, checking the program's health each time; fails
    // with `what` when the bound passes.
    void WaitFor(const std::string& what, const std::function<bool()>& done, int ms = 20000);
    void WaitForForm(const std::string& name);
    void WaitForNoForm(const std::string& name);
    // Fails when the program ended, wrote an X error, or shows an error box.
    void CheckHealthy(const std::string& during);
    // A picture of the screen, numbered after the steps before it.
    void Step(const std::string& name);

    // ---- real input ----
    void ClickAt(int x, int y, int button = 1);
    // A left click with the xdotool keys `modifier` ("shift", "ctrl") held.
    void ClickWithAt(const std::string& modifier, int x, int y);
    void MoveTo(int x, int y);
    void Click(const std::string& path);
    void ClickItem(const std::string& path);
    // Clicks the entry below the menu item `parentPath` whose caption ends
    // with `caption`, once it shows.
    void ClickEntry(const std::string& parentPath, const std::string& caption);
    void DoubleClickAt(int x, int y);
    void DragFromTo(int fromX, int fromY, int toX, int toY);
    // The left button pressed at a place and held (MoveTo then drags), and
    // let go where the pointer is.
    void PressAt(int x, int y);
    void Release();
    void Wheel(int x, int y, bool down, int notches);
    // xdotool key names: "Return", "Tab", "ctrl+a".
    void Key(const std::string& keys);
    void Type(const std::string& text);

    // From its next start on, the program sees `path` (a file or folder of
    // its own folder, "." for the folder itself) read only; false where this
    // machine cannot do so, whoever runs the journey.
    bool SetReadOnly(const std::filesystem::path& path);

    // Boxes the journey asks for (a question before a delete) are no failure
    // while allowed.
    void SetBoxesAllowed(bool allowed);

    // The last part of what the program wrote to its error stream.
    std::string ErrorStreamTail() const;

private:
    std::vector<std::vector<std::string>> Request(const std::string& request);
    void Connect();
    void Disconnect();
    void Xdotool(const std::string& arguments);
    std::string Describe();

    TJourneyDisplay& FDisplay;
    std::filesystem::path FFolder;
    std::string FJourney;
    std::filesystem::path FSocketPath;
    std::filesystem::path FErrors;
    std::filesystem::path FProgramFile;
    std::filesystem::path FReadOnly;
    pid_t FProcess = -1;
    int FSocket = -1;
    int FSteps = 0;
    int FExitCode = -1;
    bool FBoxesAllowed = false;
    std::string FReceived;
};

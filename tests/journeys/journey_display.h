#pragma once
// An X display of a journey's own: Xvfb on the first free display number
// (Xvfb picks it itself, so journeys run side by side), openbox managing
// its windows, and pictures of the screen saved as PNG.
#include <sys/types.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>

class EJourneyFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Whether openbox and xdotool are installed: without them a journey is
// skipped, never otherwise.
bool JourneyToolsInstalled();

class TJourneyDisplay {
public:
    static constexpr int ScreenWidth = 1280;
    static constexpr int ScreenHeight = 1024;

    // Starts Xvfb and openbox and points DISPLAY at them; raises
    // EJourneyFailure when either does not come up in time.
    TJourneyDisplay();
    ~TJourneyDisplay();
    TJourneyDisplay(const TJourneyDisplay&) = delete;
    TJourneyDisplay& operator=(const TJourneyDisplay&) = delete;

    const std::string& Name() const { return FName; }
    // Ends the server (and so the window manager), as a session that ends
    // or a remote connection that drops takes the display away.
    void EndServer();
    // The whole screen as PNG into the journeys' picture folder.
    void SaveScreen(const std::string& fileName) const;
    static std::filesystem::path PictureFolder();
    // The xdotool words that put the pointer at (x, y).
    std::string PointerTo(int x, int y);

private:
    pid_t FServer = -1;
    pid_t FWindowManager = -1;
    std::string FName;
    // Where the last move put the pointer, whichever program it moved over;
    // the server starts it in the middle of the screen.
    std::pair<int, int> FPointer{ScreenWidth / 2, ScreenHeight / 2};
};

/*
 * Drives one program with input drawn from a seeded generator and gathers what goes wrong.
 * RunMonkey builds a TMonkeyRun, whose Run starts the program, then repeats act, settle and check
 * until a bound or a fault ends the loop, and looks at the database files once the program is
 * killed. Act picks a form and hands it to a step method. The random steps share one generator, so
 * the order and number of draws decide what a seed replays. An EJourneyFailure raised within a
 * step goes to Failed, which tells a lost race from a quit, a crash or a hang.
 */
#include "monkey/monkey_run.h"

#include <chrono>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>

#include "journeys/journey_display.h"
#include "journeys/journey_program.h"
#include "monkey/monkey_database.h"

namespace {

using TClock = std::chrono::steady_clock;

// How long a step waits for what it opened before it goes on without.
constexpr int ShortWaitMs = 3000;
// A run's steps pause this long for the program to take the input.
constexpr int SettleMs = 120;

// splitmix64: the same numbers from a seed on every machine and library.
class TMonkeyRandom {
public:
    // Zero is as good a seed as another, since Next adds its constant before it mixes.
    explicit TMonkeyRandom(uint64_t seed) : FState(seed) {}
    // The state moves on by a fixed odd step, wrapping at 64 bits, so it passes through every
    // value before it repeats. The shifts and multiplications work on the copy z and leave the
    // state alone.
    uint64_t Next() {
        uint64_t z = (FState += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // Gives 0 to count - 1: a draw of 27 with a count of 10 gives 7. A count of zero or less gives
    // 0 without a draw, so it neither divides by zero nor moves the sequence on.
    int Below(int count) { return count <= 0 ? 0 : int(Next() % uint64_t(count)); }
    // The draw is 0 to 99 and the test is strict, so 0 is never true, 100 is always true, and 85
    // is true for 0 to 84.
    bool Chance(int percent) { return Below(100) < percent; }
    // The list must not be empty: Below gives 0 for it, and item 0 would then be read. The callers
    // test for that first. The reference points into the caller's list and lasts no longer than
    // it.
    template <class T>
    const T& Pick(const std::vector<T>& items) {
        return items[size_t(Below(int(items.size())))];
    }

private:
    // Every draw moves this on, so a draw added or taken away anywhere shifts all the later
    // choices of the same seed.
    uint64_t FState;
};

// Keys by their X names, with modifiers joined by a plus; Prior and Next are Page Up and Page
// Down. A draw picks by position, so a change of order or length changes what an old seed replays.
const std::vector<std::string>& MonkeyKeys() {
    static const std::vector<std::string> keys = {
        "Return",    "Escape", "Tab",       "shift+Tab", "Up",     "Down",   "Left",       "Right",
        "Home",      "End",    "ctrl+Home", "ctrl+End",  "Insert", "Delete", "F2",         "alt+Down",
        "BackSpace", "Prior",  "Next",      "space",     "comma",  "period", "minus",      "a",
        "z",         "e",      "1",         "5",         "0",      "9",      "shift+Down", "ctrl+a"};
    return keys;
}

// Ordinary words beside input that parsers stumble on: decimals with comma and with point, an
// exponent, a 31 February, a format sign, lone quotes and one very long word. As with the keys,
// the order is part of what a seed replays.
const std::vector<std::string>& MonkeyTexts() {
    static const std::vector<std::string> texts = {"Brest",
                                                   "Nantes",
                                                   "john",
                                                   "admin",
                                                   "x",
                                                   "Newcomer",
                                                   "abc def",
                                                   "Z",
                                                   "Kobe",
                                                   "Tuna",
                                                   "1",
                                                   "0",
                                                   "5",
                                                   "-3",
                                                   "150",
                                                   "12,5",
                                                   "12.5",
                                                   "12.345",
                                                   "1,234.50",
                                                   "99999999",
                                                   "2.5",
                                                   "-0.01",
                                                   "1e5",
                                                   "12/05/2024",
                                                   "31/02/2023",
                                                   "00:00",
                                                   "%s",
                                                   "'",
                                                   "\"",
                                                   "a;b",
                                                   "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"};
    return texts;
}

// Told by class and not by name. Act answers such a form before it does anything else, and Check
// reads its message.
bool IsBox(const TJourneyForm& form) { return form.Class == "TFrMessage" || form.Class == "TFrMsg"; }

std::string Place(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

// The form that Language reads its captions from, and whose closing is taken to end the program.
// The default covers ControlSheet and MdiSample, which both use Form1.
const char* MainFormOf(TMonkeyProgram program) {
    switch (program) {
        case TMonkeyProgram::GridTour: return "FrDemoMain";
        case TMonkeyProgram::ControlTour: return "FrDemoMain";
        default: return "Form1";
    }
}

// The reports of the tools that watch a build: the run fails on any.
constexpr const char* ErrorStreamMarks[] = {"X Error",          "runtime error:",    "AddressSanitizer",
                                            "LeakSanitizer",    "ThreadSanitizer",   "UndefinedBehaviorSanitizer",
                                            "terminate called", "Segmentation fault"};

// Holds the state of a single run. Run is meant to be called once: it adds to the same result and
// goes on with the same sequence of draws.
class TMonkeyRun {
public:
    // The last argument to FProgram names the run by program and seed, such as monkey-gridtour-42.
    explicit TMonkeyRun(const TMonkeyOptions& options)
        : FOptions(options),
          FRandom(options.Seed),
          FProgram(FDisplay, options.ProgramFile, options.Files,
                   std::string("monkey-") + MonkeyProgramName(options.Program) + "-" + std::to_string(options.Seed)) {
        // An open box is an ordinary state here, since Act answers it as one of its steps.
        FProgram.SetBoxesAllowed(true);
    }

    // A bound of zero is left out of the test: 50 steps and 0 seconds run 50 steps whatever the
    // clock says. With both at zero only a fault ends the loop, and with KeepGoing not even that.
    // The clock is read between steps, so the last one may run past the end.
    TMonkeyResult Run() {
        const auto start = TClock::now();
        const auto end = start + std::chrono::seconds(FOptions.Seconds);
        // The time limit already runs while the program starts. This call is outside the try, so a
        // failure to start leaves Run and reaches the caller.
        StartProgram();
        while ((FOptions.Steps <= 0 || FResult.Steps < FOptions.Steps) &&
               (FOptions.Seconds <= 0 || TClock::now() < end)) {
            // Counted before the step acts, so what the step logs carries its own number and 0
            // marks the first start. A replay with a fault's number as its bound therefore
            // includes the step that raised it.
            ++FResult.Steps;
            try {
                // A program that has ended uses up this step on the restart; no input is sent and
                // no number drawn.
                if (!FProgram.Running()) {
                    Restart();
                } else {
                    Act();
                    Settle();
                    Check();
                }
            } catch (const EJourneyFailure& failure) {
                Failed(failure);
            }
            if (!FResult.Faults.empty() && !FOptions.KeepGoing) break;
        }
        // Killed before the database is looked at, so that the files are no longer being written
        // while they are read. This also happens after a fault has ended the loop.
        FProgram.Kill();
        CheckDatabase();
        FResult.Seconds = std::chrono::duration<double>(TClock::now() - start).count();
        return FResult;
    }

private:
    // ---- the program's life ----
    void StartProgram() {
        // Reading of the error file begins at its first byte again for the new process.
        FErrorsRead = 0;
        Log("start");
        FProgram.StartAnswering();
        // GridTour begins at its list of users, which LogIn deals with; the others are ready once
        // their main form is there.
        const std::string first =
            FOptions.Program == TMonkeyProgram::GridTour ? "FrUsers1T" : MainFormOf(FOptions.Program);
        // Its splash goes by itself: input meant for the program would
        // only end it sooner.
        Await(
            [&] {
                // Both are judged from one answer, so a form seen behind the splash does not count
                // yet. After a minute, or once the program has ended, the wait is given up and the
                // run goes on with what it finds.
                bool shown = false, splash = false;
                for (const TJourneyForm& form : FProgram.Forms()) {
                    shown = shown || form.Name == first;
                    splash = splash || form.Name.find("Splash") != std::string::npos;
                }
                return shown && !splash;
            },
            60000);
    }

    // The program ended by itself: a user's quit when it says 0 and wrote
    // nothing wrong; it starts again on the files it left.
    void Restart() {
        // Must come before StartProgram, which sets the read position back; the last words of the
        // ended program would otherwise go unread.
        CheckErrorStream();
        const int code = FProgram.WaitForExit("the run");
        if (code != 0)
            Fault("the program ended with exit code " + std::to_string(code) + "; its errors:\n" +
                  FProgram.ErrorStreamTail());
        else Log("the program ended (quit by the user)");
        StartProgram();
    }

    // Sorts a failed request into three cases: the program still answers, and it is only logged;
    // the program has ended, and its exit code decides; it runs but stays silent, and that is a
    // fault.
    void Failed(const EJourneyFailure& failure) {
        const std::string what = failure.what();
        if (FProgram.Running()) {
            // A request about a form or control that went in the meantime
            // is refused, and the program goes on answering: no fault.
            try {
                // Asked only to see whether the program answers; if it does not, this raises again
                // and the cases below apply.
                FProgram.Forms();
                Log("  (" + what + ")");
                return;
            } catch (const EJourneyFailure&) {}
            // A program that quits closes its socket a little before it ends.
            Await([] { return false; }, 2 * ShortWaitMs);
        }
        // Asked again after the wait, which returns early when the program ends and otherwise
        // gives it 6 seconds, twice ShortWaitMs, before it counts as hung.
        if (!FProgram.Running()) {
            CheckErrorStream();
            const int code = FProgram.WaitForExit("the run");
            if (code != 0)
                Fault("the program ended with exit code " + std::to_string(code) + " (" + what + "); its errors:\n" +
                      FProgram.ErrorStreamTail());
            else Log("the program ended (quit by the user)");
            // An exit code of 0 is a quit that the run survives, so the program is needed again.
            // After another code it is needed only where the run keeps going.
            if (FOptions.KeepGoing || code == 0) StartProgram();
            return;
        }
        Fault("the program stopped answering: " + what);
        // A hung program has to be killed before another can start in its place. Without KeepGoing
        // the loop ends after this step and Run kills it.
        if (FOptions.KeepGoing) {
            FProgram.Kill();
            StartProgram();
        }
    }

    // ---- observing ----
    std::optional<TJourneyForm> FindForm(const std::string& name) { return FProgram.FindForm(name); }

    // Asks every 40 ms until the condition holds. False means either that the time ran out or that
    // the program ended; callers that must know which ask Running. A condition may leave what it
    // found in the caller's variables, and what it raises passes through.
    bool Await(const std::function<bool()>& done, int ms = ShortWaitMs) {
        const auto end = TClock::now() + std::chrono::milliseconds(ms);
        while (TClock::now() < end) {
            // Tested before the condition, so that a program that has gone is not asked for its
            // forms.
            if (!FProgram.Running()) return false;
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
        }
        return false;
    }

    // What Forms returns is not used. If the program no longer answers, the failure raised here
    // takes the step to Failed and Check is passed over.
    void Settle() {
        std::this_thread::sleep_for(std::chrono::milliseconds(SettleMs));
        // Two round trips through the program's loop: what the step started
        // has been handled.
        FProgram.Forms();
        FProgram.Forms();
    }

    // Reads the whole file and returns what lies past the last position: with 500 bytes seen and
    // 620 there now, the last 120. A file that cannot be opened counts as empty.
    std::string NewErrors() {
        std::ifstream file(FProgram.Folder().string() + ".errors");
        std::stringstream text;
        text << file.rdbuf();
        const std::string all = text.str();
        // A file shorter than the position was begun anew; substr would throw for a start beyond
        // its end.
        if (all.size() < FErrorsRead) FErrorsRead = 0;
        const std::string fresh = all.substr(FErrorsRead);
        FErrorsRead = all.size();
        return fresh;
    }

    // Raises at most one fault for each read, by the first mark in the order of the list and not
    // of the text, so a report that carries several marks is counted once.
    void CheckErrorStream() {
        const std::string fresh = NewErrors();
        for (const char* mark : ErrorStreamMarks) {
            const size_t at = fresh.find(mark);
            if (at == std::string::npos) continue;
            // The extract begins 400 characters before the mark and is at most 2400 long: a mark
            // at 1000 gives 600 to 2999, one at 150 starts at 0. The test keeps the unsigned
            // subtraction from wrapping.
            Fault(std::string("the program wrote \"") + mark + "\" on its error stream:\n" +
                  fresh.substr(at > 400 ? at - 400 : 0, 2400));
            return;
        }
    }

    void Check() {
        CheckErrorStream();
        for (const TJourneyForm& form : FProgram.Forms()) {
            // A box left open over several steps is judged once. The memory is not cleared when it
            // closes, so the same box coming back with no other in between is passed over too.
            if (!IsBox(form) || form.Name + form.Message == FLastBox) continue;
            FLastBox = form.Name + form.Message;
            Log("  a box says \"" + form.Message + "\"");
            if (const std::string internal = InternalTextIn(form.Message); !internal.empty())
                Fault("a box shows \"" + form.Message + "\", which names \"" + internal + "\"");
            // Found out anew for each box, as a step may have switched the language since the last
            // one.
            const int language = Language();
            if (const std::string english = EnglishTextIn(form.Message, FOptions.Program, language); !english.empty())
                Fault("a box shows \"" + form.Message + "\" in English (\"" + english + "\") in a " +
                      MonkeyLanguages[language] + " session");
        }
    }

    // Judged from the captions the main form shows now and not from the last pick, which may not
    // have gone through.
    int Language() {
        std::vector<std::string> captions;
        for (const TJourneyControl& control : FProgram.Controls(MainFormOf(FOptions.Program)))
            captions.push_back(control.Text);
        return SessionLanguage(captions, FOptions.Program);
    }

    // ---- acting ----
    void Act() {
        // The cases below go from what blocks input to what is free: an open box, the login list,
        // nothing shown at all, and only then a random step.
        const std::vector<TJourneyForm> forms = FProgram.Forms();
        std::vector<TJourneyForm> shown, modal, boxes;
        for (const TJourneyForm& form : forms) {
            // A form without area or minimised offers no place to click, so it counts as not
            // shown.
            if (form.Rect.Width <= 0 || form.Rect.Height <= 0 || form.State == "minimized") continue;
            shown.push_back(form);
            // A box is kept out of the modal list even when it is modal.
            if (IsBox(form)) boxes.push_back(form);
            else if (form.Modal) modal.push_back(form);
        }
        // One box is answered in a step; if there are more, the next step looks again.
        if (!boxes.empty()) return AnswerBox(boxes.back());
        // One login is tried for each stay at the list. If it fails, the random steps have the
        // list to themselves until a step finds another state and clears the flag.
        if (FOptions.Program == TMonkeyProgram::GridTour && AtLoginList(shown, modal)) {
            if (!FLoginTried) return LogIn();
        } else {
            FLoginTried = false;
        }
        // Minimised whole, with no task bar to bring it back: it starts again.
        if (shown.empty()) {
            Log("nothing shown: the program starts again");
            FProgram.Kill();
            return StartProgram();
        }
        // Chosen before the roll, so its draws are taken even for keys and texts, which do not use
        // it.
        const TJourneyForm target = TargetForm(shown, modal);
        // The bounds add up: of 100 rolls 34 are clicks, 4 double clicks, 3 right clicks, 12
        // menus, 20 keys, 11 texts, 3 wheel turns, 3 closes, 5 languages and 5 schemes. A roll of
        // 72 is a key, 73 a text.
        const int roll = FRandom.Below(100);
        if (roll < 34) return ClickControl(target, 1);
        if (roll < 38) return ClickControl(target, 2);
        if (roll < 41) return ClickControl(target, 3);
        if (roll < 53) return PickMenu(target);
        if (roll < 73) return PressKey();
        if (roll < 84) return TypeText();
        if (roll < 87) return Wheel(target);
        if (roll < 90) return CloseForm(target);
        if (roll < 95) return SwitchLanguage(modal.empty());
        return SwitchScheme(modal.empty());
    }

    // A modal form keeps input from the others, so one is taken without a draw: the active one,
    // else the last listed. Otherwise the active form is favoured but not certain: among three
    // forms it gets 60% and a third of the remaining 40%, about 73%.
    TJourneyForm TargetForm(const std::vector<TJourneyForm>& shown, const std::vector<TJourneyForm>& modal) {
        if (!modal.empty()) {
            for (const TJourneyForm& form : modal)
                if (form.Active) return form;
            return modal.back();
        }
        if (FRandom.Chance(60))
            for (const TJourneyForm& form : shown)
                if (form.Active) return form;
        return FRandom.Pick(shown);
    }

    // Whatever is visible, enabled, larger than 4 pixels each way and has a text counts as a
    // button; its class is not asked.
    void AnswerBox(const TJourneyForm& box) {
        std::vector<TJourneyControl> buttons;
        for (const TJourneyControl& control : FProgram.Controls(box.Name))
            if (control.Visible && control.Enabled && control.Rect.Width > 4 && control.Rect.Height > 4 &&
                control.Text.size() > 0)
                buttons.push_back(control);
        // 0 presses Escape, 1 Return, and 2 to 9 click one of the buttons. With no button to
        // click, 1 to 9 all press Return.
        const int roll = FRandom.Below(10);
        if (buttons.empty() || roll < 2) {
            const std::string key = roll == 0 ? "Escape" : "Return";
            Log("box " + box.Name + ": key " + key);
            return FProgram.Key(key);
        }
        const TJourneyControl& button = FRandom.Pick(buttons);
        Log("box " + box.Name + ": click " + button.Name + " \"" + button.Text + "\"");
        FProgram.ClickAt(button.Rect.CentreX(), button.Rect.CentreY());
    }

    // True only when the list is what the user faces: a modal form, the password form or FrUsers2
    // beside it makes it false, wherever in the order it comes.
    bool AtLoginList(const std::vector<TJourneyForm>& shown, const std::vector<TJourneyForm>& modal) {
        if (!modal.empty()) return false;
        bool list = false;
        for (const TJourneyForm& form : shown) {
            if (form.Name == "FrPassword1" || form.Name == "FrUsers2") return false;
            if (form.Name == "FrUsers1T") list = true;
        }
        return list;
    }

    // John as an ordinary user, Admin as an administrator, Admin again by
    // the SuperUser button, in turn; a login that does not work (the run
    // may have changed the people) leaves the list to the random steps.
    void LogIn() {
        // Set before the first request, so that a login broken off by a failure is not tried again
        // at each step.
        FLoginTried = true;
        static const char* const kinds[] = {"John", "Admin", "superuser"};
        // Taken by count and not by a draw. The count goes on through restarts of the program, and
        // a login that fails uses up its turn.
        const std::string kind = kinds[FLogins++ % 3];
        Log("log in as " + kind);
        if (kind == "superuser") {
            ClickNamed("FrUsers1T/SBSuperUser");
        } else {
            ClickNamed(kind == "Admin" ? "FrUsers1T/RBAdmins" : "FrUsers1T/RBUsers");
            std::optional<TJourneyCell> row;
            // The click before this may change the rows, so the cells are asked for until one in
            // the CODE column equals the kind exactly.
            Await([&] {
                for (const TJourneyCell& cell : FProgram.Cells("FrUsers1T/dbGrid"))
                    if (cell.Field == "CODE" && cell.Text == kind) row = cell;
                return row.has_value();
            });
            if (!row) return Log("  no row of " + kind);
            FProgram.ClickAt(row->Rect.CentreX(), row->Rect.CentreY());
        }
        // Both ways, the row and the button, have to lead here. Without the form, the word typed
        // below would land in whatever has the focus.
        if (!Await([&] { return FindForm("FrPassword1").has_value(); })) return Log("  no password form");
        ClickNamed("FrPassword1/EdPassword");
        FProgram.Type(kind == "John" ? "john" : "admin");
        FProgram.Key("Return");
        // Whether the login worked is not judged; if the form stays, the next steps meet it as
        // they find it.
        Await([&] { return !FindForm("FrPassword1").has_value(); });
    }

    // Does nothing, and says nothing, when the control is hidden or has no width; the callers
    // notice by what then fails to appear.
    void ClickNamed(const std::string& path) {
        const TJourneyControl control = FProgram.Control(path);
        if (control.Visible && control.Rect.Width > 0) FProgram.ClickAt(control.Rect.CentreX(), control.Rect.CentreY());
    }

    // A click of `kind` (1 left, 2 double, 3 right) at a place of an enabled
    // control the form shows: its middle, or anywhere within it, which finds
    // a grid's cells and a list's rows.
    void ClickControl(const TJourneyForm& form, int kind) {
        // Names with Minimi are left out because a minimised program cannot be brought back and
        // would cost a restart.
        std::vector<TJourneyControl> controls;
        for (const TJourneyControl& control : FProgram.Controls(form.Name))
            if (control.Visible && control.Enabled && control.Rect.Width > 2 && control.Rect.Height > 2 &&
                Inside(control.Rect, form.Rect) && control.Name.find("Minimi") == std::string::npos)
                controls.push_back(control);
        if (controls.empty()) return Log("no control to click on " + form.Name);
        // A copy, since the next test may put another in its place. The second draw can fall on
        // the same control: among 10, the button that ends the program is kept in 15% and 8.5% of
        // the cases where it was drawn.
        TJourneyControl control = FRandom.Pick(controls);
        // Most clicks on a button that ends the program go elsewhere: each
        // end costs a start and the login again.
        if (EndsTheProgram(form, control) && FRandom.Chance(85)) control = FRandom.Pick(controls);
        int x = control.Rect.CentreX(), y = control.Rect.CentreY();
        if (FRandom.Chance(50)) {
            // Keeps off the outermost pixels: Left 100 and Width 20 give 101 to 118. The filter
            // above asks for more than 2 pixels, so at least one place is left.
            x = control.Rect.Left + 1 + FRandom.Below(control.Rect.Width - 2);
            y = control.Rect.Top + 1 + FRandom.Below(control.Rect.Height - 2);
        }
        static const char* const kinds[] = {"", "click", "double click", "right click"};
        Log(std::string(kinds[kind]) + " " + form.Name + "/" + control.Name + " at " + Place(x, y));
        // Kinds 1 and 3 are also the X numbers of the left and right mouse buttons and are passed
        // on as they are; a double click has a call of its own.
        if (kind == 2) FProgram.DoubleClickAt(x, y);
        else FProgram.ClickAt(x, y, kind);
    }

    bool EndsTheProgram(const TJourneyForm& form, const TJourneyControl& control) const {
        return (form.Name == MainFormOf(FOptions.Program) || form.Name == "FrUsers1T") &&
               control.Name.find("Close") != std::string::npos;
    }

    // A click only where the form is: outside it the window manager's own
    // menus would open.
    static bool Inside(const TJourneyRect& rect, const TJourneyRect& form) {
        // Edges may touch, but a control partly outside is refused whole: in a form from 0 to 200,
        // one at 190 with a width of 20 ends at 210.
        return rect.Left >= form.Left && rect.Top >= form.Top && rect.Left + rect.Width <= form.Left + form.Width &&
               rect.Top + rect.Height <= form.Top + form.Height;
    }

    // An entry of one of the form's menus that shows (a bar's entries, a
    // popup's once open), then entries below it while they open.
    void PickMenu(const TJourneyForm& form) {
        // The entries of all the form's menus go into one list, so a menu that shows more of them
        // is picked from more often.
        std::vector<TJourneyEntry> entries;
        for (const auto& [menu, kind] : FProgram.Menus(form.Name))
            for (const TJourneyEntry& entry : FProgram.Entries(form.Name + "/" + menu))
                if (entry.Item.Shown && entry.Item.Enabled) entries.push_back(entry);
        if (entries.empty()) return Log("no menu entry shown on " + form.Name);
        // At most four clicks: the first entry and three levels below it.
        for (int depth = 0; depth < 4 && !entries.empty(); ++depth) {
            // A copy, because the list it comes from is emptied before the entry's name is used
            // again.
            const TJourneyEntry entry = FRandom.Pick(entries);
            Log(std::string(depth ? "  then" : "menu") + " " + form.Name + "/" + entry.Name + " \"" +
                entry.Item.Caption + "\"");
            FProgram.ClickAt(entry.Item.Rect.CentreX(), entry.Item.Rect.CentreY());
            // With nothing below it the entry was the goal of the pick; one without a name cannot
            // be asked for what is below it.
            if (entry.Entries == 0 || entry.Name.empty()) return;
            entries.clear();
            // The wait ends at the first answer that has entries, so none is listed twice. If none
            // opens in time, the list stays empty and ends the loop.
            Await([&] {
                for (const TJourneyEntry& below : FProgram.Entries(form.Name + "/" + entry.Name))
                    if (below.Item.Shown && below.Item.Enabled) entries.push_back(below);
                return !entries.empty();
            });
        }
    }

    void PressKey() {
        const std::string& key = FRandom.Pick(MonkeyKeys());
        Log("key " + key);
        FProgram.Key(key);
    }

    // No field is clicked first: the text goes to whatever has the focus, as in PressKey.
    void TypeText() {
        const std::string& text = FRandom.Pick(MonkeyTexts());
        Log("type \"" + text + "\"");
        FProgram.Type(text);
    }

    void Wheel(const TJourneyForm& form) {
        // The lower limit of 1 makes Below take a draw even for a very small form, so each wheel
        // step uses the same number of draws.
        const int x = form.Rect.Left + 1 + FRandom.Below(std::max(1, form.Rect.Width - 2));
        const int y = form.Rect.Top + 1 + FRandom.Below(std::max(1, form.Rect.Height - 2));
        const bool down = FRandom.Chance(60);
        const int notches = 1 + FRandom.Below(3);
        Log("wheel " + std::string(down ? "down " : "up ") + std::to_string(notches) + " at " + Place(x, y));
        FProgram.Wheel(x, y, down, notches);
    }

    void CloseForm(const TJourneyForm& form) {
        static const char* const keys[] = {"alt+F4", "ctrl+F4", "Escape"};
        // The three keys are equally likely. For the active main form four in five are then turned
        // into Escape, which leaves alt+F4 about 7% of the time.
        const char* key = keys[FRandom.Below(3)];
        // The main form's close ends the program: seldom.
        if (form.Name == MainFormOf(FOptions.Program) && form.Active && FRandom.Chance(80)) key = "Escape";
        Log("close " + form.Name + " by " + key);
        FProgram.Key(key);
    }

    // Through the program's own picker, when no modal form is in the way.
    void SwitchLanguage(bool free) {
        // Drawn before the other tests, so a pick that is refused takes its draw all the same. The
        // number is both the index of the name and the row in the picker.
        const int language = FRandom.Below(MonkeyLanguageCount);
        if (!free) return Log("no language pick: a modal form is open");
        switch (FOptions.Program) {
            case TMonkeyProgram::GridTour:
                Log(std::string("language ") + MonkeyLanguages[language]);
                return GridTourPick("FrDemoMain/SBLanguage", "FrTool2", "FrTool2/LBLang", language);
            case TMonkeyProgram::ControlTour:
                Log(std::string("language ") + MonkeyLanguages[language]);
                return ControlTourPick("opLanguage", "FrSelLang", "LBLang", language);
            // The other programs have no language picker known here, so the step becomes a key
            // press.
            default: return PressKey();
        }
    }

    void SwitchScheme(bool free) {
        if (!free) return Log("no scheme pick: a modal form is open");
        switch (FOptions.Program) {
            case TMonkeyProgram::GridTour: {
                // Counted from 0 for the place in the picker and from 1 in the log.
                const int scheme = FRandom.Below(2);
                Log("scheme " + std::to_string(scheme + 1));
                return GridTourPick("FrDemoMain/SBConfig", "FrTool1", "FrTool1/LBConfig", scheme);
            }
            case TMonkeyProgram::ControlTour: {
                const int theme = FRandom.Below(3);
                Log("theme " + std::to_string(theme + 1));
                return ControlTourPick("opThemes", "FrSelConf", "LBThemes", theme);
            }
            default: return PickMenu(*FindForm(MainFormOf(FOptions.Program)));
        }
    }

    // The picker drops from its button; its entries are 40 pixels high
    // below a margin of 4, and a click on one picks it.
    void GridTourPick(const std::string& button, const std::string& picker, const std::string& list, int index) {
        const TJourneyControl shown = FProgram.Control(button);
        if (!shown.Visible || !shown.Enabled) return Log("  " + button + " is not there");
        FProgram.ClickAt(shown.Rect.CentreX(), shown.Rect.CentreY());
        if (!Await([&] { return FindForm(picker).has_value(); })) return Log("  no " + picker);
        const TJourneyControl entries = FProgram.Control(list);
        // The middle of the entry: index 1 covers 44 to 84 below the top of the list and is
        // clicked at 4 + 40 + 20 = 64.
        FProgram.ClickAt(entries.Rect.CentreX(), entries.Rect.Top + 4 + 40 * index + 20);
        // Waits for the picker to go, so that the next step does not choose a form that is just
        // closing.
        Await([&] { return !FindForm(picker).has_value(); });
    }

    // A chain of clicks through the Config menu, its entry, a row and the OK button. Where a menu
    // entry or the picker fails to show, the rest is dropped with a line in the log.
    void ControlTourPick(const std::string& entry, const std::string& picker, const std::string& list, int index) {
        const TJourneyItem config = FProgram.Item("FrDemoMain/opConfig");
        if (!config.Shown) return Log("  the Config menu is not there");
        FProgram.ClickAt(config.Rect.CentreX(), config.Rect.CentreY());
        TJourneyItem item;
        // The entry is asked for anew at each try, and the last answer is kept for the click: its
        // place is used only once it is shown.
        if (!Await([&] { return (item = FProgram.Item("FrDemoMain/" + entry)).Shown; })) return Log("  no " + entry);
        FProgram.ClickAt(item.Rect.CentreX(), item.Rect.CentreY());
        if (!Await([&] { return FindForm(picker).has_value(); })) return Log("  no " + picker);
        const std::vector<TJourneyItem> rows = FProgram.Rows(picker + "/" + list);
        // With fewer rows than the index nothing is picked, but OK is still clicked so that the
        // picker closes.
        if (index < int(rows.size()))
            FProgram.ClickAt(rows[size_t(index)].Rect.CentreX(), rows[size_t(index)].Rect.CentreY());
        ClickNamed(picker + "/BtnOk");
        Await([&] { return !FindForm(picker).has_value(); });
    }

    // ---- the end ----
    // Every database file the program keeps in its folder: sound, and the
    // tables the checks know kept consistent.
    void CheckDatabase() {
        std::vector<std::string> faults;
        std::error_code ignored;
        // With the error code, a folder that cannot be opened gives an empty walk instead of an
        // exception.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(FProgram.Folder(), ignored)) {
            if (entry.path().filename() != "tables.sqlite") continue;
            const std::filesystem::path& file = entry.path();
            // The tables in the file decide which checks it gets, Invoicing being asked for first;
            // a file with neither known table gets DamageOf alone.
            std::vector<std::string> found = HoldsTable(file, "Invoicing") ? GridTourFaults(file)
                                             : HoldsTable(file, "biolife") ? BiolifeFaults(file)
                                                                           : DamageOf(file);
            for (const std::string& fault : found)
                faults.push_back(file.lexically_relative(FProgram.Folder()).string() + ": " + fault);
        }
        for (const std::string& fault : faults) Fault("the database after the run: " + fault);
    }

    // Each line begins with the number of the current step, as in "12: key Tab".
    void Log(const std::string& what) { FResult.Log.push_back(std::to_string(FResult.Steps) + ": " + what); }

    // The fault goes into the log as well, so that it stands among the steps that led to it. The
    // picture is named by seed and step, so a second fault in the same step saves under the same
    // name.
    void Fault(const std::string& what) {
        FResult.Faults.push_back(TMonkeyFault{FResult.Steps, what});
        Log("FAULT: " + what);
        const std::string picture = std::string("monkey-") + MonkeyProgramName(FOptions.Program) + "-" +
                                    std::to_string(FOptions.Seed) + "-step" + std::to_string(FResult.Steps) + ".png";
        FDisplay.SaveScreen(picture);
        Log("  (picture " + (TJourneyDisplay::PictureFolder() / picture).string() + ")");
    }

    TMonkeyOptions FOptions;
    TMonkeyRandom FRandom;
    // Must stand before FProgram, which is built with it: members are built in this order and
    // taken down in reverse, so the program goes before its display.
    TJourneyDisplay FDisplay;
    TJourneyProgram FProgram;
    TMonkeyResult FResult;
    // How many bytes of the error file have been looked at.
    size_t FErrorsRead = 0;
    // The name and message of the box judged last, joined.
    std::string FLastBox;
    int FLogins = 0;
    bool FLoginTried = false;
};

}  // namespace

// The run lives for this one expression: its program and display are taken down before the caller
// goes on with the result.
TMonkeyResult RunMonkey(const TMonkeyOptions& options) { return TMonkeyRun(options).Run(); }

// These names are what the command line accepts and what the runs and pictures are called by. The
// switch has no default, so a compiler can warn when a new program lacks its name.
const char* MonkeyProgramName(TMonkeyProgram program) {
    switch (program) {
        case TMonkeyProgram::GridTour: return "gridtour";
        case TMonkeyProgram::ControlTour: return "controltour";
        case TMonkeyProgram::ControlSheet: return "controlsheet";
        case TMonkeyProgram::MdiSample: return "mdisample";
    }
    return "";
}

// Compares exactly, capitals included, so an empty name matches none. Without a match the caller's
// value stays as it was. A new program has to be added to this list too, or its name is refused.
bool MonkeyProgramNamed(const std::string& name, TMonkeyProgram& program) {
    for (const TMonkeyProgram each : {TMonkeyProgram::GridTour, TMonkeyProgram::ControlTour,
                                      TMonkeyProgram::ControlSheet, TMonkeyProgram::MdiSample})
        if (name == MonkeyProgramName(each)) {
            program = each;
            return true;
        }
    return false;
}

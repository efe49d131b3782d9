/*
 * Answers a test's questions about the running program's forms, controls, menus, grids and lists
 * over a Unix socket. StartJourneyChannel opens the socket when an environment variable names it,
 * and a timer then calls Poll, which takes in a client, collects its bytes and cuts them into
 * lines. Answer splits a line into a verb and an argument and hands the argument to the function
 * for that verb, which finds its component by name and describes it in lines of tab-separated
 * fields. Places are given in screen coordinates. A line reading "end" closes each answer, so the
 * client knows where it stops.
 */
#include "programs/common/journey_channel.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "lib/controls/check_box.h"
#include "lib/controls/menu_components.h"
#include "lib/controls/menu_grid.h"
#include "lib/controls/menu_item.h"
#include "lib/controls/speed_button.h"
#include "lib/dialogs/message_dialog.h"
#include "lib/dialogs/plain_message_dialog.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_column.h"
#include "lib/lists/list_box.h"
#include "lib/panels/page_control.h"
#include "lib/panels/tab_items.h"
#include "platform/controls/core/application.h"
#include "platform/controls/core/form.h"
#include "platform/controls/core/screen.h"
#include "platform/controls/core/timer.h"
#include "platform/controls/core/win_control.h"
#include "platform/controls/stock/choice_box.h"
#include "platform/rtl/text.h"
#include "platform/windows/windows.h"
#include "programs/common/layout_check.h"

namespace {

// Often enough that a test waiting on a condition sees it at once; the
// answers take microseconds.
constexpr Cardinal JourneyPollMs = 20;

// Raised for a request that cannot be met. As it derives from Exception, the handler in Answer
// turns it into an error line for the client. The listener's constructor raises it too, outside
// that handler, so there it reaches the caller of StartJourneyChannel.
class EJourneyRequest : public Exception {
public:
    using Exception::Exception;
};

// Keeps a field free of the tab and newline that part fields and lines. The backslash is doubled
// as well, so that a real tab (sent as backslash, t) differs from a backslash followed by the
// letter t (sent as two backslashes, t). Carriage returns are dropped, so a CR LF pair arrives as
// one escaped newline.
String EscapedField(const String& text) {
    String escaped;
    for (const char c : text) {
        if (c == '\\') escaped += "\\\\";
        else if (c == '\t') escaped += "\\t";
        else if (c == '\n') escaped += "\\n";
        else if (c != '\r') escaped += c;
    }
    return escaped;
}

// Left, top, width and height, not the right and bottom edges: a rectangle from 10,20 to 110,50
// becomes "10 20 100 30".
String RectField(const TRect& rect) {
    return std::to_string(rect.Left) + " " + std::to_string(rect.Top) + " " + std::to_string(rect.Width()) + " " +
           std::to_string(rect.Height());
}

String FlagField(bool value) { return value ? "1" : "0"; }

// Splits at each slash: "Main/Panel/Ok" gives three names. The result holds at least one name, so
// callers may read parts[0] unchecked. An empty path, a doubled slash and a slash at either end
// each yield an empty name, which is refused.
std::vector<String> JourneyPathParts(const String& path) {
    std::vector<String> parts;
    size_t start = 0;
    while (true) {
        const size_t slash = path.find('/', start);
        // Without a further slash, slash is npos and the count stays far beyond the text's end, so
        // substr takes all that is left.
        parts.push_back(path.substr(start, slash - start));
        if (slash == String::npos) break;
        start = slash + 1;
    }
    for (const String& part : parts)
        if (part.empty()) throw EJourneyRequest("Empty name in the path " + path);
    return parts;
}

// Compares without regard to case and takes the first match in the screen's order. Hidden forms
// are found too. Null means no such form; the callers turn that into an error naming what was
// asked for.
TCustomForm* FormNamed(const String& name) {
    for (int i = 0; i < Screen->CustomFormCount(); ++i)
        if (SameText(Screen->CustomForms(i)->Name(), name)) return Screen->CustomForms(i);
    return nullptr;
}

// As the headless test driver finds components: each name in the ones named
// so far, from the last back to the form.
TComponent& ComponentAt(const String& path) {
    const std::vector<String> parts = JourneyPathParts(path);
    TCustomForm* form = FormNamed(parts[0]);
    if (!form) throw EJourneyRequest("No form named " + parts[0] + " (in " + path + ")");
    std::vector<TComponent*> chain{form};
    for (size_t i = 1; i < parts.size(); ++i) {
        TComponent* found = nullptr;
        // The latest component found is asked first and the form last. For "Main/Panel/Ok", Ok is
        // looked for in Panel and then in Main, so a path may name a parent that does not own the
        // next component, as long as something earlier in the path does.
        for (auto it = chain.rbegin(); it != chain.rend() && !found; ++it) found = (*it)->FindComponent(parts[i]);
        if (!found) throw EJourneyRequest("No component named " + parts[i] + " (in " + path + ")");
        chain.push_back(found);
    }
    return *chain.back();
}

// The client area moved to screen coordinates. Its size is kept and just its corner is converted:
// a client area of 80 by 25 whose corner lies at 300,400 on the screen gives 300,400 to 380,425.
TRect ClientOnScreen(const TControl& control) {
    const TRect client = control.ClientRect();
    const TPoint origin = control.ClientToScreen(client.TopLeft());
    return TRect{origin.X, origin.Y, origin.X + client.Width(), origin.Y + client.Height()};
}

// "1" or "0" for the three kinds of control tested here, "-" for others, so that a client can tell
// an unchecked box from a control with no such state. For a speed button, being down counts as
// checked.
String CheckedField(TControl& control) {
    if (auto* box = dynamic_cast<TQzCustomCheckBox*>(&control)) return FlagField(box->Checked());
    if (auto* choice = dynamic_cast<TChoiceBox*>(&control)) return FlagField(choice->Checked());
    if (auto* button = dynamic_cast<TQzSpeedButton*>(&control)) return FlagField(button->Down());
    return "-";
}

// The fields shared by the control and controls answers, in order: place, showing, enabled,
// focused, checked, caption. Clients read them by position, so a change of order here changes both
// answers.
String ControlFields(TControl& control) {
    auto* windowed = dynamic_cast<TWinControl*>(&control);
    // Focus is asked for just when the control is a window whose handle already exists; otherwise
    // the field is "0".
    const bool focused = windowed && windowed->HandleAllocated() && windowed->Focused();
    return RectField(ClientOnScreen(control)) + "\t" + FlagField(control.Showing()) + "\t" +
           FlagField(control.Enabled()) + "\t" + FlagField(focused) + "\t" + CheckedField(control) + "\t" +
           EscapedField(control.Caption());
}

// The text of the two message dialogs, so that a test can read what the user is told. For other
// forms the field is empty.
String MessageText(TCustomForm& form) {
    if (auto* box = dynamic_cast<TFrMessage*>(&form)) return box->Text();
    if (auto* plain = dynamic_cast<TFrMsg*>(&form)) return plain->Text();
    return String();
}

// The whole window with its frame, where ClientOnScreen gives the client area alone. A form
// without a window handle yields zeros.
TRect FormOnScreen(TCustomForm& form) {
    TRect rect{};
    if (form.HandleAllocated()) GetWindowRect(form.Handle(), &rect);
    return rect;
}

String WindowStateField(const TCustomForm& form) {
    switch (form.WindowState()) {
        case wsMinimized: return "minimized";
        case wsMaximized: return "maximized";
        default: return "normal";
    }
}

// One line for each visible form, in the screen's order. A modal form is marked by its own flag,
// apart from the active one.
String FormsAnswer() {
    String answer;
    for (int i = 0; i < Screen->CustomFormCount(); ++i) {
        TCustomForm& form = *Screen->CustomForms(i);
        if (!form.Visible()) continue;
        answer += "form\t" + EscapedField(form.Name()) + "\t" + form.ClassName() + "\t" +
                  RectField(FormOnScreen(form)) + "\t" + FlagField(form.Active()) + "\t" +
                  FlagField(form.FormState().Contains(fsModal)) + "\t" + WindowStateField(form) + "\t" +
                  EscapedField(MessageText(form)) + "\t" + EscapedField(form.Caption()) + "\n";
    }
    return answer;
}

String ControlAnswer(const String& path) {
    auto* control = dynamic_cast<TControl*>(&ComponentAt(path));
    if (!control) throw EJourneyRequest(path + " is not a control");
    return "control\t" + ControlFields(*control) + "\n";
}

// Every component the named form owns, at any depth, in the order a walk
// from the form finds them.
std::vector<TComponent*> ComponentsOfForm(const String& formName) {
    TCustomForm* form = FormNamed(formName);
    if (!form) throw EJourneyRequest("No form named " + formName);
    std::vector<TComponent*> found;
    std::vector<TComponent*> pending{form};
    // The list works as a stack: with A and B owned by the form, the result is A, B, then what B
    // owns, then what A owns. The form itself is not in the result.
    while (!pending.empty()) {
        TComponent* owner = pending.back();
        pending.pop_back();
        for (int i = 0; i < owner->ComponentCount(); ++i) {
            found.push_back(owner->Components(i));
            pending.push_back(owner->Components(i));
        }
    }
    return found;
}

// Controls that are hidden or have no name are left out, since a path cannot address an empty
// name. Each line carries the name ahead of the fields that ControlAnswer sends.
String ControlsAnswer(const String& formName) {
    String answer;
    for (TComponent* component : ComponentsOfForm(formName)) {
        auto* control = dynamic_cast<TControl*>(component);
        if (control && !control->Name().empty() && control->Showing())
            answer += "control\t" + EscapedField(control->Name()) + "\t" + ControlFields(*control) + "\n";
    }
    return answer;
}

// A grid's grouping levels and rows on display, its column titles, and the
// cells of its rows in view, each with its column's field (its caption where
// it has none).
String CellsAnswer(const String& path) {
    auto* grid = dynamic_cast<TQzCustomGrid*>(&ComponentAt(path));
    if (!grid) throw EJourneyRequest(path + " is not a grid");
    const TRect client = grid->ClientRect();
    const std::vector<TQzCustomGridNode*>& rows = grid->VisibleRows();
    String answer = "grid\t" + std::to_string(grid->GroupCount()) + "\t" + std::to_string(rows.size()) + "\n";
    // Titles come before the cells. A column that is not shown, or whose title has no area, gets
    // no title line, but its cells are judged separately below.
    for (Integer i = 0; i < grid->Columns()->Count(); ++i) {
        TQzCustomGridColumn* column = grid->Columns()->Items(i);
        if (!column->IsShown()) continue;
        const TRect title = column->GetTitleRect();
        if (title.Width() <= 0 || title.Height() <= 0) continue;
        const TPoint origin = grid->ClientToScreen(title.TopLeft());
        const String field = column->FieldName().empty() ? column->Caption() : column->FieldName();
        answer += "title\t" + EscapedField(field) + "\t" +
                  RectField(TRect{origin.X, origin.Y, origin.X + title.Width(), origin.Y + title.Height()}) + "\t" +
                  EscapedField(column->Caption()) + "\n";
    }
    // The row number sent is the index in VisibleRows, counted from 0, not the position within the
    // view: after scrolling, the first cell line may carry row 40.
    for (size_t row = 0; row < rows.size(); ++row) {
        for (Integer i = 0; i < grid->Columns()->Count(); ++i) {
            TQzCustomGridColumn* column = grid->Columns()->Items(i);
            if (!column->IsShown()) continue;
            const TRect cell = column->GetCellRect(rows[row]);
            // Drops cells wholly outside the client area, edges included. With a client height of
            // 200, a cell from 190 to 210 stays and one from 200 to 220 goes. A cell partly in
            // view is sent with its full rectangle, not cut to the view.
            if (cell.Bottom <= client.Top || cell.Top >= client.Bottom || cell.Right <= client.Left ||
                cell.Left >= client.Right)
                continue;
            // A picture or a memo shows no text of its own in its cell.
            String text;
            if (!column->IsBlob()) column->GetDisplayText(rows[row], text);
            const TPoint origin = grid->ClientToScreen(cell.TopLeft());
            const String field = column->FieldName().empty() ? column->Caption() : column->FieldName();
            answer += "cell\t" + std::to_string(row) + "\t" + EscapedField(field) + "\t" +
                      RectField(TRect{origin.X, origin.Y, origin.X + cell.Width(), origin.Y + cell.Height()}) + "\t" +
                      FlagField(rows[row] == grid->FocusedNode()) + "\t" + EscapedField(text) + "\n";
        }
    }
    return answer;
}

// Where a menu item is drawn: the open grid of its parent shows it.
TRect ItemOnScreen(TQzMenuItem& item) {
    // A root item has no parent to draw it. This and each other case where the item is not on
    // screen answer an empty rectangle, which ItemFields reads as not shown.
    TQzMenuItem* parent = item.ParentItem();
    if (!parent) return TRect{};
    TWinControl* grid = parent->Grid().GridWindow;
    // A menu still sliding open ignores the mouse: its items are not there
    // to be clicked yet.
    const bool open = (parent->Grid().GridOpen || parent->IsBarRoot()) && !parent->Grid().Animating;
    // A submenu is a window of its own, shown without a parent.
    if (!grid || !open || !grid->HandleAllocated() || !IsWindowVisible(grid->Handle())) return TRect{};
    const TRect place = ShiftedItemRect(parent, parent->IndexOf(&item));
    const TPoint origin = grid->ClientToScreen(place.TopLeft());
    return TRect{origin.X, origin.Y, origin.X + place.Width(), origin.Y + place.Height()};
}

String ItemFields(TQzMenuItem& item) {
    const TRect place = ItemOnScreen(item);
    // The shown flag needs both a place on screen and the item's own IsShown, so an item in a
    // closed menu reports "0" with a rectangle of zeros.
    return RectField(place) + "\t" + FlagField(place.Width() > 0 && item.IsShown()) + "\t" +
           FlagField(item.CanExecute()) + "\t" + FlagField(item.Checked()) + "\t" + EscapedField(item.Caption());
}

String ItemAnswer(const String& path) {
    auto* item = dynamic_cast<TQzMenuItem*>(&ComponentAt(path));
    if (!item) throw EJourneyRequest(path + " is not a menu item");
    return "item\t" + ItemFields(*item) + "\n";
}

// The root item of the component's menu if it is a TMenu, or null, so that EntriesAnswer can try
// one kind of menu after another.
template <class TMenu>
TQzMenuItem* MenuRootOf(TComponent& component) {
    auto* menu = dynamic_cast<TMenu*>(&component);
    return menu ? menu->Items() : nullptr;
}

// The entries below a menu item, or on a menu's bar: the windows list's
// entries among them, which have no names, are found by their captions.
String EntriesAnswer(const String& path) {
    TComponent& component = ComponentAt(path);
    // A menu item serves as the parent itself; for a menu, its root item does. The loop below then
    // treats both alike.
    TQzMenuItem* parent = dynamic_cast<TQzMenuItem*>(&component);
    if (!parent) parent = MenuRootOf<TQzMainMenu>(component);
    if (!parent) parent = MenuRootOf<TQzPanelMenu>(component);
    if (!parent) parent = MenuRootOf<TQzPopupMenu>(component);
    if (!parent) throw EJourneyRequest(path + " is neither a menu nor a menu item");
    String answer;
    // Hidden entries are listed as well, with their shown flag at "0". The number after the name
    // counts the entry's own children, so a client sees which entries lead to a submenu.
    for (int i = 0; i < parent->Count(); ++i) {
        TQzMenuItem& entry = *parent->Items(i);
        answer += "item\t" + EscapedField(entry.Name()) + "\t" + std::to_string(entry.Count()) + "\t" +
                  ItemFields(entry) + "\n";
    }
    return answer;
}

// The menus a form owns, at any depth, so that a test finds what it can
// open without knowing the form: a line each with the menu's name and kind.
String MenusAnswer(const String& formName) {
    String answer;
    for (TComponent* component : ComponentsOfForm(formName)) {
        const char* kind = dynamic_cast<TQzMainMenu*>(component)    ? "main"
                           : dynamic_cast<TQzPanelMenu*>(component) ? "panel"
                           : dynamic_cast<TQzPopupMenu*>(component) ? "popup"
                                                                    : nullptr;
        // Menus without a name are left out: the entries request could not reach them by path.
        if (kind && !component->Name().empty())
            answer += "menu\t" + EscapedField(component->Name()) + "\t" + kind + "\n";
    }
    return answer;
}

// A list box's rows in view, as a user finds them: where each is, whether
// it is chosen (checked, or the current row of a single-choice list) and
// its text.
String RowsAnswer(const String& path) {
    auto* list = dynamic_cast<TQzCustomListBox*>(&ComponentAt(path));
    if (!list) throw EJourneyRequest(path + " is not a list box");
    const TRect client = list->ClientRect();
    String answer;
    for (Integer row = 0; row < list->Count(); ++row) {
        TRect place;
        // IntersectRect leaves in place just the part in view, and fails when there is none. In a
        // list 100 high, a row from 90 to 110 is sent as 90 to 100, so a click at the middle of
        // the rectangle lands on the row.
        if (!IntersectRect(place, list->ItemRect(row), client)) continue;
        const TQzListBoxItem& item = *list->ShownItem(row);
        const bool chosen = list->ModeSelection() == lmsNormal ? row == list->ItemIndex() : item.State() == cksChecked;
        const TPoint origin = list->ClientToScreen(place.TopLeft());
        // The constant 1 stands where ItemFields puts its shown flag, so rows and menu items have
        // the same field order: place, shown, enabled, checked, text.
        answer += "row\t" + RectField(TRect{origin.X, origin.Y, origin.X + place.Width(), origin.Y + place.Height()}) +
                  "\t1\t" + FlagField(item.Enabled()) + "\t" + FlagField(chosen) + "\t" +
                  EscapedField(item.Description()) + "\n";
    }
    return answer;
}

// One line for each visible tab: its place, whether it is the active one, and its description.
String TabsAnswer(const String& path) {
    auto* pages = dynamic_cast<TQzCustomPageControl*>(&ComponentAt(path));
    if (!pages) throw EJourneyRequest(path + " is not a page control");
    String answer;
    for (TQzTabControl* tab : pages->VisibleTabs()) {
        const TRect place = pages->GetTabRect(tab);
        const TPoint origin = pages->ClientToScreen(place.TopLeft());
        answer += "tab\t" + RectField(TRect{origin.X, origin.Y, origin.X + place.Width(), origin.Y + place.Height()}) +
                  "\t" + FlagField(tab == pages->ActiveTab()) + "\t" + EscapedField(tab->GetDescription()) + "\n";
    }
    return answer;
}

// One line for each fault that CheckLayout returns. With no faults the answer has no lines of its
// own, so the client receives the closing "end" alone. A hidden form is refused, so that an empty
// answer cannot be taken for a check that was not made.
String LayoutAnswer(const String& formName) {
    TCustomForm* form = FormNamed(formName);
    if (!form) throw EJourneyRequest("No form named " + formName);
    if (!form->Visible()) throw EJourneyRequest("The form " + formName + " is not shown");
    String answer;
    for (const TLayoutFault& fault : CheckLayout(*form))
        answer += "fault\t" + EscapedField(fault.Form) + "\t" + EscapedField(fault.Control) + "\t" +
                  EscapedField(fault.What) + "\n";
    return answer;
}

// Splits at the first tab: "control", tab, "Main/Ok" gives the verb control and the argument
// Main/Ok. A request without a tab, such as "forms", has an empty argument. An Exception raised on
// the way becomes a single error line, and lines already gathered for that request are lost with
// it.
String Answer(const String& request) {
    const size_t tab = request.find('\t');
    const String verb = request.substr(0, tab);
    const String argument = tab == String::npos ? String() : request.substr(tab + 1);
    try {
        if (verb == "forms") return FormsAnswer();
        if (verb == "control") return ControlAnswer(argument);
        if (verb == "controls") return ControlsAnswer(argument);
        if (verb == "item") return ItemAnswer(argument);
        if (verb == "entries") return EntriesAnswer(argument);
        if (verb == "menus") return MenusAnswer(argument);
        if (verb == "cells") return CellsAnswer(argument);
        if (verb == "tabs") return TabsAnswer(argument);
        if (verb == "rows") return RowsAnswer(argument);
        if (verb == "layout") return LayoutAnswer(argument);
        throw EJourneyRequest("Unknown request " + verb);
    } catch (const Exception& error) {
        return "error\t" + EscapedField(error.Message()) + "\n";
    }
}

// Owns the listening socket, its file and at most one client connection. Copying is barred because
// a second owner would close the same descriptors again.
class TJourneyListener {
public:
    explicit TJourneyListener(const String& path) : FPath(path) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The terminating zero must fit as well, hence >= here and the extra byte in the copy.
        // Where sun_path has 108 bytes, as on Linux, the longest path is 107 characters.
        if (path.size() >= sizeof(address.sun_path)) throw EJourneyRequest("The journey socket path is too long");
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        // Non-blocking, so that accept4 in Poll returns at once when no client is waiting, instead
        // of stopping the program.
        FListening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (FListening < 0 || ::bind(FListening, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            ::listen(FListening, 1) != 0)
            throw EJourneyRequest("The journey socket " + path + " cannot be opened: " + std::strerror(errno));
    }
    // Removes the socket's file too: bind refuses a path that exists, so a file left behind would
    // keep the next listener from opening there.
    ~TJourneyListener() {
        if (FClient >= 0) ::close(FClient);
        if (FListening >= 0) ::close(FListening);
        ::unlink(FPath.c_str());
    }
    TJourneyListener(const TJourneyListener&) = delete;
    TJourneyListener& operator=(const TJourneyListener&) = delete;

    void Poll() {
        // A test that starts again takes the place of the one before.
        const int incoming = ::accept4(FListening, nullptr, nullptr, SOCK_CLOEXEC);
        if (incoming >= 0) {
            if (FClient >= 0) ::close(FClient);
            FClient = incoming;
            // A half request from the former client must not be joined to the new client's first
            // line.
            FPending.clear();
        }
        if (FClient < 0) return;
        char buffer[4096];
        while (true) {
            // The accepted socket itself blocks, which Send relies on, so MSG_DONTWAIT makes just
            // this read return when nothing has arrived.
            const ssize_t count = ::recv(FClient, buffer, sizeof(buffer), MSG_DONTWAIT);
            if (count > 0) {
                FPending.append(buffer, size_t(count));
                continue;
            }
            // A count of 0 means the client has closed its end. EAGAIN and EWOULDBLOCK mean no
            // more bytes for now, and after EINTR the next poll reads on; other errors end the
            // connection.
            if (count == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) Disconnect();
            break;
        }
        // Answers whole lines in the order they came: if "forms", newline, "cont" has arrived,
        // forms is answered and "cont" waits for a later poll. FClient is tested each time round
        // because Send may have disconnected.
        for (size_t end = FPending.find('\n'); FClient >= 0 && end != String::npos; end = FPending.find('\n')) {
            const String request = FPending.substr(0, end);
            FPending.erase(0, end + 1);
            Send(Answer(request) + "end\n");
        }
    }

private:
    // The test reads every answer whole, so a blocking write ends soon.
    void Send(const String& text) {
        // send may take just part of the text, so the loop goes on from what was accepted.
        // MSG_NOSIGNAL turns a write to a closed connection into an error, where a SIGPIPE would
        // by default end the program.
        size_t sent = 0;
        while (sent < text.size()) {
            const ssize_t count = ::send(FClient, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
            if (count < 0 && errno == EINTR) continue;
            if (count <= 0) {
                Disconnect();
                return;
            }
            sent += size_t(count);
        }
    }

    // Needs an open client. The -1 tells Poll that there is none, and the next accepted connection
    // starts with an empty buffer.
    void Disconnect() {
        ::close(FClient);
        FClient = -1;
        FPending.clear();
    }

    String FPath;
    int FListening = -1;
    int FClient = -1;
    // Bytes received but not yet answered; between polls, at most the beginning of one request.
    String FPending;
};

}  // namespace

// Does nothing when the variable is unset or empty, so an ordinary run has neither socket nor
// timer. If the socket cannot be opened, the exception reaches the caller and no timer is created.
void StartJourneyChannel() {
    const char* path = std::getenv("QZ_JOURNEY_SOCKET");
    if (!path || !*path) return;
    auto listener = std::make_shared<TJourneyListener>(path);
    // Owned by the application, so it goes with the window system still there.
    auto* timer = new TTimer(Application);
    timer->SetInterval(JourneyPollMs);
    // The handler shares ownership of the listener, which cannot be copied itself. The listener
    // lives as long as a copy of the handler does, and then closes its sockets.
    timer->OnTimer = [listener](TObject*) { listener->Poll(); };
}

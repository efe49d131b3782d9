// The programs' journey socket, headless: nothing of it runs without its
// variable, and with it a client gets the forms and controls on screen, texts
// escaped so that a tab or a line break cannot split an answer.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "lib/controls/check_box.h"
#include "lib/controls/menu_components.h"
#include "lib/controls/menu_item.h"
#include "platform/controls/core/application.h"
#include "platform/rtl/scope_exit.h"
#include "programs/common/journey_channel.h"
#include "support/library_forms_fixture.h"

namespace {

class JourneyChannelTest : public LibraryFormsTest {
protected:
    // Starts the channel and frees what it added to the application when the
    // test ends, its listener with it.
    void StartChannel() {
        const int before = Application->ComponentCount();
        StartJourneyChannel();
        for (int i = Application->ComponentCount() - 1; i >= before; --i) Added.push_back(Application->Components(i));
    }
    void TearDown() override {
        for (TComponent* component : Added) delete component;
        Added.clear();
        ::unsetenv("QZ_JOURNEY_SOCKET");
        LibraryFormsTest::TearDown();
    }

    // Sends the requests and lets the program's loop run until as many
    // answers came back, or the bound passed.
    static std::vector<std::string> Ask(int socket, const std::string& requests, int answers) {
        if (::send(socket, requests.data(), requests.size(), MSG_NOSIGNAL) != ssize_t(requests.size())) return {};
        std::string received;
        std::vector<std::string> lines;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        int ended = 0;
        while (ended < answers && std::chrono::steady_clock::now() < end) {
            ProcessPendingMessages();
            char buffer[4096];
            const ssize_t count = ::recv(socket, buffer, sizeof(buffer), MSG_DONTWAIT);
            if (count > 0) received.append(buffer, size_t(count));
            for (size_t newline = received.find('\n'); newline != std::string::npos; newline = received.find('\n')) {
                lines.push_back(received.substr(0, newline));
                received.erase(0, newline + 1);
                if (lines.back() == "end") ++ended;
            }
        }
        return lines;
    }

    // Starts the channel on a socket of the test's own and connects to it;
    // -1 when either fails.
    int StartAndConnect() {
        const std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("journey-channel-" + std::to_string(::getpid()) + ".socket");
        ::setenv("QZ_JOURNEY_SOCKET", path.c_str(), 1);
        StartChannel();
        if (Added.empty()) return -1;
        const int client = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
        if (::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0) return client;
        ::close(client);
        return -1;
    }

    std::vector<TComponent*> Added;
};

TEST_F(JourneyChannelTest, WithoutItsVariableNothingRuns) {
    ::unsetenv("QZ_JOURNEY_SOCKET");
    StartChannel();
    EXPECT_TRUE(Added.empty());
}

TEST_F(JourneyChannelTest, AnswersTheFormsAndControlsOnScreen) {
    TForm* form = NewHiddenForm(10, 20, 300, 200);
    form->SetName("JourneyForm");
    form->SetCaption("Tab\there\\");
    auto* check = new TQzCheckBox(form);
    check->SetName("Check1");
    check->SetParent(form);
    check->SetBounds(10, 10, 20, 20);
    check->SetChecked(true);
    form->Show();

    const int client = StartAndConnect();
    ASSERT_GE(client, 0);
    const TScopeExit closeClient([client] { ::close(client); });

    const std::vector<std::string> lines =
        Ask(client, "forms\ncontrol\tJourneyForm/Check1\ncontrol\tJourneyForm/Nothing\nsing\n", 4);
    const std::vector<std::string> expected = {
        "form\tJourneyForm\tTForm\t10 20 300 200\t1\t0\tnormal\t\tTab\\there\\\\",
        "end",
        // The box sizes itself to its mark, and takes the focus of the form.
        "control\t20 30 14 14\t1\t1\t1\t1\tCheck1",
        "end",
        "error\tNo component named Nothing (in JourneyForm/Nothing)",
        "end",
        "error\tUnknown request sing",
        "end",
    };
    EXPECT_EQ(lines, expected);
}

// A menu's entries, named or not, come with what lies below each; the
// entries of a closed submenu are not shown and have no place on screen.
TEST_F(JourneyChannelTest, AnswersTheEntriesOfAMenuAndOfItsItems) {
    TForm* form = NewHiddenForm(10, 20, 300, 200);
    form->SetName("MenuForm");
    auto* menu = new TQzMainMenu(form);
    menu->SetName("Menu1");
    const auto newItem = [form](TQzMenuItem* parent, const char* name, const char* caption) {
        auto* item = new TQzMenuItem(form);
        item->SetName(name);
        item->SetCaption(caption);
        parent->Add(item);
        return item;
    };
    TQzMenuItem* file = newItem(menu->Items(), "miFile", "File");
    newItem(menu->Items(), "miHelp", "Help");
    newItem(file, "miOpen", "Open");
    newItem(file, "", "&1 Tab\there")->SetChecked(true);
    (new TQzPopupMenu(form))->SetName("Popup1");
    form->Show();

    const int client = StartAndConnect();
    ASSERT_GE(client, 0);
    const TScopeExit closeClient([client] { ::close(client); });
    const std::vector<std::string> lines =
        Ask(client, "entries\tMenuForm/Menu1\nentries\tMenuForm/miFile\nentries\tMenuForm\nmenus\tMenuForm\n", 4);
    // The bar's entries are on screen where the fonts place them: any place
    // of some size is theirs.
    const std::regex place("^(item\t[^\t]*\t[0-9]+\t)-?[0-9]+ -?[0-9]+ [1-9][0-9]* [1-9][0-9]*\t");
    std::vector<std::string> placed;
    for (const std::string& line : lines) placed.push_back(std::regex_replace(line, place, "$1placed\t"));
    const std::vector<std::string> expected = {
        "item\tmiFile\t2\tplaced\t1\t1\t0\tFile",
        "item\tmiHelp\t0\tplaced\t1\t1\t0\tHelp",
        "end",
        "item\tmiOpen\t0\t0 0 0 0\t0\t1\t0\tOpen",
        "item\t\t0\t0 0 0 0\t0\t1\t1\t&1 Tab\\there",
        "end",
        "error\tMenuForm is neither a menu nor a menu item",
        "end",
        // The form's menus: its items are no menus of their own.
        "menu\tMenu1\tmain",
        "menu\tPopup1\tpopup",
        "end",
    };
    EXPECT_EQ(placed, expected);
}

}  // namespace

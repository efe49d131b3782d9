#pragma once
#include <filesystem>
// A fresh headless window system per test, and small controls that say what
// happened to them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/controls/core/application.h"
#include "platform/controls/core/custom_control.h"
#include "platform/controls/core/form.h"
#include "platform/controls/core/graphic_control.h"
#include "platform/controls/core/screen.h"
#include "platform/controls/stock/panel.h"
#include "platform/windows/headless_backend.h"
#include "platform/windows/windows.h"

// Where a test leaves the pictures it takes: QZ_TEST_OUTPUT, else the
// temporary folder (never the source tree a test happens to run in).
inline String TestOutputFile(const char* name) {
    const char* folder = std::getenv("QZ_TEST_OUTPUT");
    return (folder ? std::filesystem::path(folder) : std::filesystem::temp_directory_path()) / name;
}

// What the controls of a test did, in order.
inline std::vector<std::string>& EventLog() {
    static std::vector<std::string> log;
    return log;
}

// A windowed control that can take the focus and reports entering and leaving.
class TFocusBox : public TCustomControl {
    QZ_OBJECT(TFocusBox, TCustomControl)
public:
    explicit TFocusBox(TComponent* owner) : TCustomControl(owner) {
        SetTabStop(true);
        SetBounds(0, 0, 40, 20);
    }
    LRESULT DialogCode = 0;

protected:
    void DoEnter() override { EventLog().push_back("enter " + Name()); }
    void DoExit() override { EventLog().push_back("exit " + Name()); }
    void Dispatch(TMessage& message) override {
        if (message.Msg == WM_GETDLGCODE) message.Result = DialogCode;
        else inherited::Dispatch(message);
    }
};

// A windowless control painted in one colour.
class TSpot : public TGraphicControl {
    QZ_OBJECT(TSpot, TGraphicControl)
public:
    explicit TSpot(TComponent* owner) : TGraphicControl(owner) { SetBounds(0, 0, 30, 30); }
    TColor Fill = clLime;
    // Answered to CM_HITTEST: 0 lets clicks fall through.
    LRESULT HitTest = HTCLIENT;

protected:
    void Paint() override {
        Canvas()->Brush()->SetColor(Fill);
        Canvas()->FillRect(ClientRect());
    }
    void Dispatch(TMessage& message) override {
        if (message.Msg == CM_HITTEST) message.Result = HitTest;
        else inherited::Dispatch(message);
    }
};

class TControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Display = &UseHeadlessBackend();
        EventLog().clear();
    }
    void TearDown() override {
        for (auto it = Forms.rbegin(); it != Forms.rend(); ++it) delete *it;
        Forms.clear();
    }

    // A borderless form at (left, top) of the screen, so that client and
    // screen coordinates differ only by that offset.
    TForm* NewForm(int left = 100, int top = 100, int width = 300, int height = 200) {
        TForm* form = CreateNewForm<TForm>(nullptr);
        Forms.push_back(form);
        form->SetBorderStyle(bsNone);
        form->SetBounds(left, top, width, height);
        return form;
    }

    static void Settle() { ProcessPendingMessages(); }

    void Press(Word key) {
        Display->KeyDown(key);
        Display->KeyUp(key);
        Settle();
    }

    // Clicks the point (x, y) of `control`'s client area.
    void ClickOn(const TControl* control, int x, int y) {
        const TPoint p = control->ClientToScreen(TPoint{x, y});
        Display->Click(p.X, p.Y);
        Settle();
    }

    THeadlessBackend* Display = nullptr;
    std::vector<TCustomForm*> Forms;
};

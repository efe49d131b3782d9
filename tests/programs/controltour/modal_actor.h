#pragma once
// Acts on a form that a modal loop shows: a timer, which fires inside that
// loop, waits for the first visible form of class F and hands it to the
// test once. Nested modal forms take an actor each.
#include <functional>

#include "platform/controls/core/form.h"
#include "platform/controls/core/screen.h"
#include "platform/controls/core/timer.h"
#include "support/driver.h"

template <class F>
class TModalActor {
public:
    explicit TModalActor(std::function<void(F&)> act) : FAct(std::move(act)) {
        FWatch.SetInterval(1);
        FWatch.OnTimer = [this](TObject*) { Look(); };
        FWatch.SetEnabled(true);
    }
    bool Acted() const { return FActed; }

private:
    void Look() {
        for (int i = 0; i < Screen->CustomFormCount(); ++i) {
            auto* form = dynamic_cast<F*>(Screen->CustomForms(i));
            if (!form || !form->Visible()) continue;
            FWatch.SetEnabled(false);
            FActed = true;
            TDriver::Settle();
            FAct(*form);
            return;
        }
    }

    std::function<void(F&)> FAct;
    TTimer FWatch{nullptr};
    bool FActed = false;
};

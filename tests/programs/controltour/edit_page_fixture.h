#pragma once
// The edit group's pages opened headless, with an application component
// behind them where a page reaches the program's settings through it.
#include <memory>

#include "lib/application/application.h"
#include "page_fixture.h"

class EditPageTest : public ControlTourPageTest {
protected:
    void TearDown() override {
        ControlTourPageTest::TearDown();
        AppHolder.reset();
    }

    TQzCApplication& StartApplication() {
        AppHolder.reset(CreateNewForm<TForm>(nullptr));
        return *new TQzCApplication(AppHolder.get());
    }

    // The path of a control of the open page.
    String Path(const String& name) const { return Page->Name() + "/" + name; }
    template <class C>
    C& Find(const String& name) {
        return Driver->Find<C>(Path(name));
    }

    std::unique_ptr<TForm> AppHolder;
};

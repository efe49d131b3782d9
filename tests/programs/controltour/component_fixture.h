#pragma once
// A component page opened headless, with the calls into the program's main
// part recorded instead of opening its windows, and, where a test asks, an
// active application whose "User" labels are the group's English texts.
#include <memory>
#include <vector>

#include "page_fixture.h"
#include "platform/rtl/types.h"

class TComponent;
class TQzCApplication;

struct TRecordedShellCall {
    String Call;
    TComponent* Owner;
    String Caption;
    Integer Picture;
    Integer Text;
    bool operator==(const TRecordedShellCall&) const = default;
};

class ComponentPageTest : public ControlTourPageTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // An active application with the group's English "User" labels and an
    // empty variables package of its own.
    TQzCApplication& NewApplication();

    std::vector<TRecordedShellCall> ShellCalls;

private:
    std::unique_ptr<TCustomForm> FAppForm;
};

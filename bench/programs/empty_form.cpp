// The least program of the platform: one empty form and the message loop,
// answering on the journey socket like the real programs, so that their
// start and close are measured beside what the platform alone costs.
#include "platform/controls/core/application.h"
#include "platform/controls/core/form.h"
#include "programs/common/journey_channel.h"

int main() {
    Application->Initialize();
    StartJourneyChannel();
    TForm* form = nullptr;
    Application->CreateForm(form);
    form->SetName("EmptyForm");
    form->SetBounds(100, 100, 640, 480);
    Application->Run();
    return 0;
}

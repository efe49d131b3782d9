// The smallest program on Lumatrix: one form with a greeting. With --once it
// shows the form, lets it paint, says what it showed and ends, which is how CI
// runs it (QZ_BACKEND=headless needs no display); otherwise it runs until the
// form is closed.
#include <cstring>
#include <iostream>

#include "platform/controls/core/application.h"
#include "platform/controls/core/form.h"
#include "platform/controls/stock/label.h"

int main(int argc, char** argv) {
    const bool once = argc > 1 && std::strcmp(argv[1], "--once") == 0;
    Application->Initialize();
    TForm* form = nullptr;
    Application->CreateForm(form);
    form->SetCaption("Hello");
    form->SetBounds(100, 100, 240, 120);
    auto* greeting = new TLabel(form);
    greeting->SetParent(form);
    greeting->SetBounds(20, 40, 200, 20);
    greeting->SetCaption("Hello from Lumatrix");
    if (!once) {
        Application->Run();
        return 0;
    }
    form->Show();
    Application->ProcessMessages();
    std::cout << "form \"" << form->Caption() << "\" shown: " << (form->Visible() ? "yes" : "no") << ", label \""
              << greeting->Caption() << "\"\n";
    return form->Visible() && form->HandleAllocated() ? 0 : 1;
}

#pragma once
// A descriptor of the back end's own that any thread raises to end the GUI
// thread's wait, beside another descriptor the wait watches.

class TWakeDescriptor {
public:
    TWakeDescriptor();
    ~TWakeDescriptor();
    TWakeDescriptor(const TWakeDescriptor&) = delete;
    TWakeDescriptor& operator=(const TWakeDescriptor&) = delete;

    // Any thread. Raised until a wait sees it; raising it again adds nothing.
    void Raise();
    // Waits until it is raised, `input` (-1: none) has something to read, or
    // `timeoutMs` passed (-1: no time-out); answers whether it was raised,
    // and lowers it.
    bool Wait(int input, int timeoutMs);

private:
    int FDescriptor;
};

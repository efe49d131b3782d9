#pragma once
// What a memo or a rich edit asks of the tool bar bound to it (the memo bar
// and the rich-edit bar implement it): to show the control's state again,
// and to let go of the control when another bar takes it or it is freed.
class TQzTextBar {
public:
    virtual void RefreshFromControl() = 0;
    virtual void LetGoOfControl() = 0;

protected:
    ~TQzTextBar() = default;
};

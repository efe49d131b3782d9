#pragma once
// TQzScreen: the count of open global updates. While one is open, links hold
// back their change callbacks; the last EndUpdate fires every held change
// once. `QzScreen` is the one instance, from library start-up to shut-down.
#include <functional>

#include "platform/rtl/object.h"
#include "platform/rtl/types.h"

class TQzScreen : public TObject {
    QZ_OBJECT(TQzScreen, TObject)
public:
    TQzScreen() = default;

    Integer UpdateCount() const { return FUpdateCount; }
    bool Flushing() const { return FFlushing; }

    // Both are ignored while the held changes are being fired.
    void BeginUpdate();
    // Fires the held changes when the last update closes (not while the
    // application object is being destroyed). Never counts below 0.
    void EndUpdate();
    bool CanUpdate() const { return FUpdateCount == 0; }
    // Fires the change of every registered link that holds one, in
    // registration order.
    void FlushChanges();

private:
    Integer FUpdateCount = 0;
    bool FFlushing = false;
};

// Null before start-up and after shut-down.
extern TQzScreen* QzScreen;

// Runs `action` inside a global update (QzScreen), closed also when it raises.
void InGlobalUpdate(const std::function<void()>& action);

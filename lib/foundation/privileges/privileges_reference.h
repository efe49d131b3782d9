#pragma once
// TQzPrivilege: a control's privilege. It holds the Id of a privilege of the
// active application's privileges package and the access level that Id
// resolves to there: 0 none (the control is hidden), 1 read, 2 read and write.
#include "platform/classes/persistent.h"
#include "platform/rtl/events.h"

class TQzPrivilege : public TPersistent {
    QZ_OBJECT(TQzPrivilege, TPersistent)
public:
    TQzPrivilege();
    ~TQzPrivilege() override;

    // -1: no privilege.
    Integer Id() const { return FId; }
    void SetId(Integer value);
    Byte Level() const { return FLevel; }

    // An active application exists and a privilege is bound.
    bool IsAssigned() const;
    // Another privilege's Id; anything else as TPersistent does.
    void Assign(const TPersistent* source) override;
    // The level of the Id's item in the active application's package, lowered
    // to that of any ancestor with a lower one; 2 without such an item.
    // OnChange fires when it changes.
    void UpdateLevel();

    // Fired with this reference whenever its level changes.
    TNotifyEvent OnChange;

protected:
    // The Integer property "Id".
    void DefineProperties(TFiler& filer) override;

private:
    TQzPrivilege(const TQzPrivilege&) = delete;
    TQzPrivilege& operator=(const TQzPrivilege&) = delete;

    Integer FId = -1;
    Byte FLevel = 2;
};

// Recomputes every privilege reference, in the order they were made, inside
// the package lock and one global update (the controls' refreshes run when
// it closes). Nothing while the program's application object goes away.
void UpdatePrivilegeLevels();

/*
 * Resolves privilege Ids to access levels for the references that are alive. The constructor and
 * destructor keep a program-wide list of them. SetId recomputes one reference and
 * UpdatePrivilegeLevels walks the list; both end in UpdateLevel, which looks the Id up in the
 * host's package.
 */
#include "lib/foundation/privileges/privileges_reference.h"

#include <algorithm>
#include <vector>

#include "lib/foundation/packages/package_lock.h"
#include "lib/foundation/privileges/privileges_host.h"
#include "lib/foundation/privileges/privileges_package.h"
#include "lib/foundation/runtime/application_state.h"
#include "lib/foundation/runtime/qz_screen.h"
#include "platform/classes/filer.h"
#include "platform/controls/core/application.h"
#include "platform/rtl/scope_exit.h"

QZ_DEFINE_CLASS(TQzPrivilege)

namespace {

std::vector<TQzPrivilege*>& PrivilegeReferences() {
    static std::vector<TQzPrivilege*> references;
    return references;
}

}  // namespace

TQzPrivilege::TQzPrivilege() { PrivilegeReferences().push_back(this); }

TQzPrivilege::~TQzPrivilege() {
    auto& references = PrivilegeReferences();
    // The search must succeed, since erasing the end iterator is undefined; the constructor adds
    // the reference and copying is deleted.
    references.erase(std::find(references.begin(), references.end(), this));
}

void TQzPrivilege::SetId(Integer value) {
    if (value == FId) return;
    FId = value;
    UpdateLevel();
}

bool TQzPrivilege::IsAssigned() const {
    const TQzPrivilegesHost* host = PrivilegesHost();
    return host && host->ActiveApplication() && FId >= 0;
}

void TQzPrivilege::Assign(const TPersistent* source) {
    if (const auto* other = As<TQzPrivilege>(source)) {
        SetId(other->FId);
        return;
    }
    TPersistent::Assign(source);
}

void TQzPrivilege::UpdateLevel() {
    const Byte old = FLevel;
    const TQzPkgPrivilegesItem* item = nullptr;
    if (IsAssigned())
        if (const TQzPkgPrivileges* package = PrivilegesHost()->Privileges()) item = package->FindById(FId);
    // Stays 2 without a host, package or matching item. Otherwise the lowest level on the path to
    // the root wins: an item at 2 under a parent at 1 gives 1.
    Byte level = 2;
    if (item) {
        level = item->Level();
        for (const TQzPkgPrivilegesItem* p = item->Parent(); p; p = p->Parent()) level = std::min(level, p->Level());
    }
    // Stored before OnChange fires, so a handler reads the new level.
    FLevel = level;
    if (FLevel != old && OnChange) OnChange(this);
}

void TQzPrivilege::DefineProperties(TFiler& filer) {
    TPersistent::DefineProperties(filer);
    const auto* ancestor = As<TQzPrivilege>(filer.Ancestor());
    bool stored;
    if (!filer.Ancestor()) stored = FId >= 0;
    else stored = !ancestor || ancestor->FId != FId;
    filer.DefineProperty(
        "Id", [this](TReader& reader) { SetId(reader.ReadInteger()); },
        [this](TWriter& writer) { writer.WriteInteger(FId); }, stored);
}

void UpdatePrivilegeLevels() {
    if (ApplicationObjectGoing() || PrivilegeReferences().empty()) return;
    const TPackageLockGuard lock;
    if (QzScreen) QzScreen->BeginUpdate();
    // Declared after the lock, so the update closes while the lock is still held.
    TScopeExit undo([&] {
        if (QzScreen) QzScreen->EndUpdate();
    });
    // A change handler may make or free references; the walk follows the list as it is.
    for (size_t i = 0; i < PrivilegeReferences().size(); ++i) PrivilegeReferences()[i]->UpdateLevel();
}

#pragma once
// What a privileges package tells its viewers and its OnPrivilegesChanged
// handler about each change of its definitions.
#include "platform/classes/type_names.h"
#include "platform/rtl/types.h"

class TQzPkgPrivilegesItem;

// The byte a viewer receives: one of the four operations, or
// opeFieldRebuild.
enum TQzOperation : Byte { opeInsert, opeModify, opeRemove, opeRebuild };

// A rebuild caused by the bound field's record; viewers that do not know the
// value ignore it.
inline constexpr TQzOperation opeFieldRebuild = static_cast<TQzOperation>(opeRebuild + 1);

// What master code 51 points at.
struct TQzPrivilegesViewerChange {
    TQzPkgPrivilegesItem* Item;
    Byte Operation;
};

// Whether a package holds the access levels or the visibility flags of its
// definitions.
enum TQzPkgPrivilegesInfoType { pitVisibles, pitAccess };
QZ_ENUM_NAMES(TQzPkgPrivilegesInfoType, pitVisibles, pitAccess)

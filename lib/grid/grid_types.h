/*
 * Defines the vocabulary that the grid, its settings groups and its events share. Each enumeration
 * is followed by a QZ_ENUM_NAMES list that repeats its enumerators in the same order, so adding,
 * removing or moving one means editing both places. Options and draw states are combined in TSet
 * types, whose size argument has to cover the highest enumerator.
 */
#pragma once
// The enumerations and sets of the grid's model.
#include "lib/drawing/draw_text_types.h"
#include "platform/classes/type_names.h"
#include "platform/rtl/set.h"

// The kind of editor for a cell. OnInplaceType receives it by reference, so a handler can choose
// another kind for a single cell.
enum TQzGridInplaceType {
    gitEdit,
    gitComboBox,
    gitLookup,
    gitImage,
    gitCheckBox,
    gitMemo,
    gitButton,
    gitProgressBar,
    gitPkgImage,
    gitRichEdit
};
QZ_ENUM_NAMES(TQzGridInplaceType, gitEdit, gitComboBox, gitLookup, gitImage, gitCheckBox, gitMemo, gitButton,
              gitProgressBar, gitPkgImage, gitRichEdit)

enum TQzGridOrderType { gotAscending, gotDescending };
QZ_ENUM_NAMES(TQzGridOrderType, gotAscending, gotDescending)

enum TQzGridFilterOperator {
    // First and therefore zero, which makes it the value of a zero-initialised operator.
    gfoNone,
    gfoEqual,
    gfoNotEqual,
    gfoLess,
    gfoLessEqual,
    gfoGreater,
    gfoGreaterEqual,
    gfoBlanks,
    gfoNonBlanks,
    gfoContains
};
QZ_ENUM_NAMES(TQzGridFilterOperator, gfoNone, gfoEqual, gfoNotEqual, gfoLess, gfoLessEqual, gfoGreater, gfoGreaterEqual,
              gfoBlanks, gfoNonBlanks, gfoContains)

enum TQzGridFilterOperatorEx { gfxAnd, gfxOr };
QZ_ENUM_NAMES(TQzGridFilterOperatorEx, gfxAnd, gfxOr)

enum TQzGridSummaryType { gstAvg, gstSum, gstMax, gstMin, gstCount, gstCheckCount };
QZ_ENUM_NAMES(TQzGridSummaryType, gstAvg, gstSum, gstMax, gstMin, gstCount, gstCheckCount)

enum TQzGridLinesStyle { glsNone, glsSingle, gls3DTop, gls3DBottom };
// The totals footer and the indicator both start with glsSingle.
QZ_ENUM_NAMES(TQzGridLinesStyle, glsNone, glsSingle, gls3DTop, gls3DBottom)

enum TQzGridIndicatorSelectStyle { gisNone, gisSwap };
QZ_ENUM_NAMES(TQzGridIndicatorSelectStyle, gisNone, gisSwap)

enum TQzGridOption {
    // Counting starts at 0, so gopAlwaysAppendEnd is 24 and fits the 32 of TQzGridOptions, with
    // seven values to spare.
    gopEditing,
    gopAlwaysShowSelection,
    gopCancelOnExit,
    gopMultiSelect,
    gopCanAppend,
    gopCanInsert,
    gopCanDelete,
    gopConfirmDelete,
    gopRowSelect,
    gopTracking,
    gopConfirmCancel,
    gopTrackHints,
    gopNullSelect,
    gopEditOnlyF2,
    gopArrowExpand,
    gopNoCalcSummaries,
    gopNoShowSelection,
    gopExpandedKeys,
    gopEscapeCancel,
    gopNoMultiSelectShift,
    gopNoDragCell,
    gopSROnlyRowMinHeight,
    gopExitNull,
    gopSelectRowSelected,
    gopAlwaysAppendEnd
};
QZ_ENUM_NAMES(TQzGridOption, gopEditing, gopAlwaysShowSelection, gopCancelOnExit, gopMultiSelect, gopCanAppend,
              gopCanInsert, gopCanDelete, gopConfirmDelete, gopRowSelect, gopTracking, gopConfirmCancel, gopTrackHints,
              gopNullSelect, gopEditOnlyF2, gopArrowExpand, gopNoCalcSummaries, gopNoShowSelection, gopExpandedKeys,
              gopEscapeCancel, gopNoMultiSelectShift, gopNoDragCell, gopSROnlyRowMinHeight, gopExitNull,
              gopSelectRowSelected, gopAlwaysAppendEnd)
using TQzGridOptions = TSet<TQzGridOption, 32>;

// A separate enumeration with its own set: the values run from 0 to 5, within the 8 of
// TQzGridOptionsEx.
enum TQzGridOptionEx {
    gopCancelNoModified,
    gopSyncScrollDataSet,
    gopSyncEditDataSet,
    gopSyncDeleteDataSet,
    gopSyncPostDataSet,
    gopSyncStateDataSet
};
QZ_ENUM_NAMES(TQzGridOptionEx, gopCancelNoModified, gopSyncScrollDataSet, gopSyncEditDataSet, gopSyncDeleteDataSet,
              gopSyncPostDataSet, gopSyncStateDataSet)
using TQzGridOptionsEx = TSet<TQzGridOptionEx, 8>;

// The state of a drawn cell.
enum TQzGridDrawStateItem { gdsSelected, gdsFocused };
QZ_ENUM_NAMES(TQzGridDrawStateItem, gdsSelected, gdsFocused)
using TQzGridDrawState = TSet<TQzGridDrawStateItem, 8>;

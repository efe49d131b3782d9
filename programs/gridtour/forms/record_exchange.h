#pragma once
// How stacked GridTour forms pass codes: the lower form offers the code it
// stands on (and which label names it), the form opened over it moves there,
// and a form closed with OK hands its choice back, which the lower form
// either moves to or stores in the field it opened the form for.
#include "platform/rtl/types.h"

class TDataSet;
class TField;
class TGtForm;
class TQzCForm;
class TTable;
class TWinControl;

// `field`'s integer (-1 when null) as the ReturnValue of `form`'s companion; with `labelId`
// >= 0 the array (code, labelId).
void OfferValue(TGtForm& form, TField* field, Integer labelId);
// Moves `table` to the nearest key of what `offering` offers, unless that is
// null or below 0.
void PositionOnValue(const TGtForm* offering, TTable* table);
// What the form of `closed` hands back when it ended with OK: with its list
// tag below 0 `dataSet` moves there, else the field with that index of
// `dataSet` takes it (the data set enters edit state).
void TakeReturnedValue(const TQzCForm* closed, TDataSet* dataSet);
// False, after "User" message 0 and `focus` focused, while `companion`
// reports changes that closing would lose.
bool CanCloseForm(TQzCForm* companion, TWinControl* focus);

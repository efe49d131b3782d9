#pragma once
// The four pictures a group can have, each named by a "User" label, as the
// items of a combo box whose value is the picture's number.
class TQzItems;

void FillGroupPictures(TQzItems& items);

#pragma once
// Pictures the programs' builders write into their sample tables.
class TBitmap;
class TBlobField;

// Stores the bitmap as the image controls store a picture, so that they read
// it back and write an edited one the same way.
void StorePictureInField(TBitmap& bitmap, TBlobField& field);

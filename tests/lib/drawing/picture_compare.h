#pragma once
// Pictures of the drawing primitives, kept as reviewed references under the
// test data folder and compared with a small tolerance per channel. A test
// always writes its picture into the test output folder; on a mismatch it
// writes NAME-actual.png and NAME-diff.png there too. References change only
// through `scripts/pictures --accept`, after a person has looked.
#include <gtest/gtest.h>

#include "platform/rtl/types.h"

class TBitmap;

// QZ_TEST_OUTPUT/name, else the temporary folder.
String PictureOutputFile(const String& name);

// Saves `picture` as NAME.png and compares it with the reference NAME.png;
// fails naming the differing pixels. Without QZ_TEST_DATA (a run outside
// ctest or scripts/pictures) only the picture is written.
::testing::AssertionResult MatchesReferencePicture(TBitmap& picture, const String& name, int tolerance = 6);

/*
 * Holds the out-of-line class definitions for the fixture header's two controls.
 */
#include "controls_fixture.h"

QZ_DEFINE_CLASS(TFocusBox)
QZ_DEFINE_CLASS(TSpot)

/*
 * Expands the class definition macro for the container declared in the header.
 */
#include "scroll_bars_fixture.h"

QZ_DEFINE_CLASS(TScrollHost)

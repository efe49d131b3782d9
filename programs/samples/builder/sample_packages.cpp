/*
 * Describes the contents of each sample's packages as a table that sample_builder turns into
 * streams. Each table is built on the first call and returned by reference afterwards. The values
 * are given by position, so they have to follow the field order of TSamplePackages, and an empty
 * list has to stay as a placeholder.
 */
#include "programs/samples/builder/sample_packages.h"

#include "programs/samples/stored_packages.h"

const TSamplePackages& ControlSheetPackages() {
    static const TSamplePackages packages = {
        "ControlSheet",
        {{"sb01", TColor(0xE8D8C0)},
         {"sb04", TColor(0xC0D8E8)},
         // Rises and falls along a bar: an indeterminate bar runs it as a wave.
         {"sb05", TColor(0xE8D8C0), 5, TColor(0x800000)},
         // The panel menu and its lists: the default black text reads on it.
         {"sb06", TColor(0xE8C8A0)},
         {"sb09", TColor(0x604020)},
         {"sb10", TColor(0x303850)}},
        {{"sc01", TColor(0xFFFFFF)},
         {"sc03", TColor(0x00C0FF)},
         {"sc10", TColor(0x000000)},
         {"sc14", TColor(0x40FF40)},
         {"sc18", TColor(0xFFC080)}},
        {{"sf04", TColor(0x000000)}},
        {{529, "Menu"}},
        {0, 1, 2, 3},
        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
        {},
        10,
        {},
        {},
    };
    return packages;
}

// MdiChildBackdrop appears twice on purpose: the background set refers to the picture, and the
// Backdrops list has it drawn, at 330 by 250. The -1 before that list means no frame skin.
const TSamplePackages& MdiSamplePackages() {
    static const TSamplePackages packages = {
        "MdiSample",
        {{"sb09", TColor(0xB0A090)},
         {"sb4", TColor(0xE0E0F0)},
         {"sb01", TColor(0xE8D8C0)},
         {MdiChildBackGround, TColor(0xD8D8D8), 0, TColor(0), MdiChildBackdrop}},
        {{"sc01", TColor(0x800000)}, {"sc23", TColor(0x000080)}},
        {{"sf04", TColor(0x000000)}},
        {},
        {0, 1, 2, 3, 9, 14, 29},
        {0, 1, 2, 3},
        {5, 8},
        -1,
        {MdiChildBackdrop},
        {330, 250},
    };
    return packages;
}

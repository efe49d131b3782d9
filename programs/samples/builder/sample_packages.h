#pragma once
// What one sample program keeps in its form: the set names of its display
// package with their colours, its "User" labels and images, the numbers of
// its "Images" package, its privilege Ids and its frame skin.
#include <vector>

#include "platform/graphics/graphics_objects.h"
#include "platform/rtl/geometry.h"
#include "platform/rtl/types.h"

// A plain set of one colour, or with a style a gradient from it to Color2;
// a set with an "Images" picture stretches it over what it fills.
struct TSampleSet {
    const char* Name;
    TColor Color;
    Byte Style = 0;
    TColor Color2 = TColor(0);
    Integer Image = -1;
};

struct TSampleLabel {
    Integer Id;
    const char* Caption;
};

struct TSamplePackages {
    const char* Program;
    std::vector<TSampleSet> BackGrounds;
    std::vector<TSampleSet> Colors;
    std::vector<TSampleSet> Fonts;
    std::vector<TSampleLabel> UserLabels;
    std::vector<Integer> UserImages;
    std::vector<Integer> Images;
    std::vector<Integer> Privileges;
    // The "User" image of the form's frame skin; -1 for none.
    Integer FrameSkin = -1;
    // "Images" pictures that lie behind a form's controls, and their size.
    std::vector<Integer> Backdrops;
    TSize BackdropSize;
};

const TSamplePackages& ControlSheetPackages();
const TSamplePackages& MdiSamplePackages();

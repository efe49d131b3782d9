#pragma once
// The picture GridTour's splash wears while the program loads: its name over
// a small invoice table, the size of the splash itself.
class TQzPkgImages;

void AddSplashPicture(TQzPkgImages& fixImages);

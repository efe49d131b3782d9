#pragma once
// Fills the slots the rest of the library keeps for the scrolling
// containers: the scrolled extent of a scroll box for children placed by
// AlignHor/AlignVer, and the scroll box a wheel turn goes to.
void InstallScrollboxPartners();

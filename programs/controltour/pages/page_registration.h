#pragma once
// The example pages register their form classes, so that the main form
// finds each page by its class name and makes a new one at every visit.

// Control components, packages, privileges, and the combined examples.
void RegisterComponentPages();
// Scroll boxes, menus, containers, buttons, images and graphics.
void RegisterContainerPages();
// Edits, lists, multi-line edits, package editors, bars, timers and data controls.
void RegisterEditPages();

// Every page of the three groups above; safe to call more than once.
void RegisterExamplePages();

#pragma once
// The pictures of the language picker's entries: each language's flag,
// drawn by the builder, where the icon theme has one picture for them all.
class TQzPkgImages;

void AddLanguageFlags(TQzPkgImages& fixImages);

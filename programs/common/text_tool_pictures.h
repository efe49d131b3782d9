#pragma once
// The "System" pictures of the rich-text editor's tools (new, open, save,
// print, search, clipboard, undo, picture, character and paragraph
// formats), of the font lists' kinds of font and of the text controls'
// popup entries, drawn pixel by pixel at 16 x 16.
class TQzPkgImages;

void AddTextToolPictures(TQzPkgImages& package);

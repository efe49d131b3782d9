#pragma once
// Where a window of SDL's X11 video driver stands, asked of the X server.
struct SDL_Window;

// The screen position of the window's top left corner as the X server has
// it now; false on another driver or when the server cannot say.
bool X11WindowOrigin(SDL_Window* window, int& left, int& top);

// Where the pointer is on the screen as the X server has it now; false on
// another driver or when the server cannot say.
bool X11PointerPosition(SDL_Window* window, int& x, int& y);

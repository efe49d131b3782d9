// What the leak checker of sanitizer builds is not to report: blocks that
// libraries below us lose or keep to the end by their own design, which no
// call of ours can free. Kept here, where every program that draws links, so
// that a program started by hand is as quiet as one started by the tests.
#if defined(__SANITIZE_ADDRESS__)
#define QZ_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QZ_LEAK_CHECKED 1
#endif
#endif
#ifdef QZ_LEAK_CHECKED
// Pango loads the system's fontconfig configuration on a thread of its own,
// whatever configuration its font maps use, and fontconfig loses a block
// while parsing it. SDL opens the desktop bus when its video starts (trying
// to launch one when the session has none) and, by design, never shuts the
// bus library down: the library's own blocks are left at exit, whether SDL
// quit or not.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libdbus-1.so\n"; }
#endif

#pragma once

#include <string>
#include <vector>

// Qt ends the process with an abort when it cannot open the window system
// it is to start on, so the program looks for a display before it builds
// its application object, and explains what is missing.

// The platforms Qt will try: those of a -platform argument, else of
// QT_QPA_PLATFORM, else Wayland and xcb.
std::vector<std::string> RequestedPlatforms(int argc, char** argv);

// Whether an X server accepts a connection on `display` (DISPLAY's form);
// null or empty has none.
bool XDisplayAnswers(const char* display);

// Whether a Wayland compositor accepts a connection on the socket `name`
// (WAYLAND_DISPLAY's form, "wayland-0" when null), relative names lying in
// `runtimeDir`.
bool WaylandDisplayAnswers(const char* name, const char* runtimeDir);

// Whether one of `platforms` can be opened: xcb and wayland when their
// display answers, any other platform (offscreen, eglfs, vnc...) always, as
// it needs no desktop session or says for itself what it lacks.
bool SomePlatformOpens(const std::vector<std::string>& platforms);

// What the program says when it finds no display: a line in Japanese and
// one in English.
const char* NoDisplayMessage();

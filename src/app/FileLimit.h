#pragma once

// Raises the process's soft limit of open files to its hard limit, as
// servers and desktops commonly do: Qt, GLib and the printing libraries
// open descriptors as they go, and GLib ends the program when it cannot
// make one. A hard limit that is itself low stays; a print then says that
// it cannot open the files it needs.
void RaiseOpenFileLimit();

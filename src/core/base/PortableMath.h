#pragma once

// The sines, cosines, arc tangents and hypotenuses the figure is placed and
// painted with, the same to the last bit on every machine with IEEE doubles:
// the C libraries of the desktop and of the WebAssembly build round some
// results differently by a unit in the last place, enough to move a point or
// a pixel of the one build against the other. Each is evaluated in
// double-double arithmetic, with nothing but additions, multiplications,
// divisions and square roots (which IEEE rounds alike everywhere), and then
// rounded once: so it is the correctly rounded value but for inputs within
// about 2^-100 of a rounding boundary, and always the same value. Special
// values (infinities, NaN, signed zeros) follow the C library's rules.

double PortableSin(double radians);
double PortableCos(double radians);
double PortableAtan(double x);
double PortableAtan2(double y, double x);
double PortableHypot(double x, double y);

#pragma once

class PrintService;

// What the windows of tests, tools and benchmarks print with unless they
// say otherwise: a PDF file in a temporary folder of its own, never a
// printer queue. Defined in TestPrint.cpp, which needs Qt's printing
// support; a test of what the program loads does not link it.
PrintService& TestPrint();

#pragma once

#include <string>

// Every character the page draws in the layout's own faces: the captions of
// the layout, the labels inside gamen after start-up and as the tools set
// them, the readouts' numbers and the name line's prefix; sorted, each once
// (UTF-8). The page's fonts are cut down to these glyphs.
std::string PageCharacters();

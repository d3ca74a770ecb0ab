// Prints every character the page draws in the layout's faces, the list its
// fonts are cut down to (web/fonts/characters.txt holds what this prints).
#include <cstdio>

#include "PageTexts.h"

int main() {
    const std::string characters = PageCharacters();
    std::fwrite(characters.data(), 1, characters.size(), stdout);
    std::fputc('\n', stdout);
    return 0;
}

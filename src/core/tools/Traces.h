#pragma once

#include <cstdint>

struct Form;

// Index 0 "跡を残す" leaves a trace of P, any other "跡を消す" erases the newest.
void Command7_Click(Form& f, std::int16_t index);

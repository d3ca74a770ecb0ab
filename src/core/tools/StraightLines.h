#pragma once

#include <cstdint>

struct Form;

void Command5_Click(Form& f);                     // "直線"
void Option2_Click(Form& f, std::int16_t index);  // line colour
void Check1_Click(Form& f, std::int16_t index);   // line slot boxes

// Straight-line branches of gamen's pointer handlers.
void LineDown(Form& f, float x, float y);
void LineMove(Form& f, float x, float y);
void LineUp(Form& f, float x, float y);

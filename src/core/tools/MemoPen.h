#pragma once

#include <cstdint>

struct Form;

void Command3_Click(Form& f);                     // "メモ"
void Option1_Click(Form& f, std::int16_t index);  // pen choice

// Memo branches of gamen's pointer handlers.
void MemoDown(Form& f);
void MemoMove(Form& f, float x, float y);
void MemoUp(Form& f);

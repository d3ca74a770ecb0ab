/*
 * Handlers with empty bodies: calling them leaves the form as it is.
 */
#include "MemoPen.h"

#include "Form.h"

void Command3_Click(Form&) {}
void Option1_Click(Form&, std::int16_t) {}
void MemoDown(Form&) {}
void MemoMove(Form&, float, float) {}
void MemoUp(Form&) {}

/*
 * Declares the click handler that ends the program's event loop.
 */
#pragma once

struct Form;

void Command2_Click(Form& f);  // "終了"

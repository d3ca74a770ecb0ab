#pragma once

struct Form;

void Command6_Click(Form& f);  // "印刷"

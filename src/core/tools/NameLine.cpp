/*
 * Sets and shows the name line; an empty name leaves just the prefix.
 */
#include "NameLine.h"

#include "Form.h"

void WriteName(Form& f, const std::string& name) {
    f.Label7.Caption = "名前：" + name;
    f.Label7.Visible = true;
}

#pragma once

#include <iosfwd>

// Writes the manual page orviascape(1) in roff, made from the program's own help texts: the
// program's --help and every command's --help. So the page and the help never disagree.
void WriteManPage(std::ostream& out);

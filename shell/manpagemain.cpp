// Writes the manual page to the file named by its argument; run by the build.
#include "manpage.h"

#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: orviascape-manpage OUTPUT\n";
        return 2;
    }
    std::ofstream out(argv[1]);
    WriteManPage(out);
    return out ? 0 : 1;
}

// Writes the desktop entry's template with the ready-made shortcuts as its
// actions, from the shortcuts' one table, at build time:
//   tickora_desktop_entry <template in> <template out>
// The program's path stays the install's placeholder, filled in at install.
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/shell/SystemIntents.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: tickora_desktop_entry <template in> <template out>\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << tickora::TickoraShortcuts::desktopEntryWithShortcuts(text.str(), "@TICKORA_EXEC@");
    return out.good() ? 0 : 1;
}

// Writes the language file from its translation source at build time:
//   lcf-build [--old-header] [--shift-text-slots] <source.lang> <output.lcf>
// --old-header writes the "LCHEADER" header without code pages; --shift-text-slots sets the
// header flag that leaves text slot 0 empty. Both exist to make files of every kind the
// program reads.

#include "lang_source.h"
#include "lcf_writer.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string_view>
#include <vector>

int main(int argc, char** argv)
{
    kolvar::lcfbuild::LcfOptions options;
    std::vector<std::string_view> files;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--old-header")
            options.oldHeader = true;
        else if (arg == "--shift-text-slots")
            options.shiftTextSlots = true;
        else
            files.push_back(arg);
    }
    if (files.size() != 2) {
        std::cerr << "usage: lcf-build [--old-header] [--shift-text-slots] <source.lang> <output.lcf>\n";
        return 2;
    }
    try {
        const std::string module = kolvar::lcfbuild::WriteLcf(kolvar::lcfbuild::ReadLangSource(files[0]), options);
        std::ofstream out(std::string(files[1]), std::ios::binary | std::ios::trunc);
        if (!out.write(module.data(), static_cast<std::streamsize>(module.size())) || !out.flush())
            throw std::runtime_error(std::string(files[1]) + ": cannot be written");
    } catch (const std::exception& e) {
        std::cerr << "lcf-build: " << e.what() << '\n';
        std::remove(std::string(files[1]).c_str());
        return 1;
    }
    return 0;
}

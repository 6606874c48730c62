// Builds the shipped tips file from its readable source at build time:
//   hnt-build <kolvar_tips.txt> <help html folder> <kolvar.hnt>
// The source is UTF-8: blank lines and lines starting with "#" are notes; every other line is
// "NAME=value" with NUMBER_TIPS, then TCRU_i, TCEN_i and HR_i for i = 0 … NUMBER_TIPS − 1.
// Each tip needs both texts and a help page that exists. The output is code page 1251 with
// CR LF line ends, the notes left out.

#include "model/codepage.h"
#include "model/file_io.h"

#include <charconv>
#include <filesystem>
#include <iostream>
#include <map>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

[[noreturn]] void Fail(const std::filesystem::path& file, int line, const std::string& why)
{
    throw std::runtime_error(file.string() + ":" + std::to_string(line) + ": " + why);
}

std::string Build(const std::filesystem::path& source, const std::filesystem::path& helpPages)
{
    const std::optional<std::string> bytes = kolvar::model::ReadFileBytes(source);
    if (!bytes)
        throw std::runtime_error(source.string() + ": cannot be read");

    static const std::regex kName(R"(NUMBER_TIPS|(TCRU|TCEN|HR)_(0|[1-9][0-9]*))");
    std::map<std::string, std::string> values;
    std::map<std::string, int> lineOf;
    std::string output;
    std::istringstream lines(*bytes);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos || line.front() == '#')
            continue;
        const auto eq = line.find('=');
        const std::string name = line.substr(0, eq);
        if (eq == std::string::npos || !std::regex_match(name, kName))
            Fail(source, number, "expected NUMBER_TIPS=, TCRU_i=, TCEN_i= or HR_i=");
        if (!values.emplace(name, line.substr(eq + 1)).second)
            Fail(source, number, name + " is given twice");
        lineOf[name] = number;
        try {
            output += kolvar::model::Utf8ToCp1251(line) + "\r\n";
        } catch (const std::exception& error) {
            Fail(source, number, error.what());
        }
    }

    const auto count = values.find("NUMBER_TIPS");
    int n = 0;
    if (count == values.end())
        throw std::runtime_error(source.string() + ": NUMBER_TIPS is missing");
    const std::string& text = count->second;
    if (std::from_chars(text.data(), text.data() + text.size(), n).ptr != text.data() + text.size() || n <= 0)
        Fail(source, lineOf["NUMBER_TIPS"], "NUMBER_TIPS must be a whole number above 0");
    for (const auto& [name, value] : values) {
        if (name == "NUMBER_TIPS")
            continue;
        const int index = std::stoi(name.substr(name.find('_') + 1));
        if (index >= n)
            Fail(source, lineOf[name], name + " is beyond NUMBER_TIPS");
        if (value.empty())
            Fail(source, lineOf[name], name + " is empty");
        if (name.starts_with("HR_") && !std::filesystem::is_regular_file(helpPages / (value + ".html")))
            Fail(source, lineOf[name], "no help page " + (helpPages / (value + ".html")).string());
    }
    for (int i = 0; i < n; ++i)
        for (const char* part : {"TCRU_", "TCEN_", "HR_"})
            if (!values.contains(part + std::to_string(i)))
                throw std::runtime_error(source.string() + ": " + part + std::to_string(i) + " is missing");
    return output;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "Usage: hnt-build <kolvar_tips.txt> <help html folder> <kolvar.hnt>\n";
        return 2;
    }
    try {
        const std::string tips = Build(argv[1], argv[2]);
        kolvar::model::WriteFileReplacing(argv[3], tips, std::string("Cannot write ") + argv[3]);
    } catch (const std::exception& error) {
        std::cerr << "hnt-build: " << error.what() << "\n";
        return 1;
    }
    return 0;
}

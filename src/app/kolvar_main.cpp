#include "app/usage.h"
#include "model/version.h"

#include <iostream>
#include <string_view>

int main(int argc, char* argv[])
{
    const std::string program = "kolvar";
    const std::string_view option = argc >= 2 ? std::string_view(argv[1]) : std::string_view();
    if (argc == 2 && option == "--version") {
        std::cout << kolvar::model::GetVersionString("ProductName", program) << ' '
                  << kolvar::model::GetVersionString("FileVersion", program) << '\n';
        return 0;
    }
    std::cout << kolvar::app::UsageText(program);
    return argc == 1 || (argc == 2 && option == "--help") ? 0 : 2;
}

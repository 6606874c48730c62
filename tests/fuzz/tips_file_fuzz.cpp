// The tips file reader: an opening, every tip in both languages and a round of "next".
#include "fuzz_file.h"
#include "localisation/tips.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path file = kolvar::fuzz::WriteInput("kolvar.hnt", data, size);
    for (const int language : {1049, 1033}) {
        kolvar::localisation::TipsOfTheDay tips(file, language, [](int count) { return count / 2; });
        tips.Open();
        for (int k = 0; k < tips.Count() && k < 64; ++k)
            tips.Next();
        tips.Close();
    }
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    return 0;
}

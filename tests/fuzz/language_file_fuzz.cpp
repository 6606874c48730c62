// The language file reader: the module, its header, the texts and the property tables.
#include "localisation/lcf.h"
#include "model/texts.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string image(reinterpret_cast<const char*>(data), size);
    for (const int language : {1049, 1033}) {
        kolvar::localisation::TLcf lcf;
        if (lcf.OpenImage(image, language) != 1)
            continue;
        for (const auto& text : kolvar::model::BuiltinTexts())
            (void)lcf.GetResString(text.number);
        for (const char* window : {"TMAINFORM", "TEDITFMQFORM", "TPROGIBFORM"})
            (void)lcf.ReadProps(window);
    }
    return 0;
}

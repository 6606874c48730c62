#include "localisation/file_fault_text.h"

#include "model/texts.h"
#include "model/format.h"

namespace kolvar::localisation {

std::string ReadFaultText(const model::FileRead& read, std::uintmax_t maxBytes)
{
    switch (read.Fault) {
    case model::ReadFault::None:
        return {};
    case model::ReadFault::System:
        return model::SystemErrorText(read.SystemError);
    case model::ReadFault::NotRegularFile:
        return model::Txt(65403);
    case model::ReadFault::TooLarge:
        return model::Format(model::Txt(65404), {static_cast<std::int64_t>(maxBytes >> 20)});
    }
    return {};
}

} // namespace kolvar::localisation

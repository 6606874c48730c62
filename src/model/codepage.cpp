#include "model/codepage.h"

#include "model/error.h"

#include <cerrno>
#include <iconv.h>
#include <memory>

namespace kolvar::model {

namespace {

struct IconvCloser {
    void operator()(iconv_t cd) const { iconv_close(cd); }
};
using IconvHandle = std::unique_ptr<std::remove_pointer_t<iconv_t>, IconvCloser>;

std::string CodePageName(int codePage)
{
    return "CP" + std::to_string(codePage);
}

std::string Convert(std::string_view input, const std::string& from, const std::string& to,
                    const std::string& what)
{
    iconv_t raw = iconv_open(to.c_str(), from.c_str());
    if (raw == reinterpret_cast<iconv_t>(-1))
        throw Error("Кодовая страница не поддерживается: " + (from == "UTF-8" ? to : from));
    const IconvHandle cd(raw);

    std::string out(input.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(input.data()); // iconv's interface is not const-correct
    std::size_t inLeft = input.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    while (inLeft > 0) {
        if (iconv(cd.get(), &in, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
            const std::size_t offset = input.size() - inLeft;
            throw Error(what + " (позиция " + std::to_string(offset + 1) + ")");
        }
    }
    out.resize(out.size() - outLeft);
    return out;
}

} // namespace

std::string ToCodePage(std::string_view utf8, int codePage)
{
    return Convert(utf8, "UTF-8", CodePageName(codePage),
                   "Текст содержит символ, которого нет в кодовой странице " +
                       std::to_string(codePage));
}

std::string FromCodePage(std::string_view bytes, int codePage)
{
    return Convert(bytes, CodePageName(codePage), "UTF-8",
                   "Текст содержит байт, не определённый в кодовой странице " +
                       std::to_string(codePage));
}

std::string Utf8ToCp1251(std::string_view utf8)
{
    return ToCodePage(utf8, 1251);
}

std::string Cp1251ToUtf8(std::string_view cp1251)
{
    return FromCodePage(cp1251, 1251);
}

} // namespace kolvar::model

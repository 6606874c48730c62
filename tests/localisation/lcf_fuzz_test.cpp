#include "localisation/lcf.h"

#include "model/texts.h"
#include "pe_fixture.h"

#include <gtest/gtest.h>

#include <random>

namespace kolvar::localisation {
namespace {

// Values that break offset and size arithmetic more often than random bytes do.
constexpr std::uint32_t kInteresting[] = {0,          1,          0x7FFF,     0x8000,     0xFFFF,
                                          0x7FFFFFFF, 0x80000000, 0x80000018, 0xFFFFFFFF, 0xFFFFFFF8};

std::string Mutate(std::string image, std::mt19937& random)
{
    const auto pick = [&](std::size_t below) {
        return std::uniform_int_distribution<std::size_t>(0, below - 1)(random);
    };
    const std::size_t changes = 1 + pick(4);
    for (std::size_t i = 0; i < changes && image.size() > 4; ++i) {
        switch (pick(4)) {
        case 0:
            image[pick(image.size())] = static_cast<char>(pick(256));
            break;
        case 1:
            image[pick(image.size())] ^= static_cast<char>(1u << pick(8));
            break;
        case 2:
            PutLe32(image, pick(image.size() / 4) * 4, kInteresting[pick(std::size(kInteresting))]);
            break;
        default:
            image.resize(pick(image.size()));
            break;
        }
    }
    return image;
}

// Random damage to a language file may cost translations but never memory safety: run under
// the sanitizer build, any out-of-bounds read or overflow fails here.
TEST(LcfFuzzTest, MutatedFilesNeverMisbehave)
{
    const std::string seeds[] = {
        testing::SampleLcf("LCHEADE2", testing::Header(1, {1049, 1033, 1031}, {1251, 1252, 1250})),
        testing::SampleLcf("LCHEADER", testing::Header(0, {1049, 1033})),
    };
    std::mt19937 random(20240611);
    int opened = 0;
    for (int i = 0; i < 20000; ++i) {
        const std::string image = Mutate(seeds[i % 2], random);
        TLcf lcf;
        const int result = lcf.OpenImage(image, 1033);
        ASSERT_TRUE(result >= -1 && result <= 1) << i;
        if (result != 1)
            continue;
        ++opened;
        for (const int number : {65147, 65082, 65083, 65084, 65085, 64944})
            lcf.GetResString(number);
        if (const auto props = lcf.ReadProps("TMAINFORM")) {
            ASSERT_LE(props->size(), 2049u) << i;
        }
    }
    // Mutations that always broke the header would test nothing beyond it.
    EXPECT_GT(opened, 5000);
}

} // namespace
} // namespace kolvar::localisation

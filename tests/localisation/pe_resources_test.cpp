/*
 * Builds small PE images in memory through the fixture and checks that PeResources::Read followed
 * by FindRcData returns the bytes of named RCDATA entries and nothing else. The Find helper chains
 * the two calls and turns both a failed read and a missing name into nullopt, so most checks
 * compare one optional string. The tests cover PE32 and PE32+ images with one or two sections,
 * ASCII-only case folding, numbered versus named entries, the language level and nesting depth, an
 * image whose directory count leaves out resources, single corrupted fields, and every truncated
 * prefix of an image.
 */
#include "localisation/pe_resources.h"

#include "pe_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace kolvar::localisation {
namespace {

using testing::Dir;
using testing::Leaf;
using testing::PeFixture;
using testing::PeImage;
using testing::PeLayout;
using testing::RcDataType;

// Returns nullopt both when the image is not read as a module and when the name is absent, so
// callers cannot tell the two apart; tests that care call Read themselves.
std::optional<std::string> Find(const std::string& image, std::string_view name)
{
    const auto module = PeResources::Read(image);
    if (!module)
        return std::nullopt;
    const auto data = module->FindRcData(name);
    return data ? std::optional<std::string>(*data) : std::nullopt;
}

TEST(PeResourcesTest, FindsRcDataWhateverTheImageLayout)
{
    // The type-6 directory also holds an entry named LCHEADER and comes first, so a lookup that
    // ignored the resource type would return "a string table".
    const std::vector<testing::ResNode> tree{
        Dir(std::uint16_t{6}, {Dir("LCHEADER", {Leaf(std::uint16_t{0}, "a string table")})}),
        RcDataType({{"LCHEADER", "header"}, {"65147", "text table"}, {"TMAINFORM", "window"}}),
    };
    // All four combinations of PE32/PE32+ and one or two sections, so the address-to-file-offset
    // mapping is exercised in each layout.
    for (const PeLayout layout : {PeLayout{false, false}, PeLayout{true, false}, PeLayout{false, true},
                                  PeLayout{true, true}}) {
        SCOPED_TRACE(::testing::Message() << "PE32+ " << layout.pe32Plus << ", second section " << layout.secondSection);
        const std::string image = PeImage(tree, layout).image;
        EXPECT_EQ(Find(image, "LCHEADER"), "header") << "RCDATA, not the string table before it";
        EXPECT_EQ(Find(image, "65147"), "text table");
        EXPECT_EQ(Find(image, "TMAINFORM"), "window");
        // A longer and a shorter name both miss, so matching is on the whole name and not on a
        // prefix.
        EXPECT_EQ(Find(image, "TMAINFORM2"), std::nullopt);
        EXPECT_EQ(Find(image, "TMAINFOR"), std::nullopt);
    }
}

TEST(PeResourcesTest, NamesCompareWithoutCaseOfAsciiLettersOnly)
{
    const std::string image =
        PeImage({RcDataType({{"TMainForm", "window"}, {"ДАННЫЕ", "cyrillic"}, {"A~", "tilde"}})}).image;
    EXPECT_EQ(Find(image, "TMAINFORM"), "window");
    EXPECT_EQ(Find(image, "tmainform"), "window");
    EXPECT_EQ(Find(image, "ДАННЫЕ"), "cyrillic");
    EXPECT_EQ(Find(image, "данные"), std::nullopt);
    EXPECT_EQ(Find(image, "a~"), "tilde");
    EXPECT_EQ(Find(image, "A^"), std::nullopt) << "'~' and '^' differ by the case bit, but are no letters";
}

TEST(PeResourcesTest, NumberedEntriesNeverAnswerForNames)
{
    // Type 10 holds a numeric id 65147, a numbered-only id 200 and a named entry "65147"; only the
    // named entry may answer a name lookup.
    const std::string image = PeImage({Dir(std::uint16_t{10}, {
                                           Dir(std::uint16_t{65147}, {Leaf(std::uint16_t{0}, "by number")}),
                                           Dir(std::uint16_t{200}, {Leaf(std::uint16_t{0}, "only numbered")}),
                                           Dir("65147", {Leaf(std::uint16_t{0}, "by name")}),
                                       })})
                                  .image;
    EXPECT_EQ(Find(image, "65147"), "by name");
    // No named entry "200" exists, so the numeric id 200 alone gives nothing.
    EXPECT_EQ(Find(image, "200"), std::nullopt);
}

TEST(PeResourcesTest, TakesTheFirstLanguageAndFollowsNestedDirectories)
{
    const std::string image = PeImage({Dir(std::uint16_t{10}, {
                                           Dir("TWO", {Leaf(std::uint16_t{1049}, "ru"), Leaf(std::uint16_t{1033}, "en")}),
                                           Dir("DEEP", {Dir(std::uint16_t{1033}, {Dir(std::uint16_t{1}, {Leaf(std::uint16_t{2}, "deep")})})}),
                                           Leaf("FLAT", "no language level"),
                                       })})
                                  .image;
    // Both languages are present; the first leaf in the language directory wins, here 1049 before
    // 1033.
    EXPECT_EQ(Find(image, "TWO"), "ru");
    // Directories below the language level are followed down to the one leaf at the bottom.
    EXPECT_EQ(Find(image, "DEEP"), "deep");
    // A leaf where the language directory should be yields nothing rather than its data.
    EXPECT_EQ(Find(image, "FLAT"), std::nullopt);

    testing::ResNode tooDeep = Leaf(std::uint16_t{0}, "too deep");
    // Wraps the leaf in ten more directory levels, so the lookup must give up at some depth
    // instead of following them all.
    for (int i = 0; i < 10; ++i)
        tooDeep = Dir(std::uint16_t{0}, {tooDeep});
    EXPECT_EQ(Find(PeImage({Dir(std::uint16_t{10}, {Dir("X", {tooDeep})})}).image, "X"), std::nullopt);
}

TEST(PeResourcesTest, ImagesWithoutResourcesReadButFindNothing)
{
    PeFixture fixture = PeImage({RcDataType({{"A", "a"}})});
    // Writing 2 as the number of data directories leaves the resource entry, index 2, outside the
    // declared ones.
    const std::uint32_t directoryCount = PeFixture::kOptional + 92;
    PutLe32(fixture.image, directoryCount, 2); // the resource entry is the third
    // The header itself stays valid, so Read still returns a module, just one without resources.
    EXPECT_TRUE(PeResources::Read(fixture.image));
    EXPECT_EQ(Find(fixture.image, "A"), std::nullopt);
}

// Each case spoils one field of a good image; none may crash, hang or find garbage.
TEST(PeResourcesTest, CorruptFieldsReadAsNoModuleOrNotFound)
{
    using testing::PutLe32;
    // stillModule is whether Read must still return a module after the spoiling; in every case the
    // lookup must miss.
    struct Case {
        const char* what;
        std::function<void(PeFixture&)> spoil;
        bool stillModule;
    };
    // Builds a spoiler that overwrites one 32-bit field at an offset measured from the resource
    // section's start in the file.
    const auto atResource = [](std::uint32_t offset, std::uint32_t value) {
        return [=](PeFixture& f) { PutLe32(f.image, f.resourceOffset + offset, value); };
    };
    // The tree of the cases: root directory 0x00 (its entry at 0x10), type directory 0x18 (the
    // entry of "A" at 0x28), language directory of "A" 0x30 (its entry at 0x40), data entry 0x48.
    const Case cases[] = {
        {"no MZ", [](PeFixture& f) { f.image[0] = 'Z'; }, false},
        {"new header past the end", [](PeFixture& f) { PutLe32(f.image, 0x3C, 0xFFFFFFF0u); }, false},
        {"no PE signature", [](PeFixture& f) { f.image[PeFixture::kPeOffset + 1] = 'X'; }, false},
        {"unknown optional header magic", [](PeFixture& f) { f.image[PeFixture::kOptional + 1] = 0x03; }, false},
        {"optional header larger than the file",
         [](PeFixture& f) { f.image[PeFixture::kCoff + 16] = '\xFF', f.image[PeFixture::kCoff + 17] = '\xFF'; }, false},
        {"optional header too small for its directories",
         [](PeFixture& f) { f.image[PeFixture::kCoff + 16] = 90, f.image[PeFixture::kCoff + 17] = 0; }, false},
        {"65535 sections", [](PeFixture& f) { f.image[PeFixture::kCoff + 2] = '\xFF', f.image[PeFixture::kCoff + 3] = '\xFF'; }, false},
        {"section data past the end", [](PeFixture& f) { PutLe32(f.image, f.sectionTable + 20, 0x7FFFFFF0u); }, true},
        {"resource address in no section",
         [](PeFixture& f) { PutLe32(f.image, PeFixture::kOptional + 96 + 16, 0x90000000u); }, true},
        {"root entry count huge", atResource(12, 0xFFFFFFFFu), true},
        {"type entry count huge", atResource(0x18 + 12, 0xFFFFFFFFu), true},
        {"name offset past the end", atResource(0x18 + 16, 0xFFFFFFF0u), true},
        {"name length huge", [](PeFixture& f) {
             // Clears the top bit, which marks the entry as named, to get the name string's
             // offset; the 16-bit length at its start is then set to 0xFFFF.
             const std::uint32_t name = *localisation::ReadLe32(f.image, f.resourceOffset + 0x18 + 16) & 0x7FFFFFFF;
             PutLe32(f.image, f.resourceOffset + name, 0xFFFF);
         }, true},
        {"subdirectory past the end", atResource(0x18 + 20, 0xFFFFFFF0u), true},
        {"data entry past the end", atResource(0x44, 0x7FFFFFF0u), true},
        {"data address past the end", atResource(0x48, 0xFFFFFFF0u), true},
        {"data size past the end", atResource(0x4C, 0x7FFFFFFFu), true},
        {"data size 4 GiB", atResource(0x4C, 0xFFFFFFFFu), true},
        {"root points to itself", atResource(20, 0x80000000u), true},
        {"type points back to the root", atResource(0x18 + 20, 0x80000000u), true},
        {"language points back to the type level", atResource(0x44, 0x80000018u), true},
        {"language points to itself", atResource(0x44, 0x80000030u), true},
    };
    // Each case starts from a fresh image, and the assert confirms the lookup works before
    // spoiling, so any miss is caused by the one changed field.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PeFixture fixture = PeImage({RcDataType({{"A", "payload"}})});
        ASSERT_EQ(Find(fixture.image, "A"), "payload");
        c.spoil(fixture);
        const auto module = PeResources::Read(fixture.image);
        EXPECT_EQ(module.has_value(), c.stillModule);
        EXPECT_EQ(Find(fixture.image, "A"), std::nullopt);
    }
}

TEST(PeResourcesTest, EveryTruncationReadsSafely)
{
    // A PE32 image with a second section, so some prefixes cut off the resource section while the
    // headers are still whole.
    const std::string image = PeImage({RcDataType({{"A", "payload"}, {"B", "other"}})}, {false, true}).image;
    // Every prefix length from 0 to the full size, so each header and tree field is cut at each
    // byte.
    for (std::size_t length = 0; length <= image.size(); ++length) {
        const auto found = Find(image.substr(0, length), "B");
        // A prefix may find nothing, but it must never return anything other than the real bytes.
        EXPECT_TRUE(!found || *found == "other") << length;
    }
    // The full image must still find the entry, so the loop cannot pass only because every lookup
    // misses.
    EXPECT_EQ(Find(image, "B"), "other");
}

} // namespace
} // namespace kolvar::localisation

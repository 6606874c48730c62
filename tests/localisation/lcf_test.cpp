/*
 * Exercises TLcf, the reader of language files stored as RCDATA resources in PE images, through
 * whole images built by pe_fixture.h. The tests cover opening and header validation, picking the
 * text slot, code page and language slot for a language, and numbered texts that fall back to
 * built-in wording. They also cover property tables split into component, path and value, the
 * language-offer callback, the process-wide active language read by model::Txt, and parsing of
 * property paths. Most cases open SampleLcf, whose texts each probe one rule of a text table.
 */
#include "localisation/lcf.h"

#include "model/texts.h"
#include "pe_fixture.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kolvar::localisation {
namespace {

using testing::Header;
using testing::Int32s;
using testing::PeImage;
using testing::RcDataType;
using testing::SampleLcf;

const std::vector<std::int32_t> kThreeLanguages{1049, 1033, 1031};

// The flags argument reaches the header unchanged, so flags 1 builds an image whose texts are read
// one slot further on.
std::string SecondVariant(std::int32_t flags = 0)
{
    return SampleLcf("LCHEADE2", Header(flags, kThreeLanguages, {1251, 1252, 1250}));
}

// Text slot = language slot + (flags & 1). For example, LCHEADE2, flags 1, language 1033: language
// slot 1 plus 1 gives text slot 2, so "Slot 2" is read. The code page is taken at language slot 1,
// which is 1252.
TEST(LcfTest, HeaderVariantsAndShiftSelectSlotsAndCodePages)
{
    struct Case {
        const char* resource;
        std::int32_t flags;
        int language;
        LanguageSlots slots;
        const char* text65147;
    };
    const Case cases[] = {
        {"LCHEADE2", 0, 1049, {0, 1251, 0}, "Slot 0 ≤"},
        {"LCHEADE2", 0, 1033, {1, 1252, 1}, "Slot 1"},
        {"LCHEADE2", 1, 1049, {1, 1251, 0}, "Slot 1"},
        {"LCHEADE2", 1, 1033, {2, 1252, 1}, "Slot 2"},
        {"LCHEADER", 0, 1049, {0, 1251, 0}, "Slot 0 ≤"},
        {"LCHEADER", 1, 1049, {1, 1251, 0}, "Slot 1"},
        {"LCHEADER", 1, 1033, {2, 1252, 1}, "Slot 2"},
        {"LCHEADE2", 0xFE, 1033, {1, 1252, 1}, "Slot 1"}, // only bit 0 counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.resource << " flags " << c.flags << " language " << c.language);
        // Header() always writes the magic "LCHEADER", so only the resource name separates the two
        // variants, and only the second variant is given code pages.
        const bool second = std::string_view(c.resource) == "LCHEADE2";
        const std::string header =
            second ? Header(c.flags, kThreeLanguages, {1251, 1252, 1250}) : Header(c.flags, kThreeLanguages);
        TLcf lcf;
        ASSERT_EQ(lcf.OpenImage(SampleLcf(c.resource, header), c.language), 1);
        EXPECT_EQ(lcf.HeaderVariant(), second ? LcfHeaderVariant::Lcheade2 : LcfHeaderVariant::Lcheader);
        EXPECT_EQ(lcf.LanguageId(), c.language);
        EXPECT_EQ(lcf.TextSlot(), c.slots.textSlot);
        EXPECT_EQ(lcf.CodePage(), c.slots.codePage);
        EXPECT_EQ(lcf.LanguageSlot(), c.slots.languageSlot);
        EXPECT_EQ(lcf.GetResString(65147), c.text65147);
        // Property tables ignore the shift: slot 1 + language slot.
        const auto props = lcf.ReadProps("TMainForm");
        ASSERT_TRUE(props);
        ASSERT_EQ(props->size(), 4u);
        // The value is slot 1 + language slot of the first entry in the file. For 1049 that is
        // slot 1, "Кольвар". For 1033 it is slot 2, "#". The flags never move it.
        EXPECT_EQ(props->back().Value, c.language == 1049 ? "Кольвар" : "#");
    }
}

// Each numbered case is built in SampleLcf to break exactly one rule, and Translation reports the
// failure as nullopt before GetResString substitutes the built-in text.
TEST(LcfTest, TextsFallBackToTheBuiltInWording)
{
    TLcf lcf;
    ASSERT_EQ(lcf.OpenImage(SecondVariant(), 1033), 1);
    struct Case {
        int number;
        const char* why;
    };
    for (const Case& c : {Case{65082, "byte length -1"}, Case{65083, "slot beyond the table"},
                          Case{65084, "offset above 32767"}, Case{65085, "text past the end of the table"},
                          Case{64945, "no table for the number"}}) {
        EXPECT_EQ(lcf.Translation(c.number), std::nullopt) << c.why;
        EXPECT_EQ(lcf.GetResString(c.number), model::BuiltinText(c.number)) << c.why;
    }
    // 65086 holds zero-length slots, and a present but empty text is returned rather than
    // replaced.
    EXPECT_EQ(lcf.GetResString(65086), "") << "an empty translation is a translation";
    // 64944 holds the 5 bytes "A\0B\0C", and only the two whole UTF-16 units survive.
    EXPECT_EQ(lcf.GetResString(64944), "AB") << "an odd byte length drops the last byte";
    EXPECT_EQ(lcf.GetResString(1), "") << "a number without table or built-in text";

    // A default-constructed TLcf has no language, so every number gets its built-in wording.
    TLcf none;
    EXPECT_EQ(none.GetResString(65147), "Ошибка! ") << "no language applied";
}

// The offset is counted from the start of the table, index included. 32767 is accepted, while
// 32768 is refused, so 65082 falls back to "Мой проект".
TEST(LcfTest, TextsStartAtMost32767BytesIntoTheirTable)
{
    // One slot whose text lies at `offset` inside a table large enough to hold it there.
    const auto table = [](std::int32_t offset) {
        // The index {offset, 2} occupies the first 8 bytes. resize pads with zeros up to the
        // offset, and the 2-byte "x" then lands exactly there.
        std::string t = Int32s({offset, 2});
        t.resize(static_cast<std::size_t>(offset), '\0');
        return t + testing::Utf16("x");
    };
    const std::string image = PeImage({RcDataType({{"LCHEADER", Header(0, {1049})},
                                                    {"65147", table(32767)},
                                                    {"65082", table(32768)}})})
                                  .image;
    TLcf lcf;
    ASSERT_EQ(lcf.OpenImage(image, 1049), 1);
    EXPECT_EQ(lcf.GetResString(65147), "x");
    EXPECT_EQ(lcf.GetResString(65082), "Мой проект");
}

// Code page 1252 cannot hold '≤', yet both the translation and the fallback come back unchanged,
// so the code page does not govern text decoding.
TEST(LcfTest, TextsStayUnicodeWhateverTheCodePage)
{
    TLcf lcf;
    ASSERT_EQ(lcf.OpenImage(SampleLcf("LCHEADE2", Header(0, {1033}, {1252})), 1033), 1);
    EXPECT_EQ(lcf.GetResString(65147), "Slot 0 ≤") << "'≤' has no place in code page 1252";
    EXPECT_EQ(lcf.GetResString(65082), "Мой проект") << "the Russian fallback is not squeezed either";
}

// PropertyTable writes MainForm, Кнопка, vleOptions, NoDash, and ReadProps returns them in
// reverse. The target is split at '-': the first part is the component and the second the path,
// and a third part such as "-rest" is dropped. A target without '-' gives an empty path.
TEST(LcfTest, PropertyTableReadsLastEntryFirstAndSplitsTargets)
{
    TLcf lcf;
    ASSERT_EQ(lcf.OpenImage(SecondVariant(), 1049), 1);
    const auto props = lcf.ReadProps("TMAINFORM");
    ASSERT_TRUE(props);
    ASSERT_EQ(props->size(), 4u);
    // The Кнопка entry has no slot 1 (length -1), which shows up as HasValue false with an empty
    // Value.
    const TProp expected[] = {
        {"NoDash", "", "без", true},
        {"vleOptions", "TitleCaptions(1)", "Значение", true},
        {"Кнопка", "Caption", "", false}, // the target is decoded with code page 1251
        {"MainForm", "Caption", "Кольвар", true},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ((*props)[i].ComponentName, expected[i].ComponentName);
        EXPECT_EQ((*props)[i].PropertyPath, expected[i].PropertyPath);
        EXPECT_EQ((*props)[i].Value, expected[i].Value);
        EXPECT_EQ((*props)[i].HasValue, expected[i].HasValue);
    }
    EXPECT_EQ(lcf.ReadProps("TABOUTFORM"), std::nullopt) << "no table for that class";

    TLcf english;
    ASSERT_EQ(english.OpenImage(SecondVariant(), 1033), 1);
    EXPECT_EQ(english.ReadProps("TMAINFORM")->back().Value, "#") << "\"#\" is kept for the window code";
}

// A table is a text length, the text, an entry count and {offset, 0} pairs, then the entries.
// Entry offsets count from the start of the index. With two pairs, 16 is the first byte after it.
TEST(LcfTest, MalformedPropertyTablesGiveNoEntries)
{
    struct Case {
        const char* what;
        std::string table;
        std::size_t entries;
    };
    // Target "A-B" with "v" in slot 1, the value slot for 1049 at language slot 0, so every entry
    // read must hold "v".
    const std::string entry = testing::SlotTable({"A-B", testing::Utf16("v"), testing::Utf16("w")});
    // Damage to the text, the count or the index drops the whole table (0 entries). A bad offset
    // in one pair loses only that entry. The largest count accepted is 2049, and entries may share
    // bytes.
    const Case cases[] = {
        {"negative text length", Int32s({-1, 1, 8, 0}) + entry, 0},
        {"text longer than the table", Int32s({1000, 1, 8, 0}) + entry, 0},
        {"2050 entries", Int32s({0, 2050}), 0},
        {"negative count", Int32s({0, -1}), 0},
        {"index cut short", Int32s({0, 3, 8, 0}), 0},
        {"entry offset past the end", Int32s({0, 2, 16, 0, 9999, 0}) + entry, 1},
        {"negative entry offset", Int32s({0, 2, 16, 0, -8, 0}) + entry, 1},
        {"2049 entries all pointing at one", [&] {
             std::string t = Int32s({0, 2049});
             for (int i = 0; i < 2049; ++i)
                 t += Int32s({8 * 2049, 0});
             return t + entry;
         }(), 2049},
    };
    for (const Case& c : cases) {
        TLcf lcf;
        const std::string image = PeImage({RcDataType({{"LCHEADER", Header(0, {1049})}, {"TW", c.table}})}).image;
        ASSERT_EQ(lcf.OpenImage(image, 1049), 1);
        const auto props = lcf.ReadProps("TW");
        ASSERT_TRUE(props) << c.what;
        EXPECT_EQ(props->size(), c.entries) << c.what;
        for (const TProp& p : *props)
            EXPECT_EQ(p.Value, "v") << c.what;
    }
}

// Each case must give -1 and leave the reader unapplied, so texts stay built in.
TEST(LcfTest, OpenRejectsWhatIsNoLanguageFile)
{
    struct Case {
        const char* what;
        std::string image;
    };
    // "header of 15 bytes" cuts one byte from the 16-byte minimum of magic, flags and count. "huge
    // count" has 0x7FFFFFFF identifiers, where a size computed in 32 bits would wrap.
    const Case cases[] = {
        {"empty", ""},
        {"not a module", "MZ but nothing else"},
        {"no header", PeImage({RcDataType({{"65147", "x"}})}).image},
        {"header of 15 bytes", SampleLcf("LCHEADER", Header(0, {}).substr(0, 15))},
        {"wrong magic", SampleLcf("LCHEADER", "LCHEADEX" + Int32s({0, 1, 1049}))},
        {"negative count", SampleLcf("LCHEADER", "LCHEADER" + Int32s({0, -1, 1049}))},
        {"count beyond the resource", SampleLcf("LCHEADER", "LCHEADER" + Int32s({0, 3, 1049, 1033}))},
        {"second variant without code pages", SampleLcf("LCHEADE2", Header(0, {1049, 1033}))},
        {"huge count", SampleLcf("LCHEADE2", "LCHEADER" + Int32s({0, 0x7FFFFFFF, 1049, 1251}))},
    };
    for (const Case& c : cases) {
        TLcf lcf;
        EXPECT_EQ(lcf.OpenImage(c.image, 1049), -1) << c.what;
        EXPECT_FALSE(lcf.IsApplied()) << c.what;
        EXPECT_EQ(lcf.GetResString(65147), "Ошибка! ") << c.what;
    }
    TLcf lcf;
    EXPECT_EQ(lcf.Open("/nonexistent/kolvar.lcf", 1049), -1);
}

// The reader looks for LCHEADER before LCHEADE2, even though the writer places LCHEADE2 first in
// the directory.
TEST(LcfTest, FirstHeaderNameWinsAndOnlyTwoLanguagesAreFound)
{
    const std::string both = PeImage({RcDataType({
                                          {"LCHEADE2", Header(0, {1033}, {1252})},
                                          {"LCHEADER", Header(0, {1049})},
                                      })})
                                 .image;
    TLcf lcf;
    EXPECT_EQ(lcf.OpenImage(both, 1049), 1);
    EXPECT_EQ(lcf.HeaderVariant(), LcfHeaderVariant::Lcheader);

    // 1031 is the third identifier, so the result is 0 and nothing is applied. FindLanguage still
    // answers for the first two.
    EXPECT_EQ(lcf.OpenImage(SecondVariant(), 1031), 0) << "the third language is not offered";
    EXPECT_FALSE(lcf.IsApplied());
    EXPECT_EQ(lcf.FindLanguage(1031), std::nullopt);
    ASSERT_TRUE(lcf.FindLanguage(1033));
    EXPECT_EQ(lcf.FindLanguage(1033)->languageSlot, 1);

    TLcf twice;
    // When an identifier repeats, its first position gives the slot.
    ASSERT_EQ(twice.OpenImage(SampleLcf("LCHEADER", Header(0, {1033, 1033})), 1033), 1);
    EXPECT_EQ(twice.LanguageSlot(), 0) << "the first entry of an identifier";
}

// The callback receives the position within the header, the header and the identifier. Its answer
// only controls offering: in "0 stops the list" 1033 is never offered, yet OpenImage still returns
// 1.
TEST(LcfTest, LanguageListOffersTheFirstTwoAndObeysTheCallback)
{
    using Offer = std::pair<int, int>;
    struct Case {
        const char* what;
        std::vector<std::int32_t> languages;
        std::function<int(int, int)> answer;
        std::vector<Offer> offered;
    };
    const Case cases[] = {
        {"first two in order", kThreeLanguages, [](int, int) { return 1; }, {{0, 1049}, {1, 1033}}},
        {"0 stops the list", kThreeLanguages, [](int, int) { return 0; }, {{0, 1049}}},
        {"negative identifiers are skipped", {-5, 1033, 1031}, [](int, int) { return 1; }, {{1, 1033}}},
        {"a failing item does not end the list", kThreeLanguages,
         [](int position, int) -> int {
             if (position == 0)
                 throw std::runtime_error("no flag");
             return 1;
         },
         {{0, 1049}, {1, 1033}}},
    };
    for (const Case& c : cases) {
        std::vector<Offer> offered;
        const auto callback = [&](int position, const LcfHeader& header, int id) {
            EXPECT_EQ(header.languages, c.languages);
            offered.emplace_back(position, id);
            return c.answer(position, id);
        };
        TLcf lcf;
        EXPECT_EQ(lcf.OpenImage(SampleLcf("LCHEADER", Header(0, c.languages)), 1033, callback), 1) << c.what;
        EXPECT_EQ(offered, c.offered) << c.what;
    }
}

// Every prefix of a shifted image must open fully or be refused (never 0). Text and property
// values then come only from slot 2 or the built-in wording.
TEST(LcfTest, EveryTruncationOpensSafely)
{
    const std::string image = SecondVariant(1);
    for (std::size_t length = 0; length < image.size(); ++length) {
        TLcf lcf;
        const int result = lcf.OpenImage(image.substr(0, length), 1033);
        ASSERT_TRUE(result == -1 || result == 1) << length;
        const std::string text = lcf.GetResString(65147);
        EXPECT_TRUE(text == "Slot 2" || text == "Ошибка! ") << length << ": " << text;
        if (const auto props = lcf.ReadProps("TMAINFORM")) {
            for (const TProp& p : *props)
                EXPECT_TRUE(!p.HasValue || p.Value == "#" || p.Value == "Button" || p.Value == "Value" ||
                            p.Value == "none") << length;
        }
    }
}

TEST(LcfTest, LanguageDisplayNames)
{
    EXPECT_EQ(LanguageDisplayName(1049), "Русский");
    EXPECT_EQ(LanguageDisplayName(1033), "English");
    EXPECT_EQ(LanguageDisplayName(1031), "<unknown>");
}

// TearDown clears the process-wide language so that later tests see built-in texts.
class LanguageFileTest : public ::testing::Test {
protected:
    void TearDown() override { UnloadLanguageFile(); }

    testing::TempFolder folder_;
    // Declared after folder_ because members initialise in declaration order and this one writes
    // into that folder.
    const std::filesystem::path file_ = folder_.Write("kolvar.lcf", SecondVariant());
};

// Outcomes 0 and -1 both drop the previously active language, not just refuse the new one.
TEST_F(LanguageFileTest, LoadingRedirectsNumberedTextsAndDroppingRestoresThem)
{
    ASSERT_EQ(LoadLanguageFile(file_, 1033), 1);
    EXPECT_EQ(model::Txt(65147), "Slot 1");
    EXPECT_EQ(model::Txt(65082), "Мой проект") << "untranslated texts stay built in";
    ASSERT_TRUE(ActiveLanguage());
    EXPECT_EQ(ActiveLanguage()->LanguageId(), 1033);

    EXPECT_EQ(LoadLanguageFile(file_, 1031), 0);
    EXPECT_EQ(ActiveLanguage(), nullptr);
    EXPECT_EQ(model::Txt(65147), "Ошибка! ");

    ASSERT_EQ(LoadLanguageFile(file_, 1049), 1);
    EXPECT_EQ(model::Txt(65147), "Slot 0 ≤");
    EXPECT_EQ(LoadLanguageFile(folder_.Path() / "missing.lcf", 1049), -1);
    EXPECT_EQ(ActiveLanguage(), nullptr);
    EXPECT_EQ(model::Txt(65147), "Ошибка! ");
}

// The instance returned by ActiveLanguage keeps answering after UnloadLanguageFile, while
// model::Txt reverts at once.
TEST_F(LanguageFileTest, AnInstanceHeldElsewhereOutlivesTheSwitch)
{
    ASSERT_EQ(LoadLanguageFile(file_, 1033), 1);
    const auto held = ActiveLanguage();
    UnloadLanguageFile();
    EXPECT_EQ(model::Txt(65147), "Ошибка! ");
    EXPECT_EQ(held->GetResString(65147), "Slot 1");
}

// Paths are dot-separated names, each with an optional non-negative index in () or <>. Unbalanced
// or mixed brackets, non-digits, a value beyond 32-bit int (9999999999) and empty names make the
// whole path nullopt.
TEST(LcfTest, PropertyPathsSplitIntoNamesAndIndexes)
{
    using Items = std::vector<std::pair<std::string, int>>; // index -1: none
    const struct {
        const char* path;
        std::optional<Items> items;
    } cases[] = {
        {"Caption", Items{{"Caption", -1}}},
        {"Items(2)", Items{{"Items", 2}}},
        {"Columns<10>.Caption", Items{{"Columns", 10}, {"Caption", -1}}},
        {"EditLabel.Caption", Items{{"EditLabel", -1}, {"Caption", -1}}},
        {"Lines(999999999)", Items{{"Lines", 999999999}}},
        {"", std::nullopt},
        {"Items(", std::nullopt},
        {"Items()", std::nullopt},
        {"Items(2>", std::nullopt},
        {"Items(-1)", std::nullopt},
        {"Items(x)", std::nullopt},
        {"Lines(9999999999)", std::nullopt},
        {"(3)", std::nullopt},
        {"Caption.", std::nullopt},
        {".Caption", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto parsed = ParsePropertyPath(c.path);
        ASSERT_EQ(parsed.has_value(), c.items.has_value()) << c.path;
        if (!parsed)
            continue;
        Items items;
        for (const PropertyPathItem& item : *parsed)
            items.emplace_back(item.Name, item.Index.value_or(-1));
        EXPECT_EQ(items, *c.items) << c.path;
    }
}

} // namespace
} // namespace kolvar::localisation

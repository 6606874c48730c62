#include "model/texts.h"
#include "model/format.h"

#include <gtest/gtest.h>

#include <optional>
#include <regex>

namespace kolvar::localisation {
namespace {

class TxtTest : public ::testing::Test {
protected:
    void TearDown() override { model::ClearTextLookup(); }
};

TEST_F(TxtTest, SampleOfBuiltinWordings)
{
    struct Case {
        int number;
        const char* text;
    };
    for (const auto& c : {
             Case{65147, "Ошибка! "},
             Case{65082, "Мой проект"},
             Case{65083, "Мой объект"},
             Case{65084, "Моя конструкция"},
             Case{65101, "Не найдены файлы сортаментов! Вкладка \"Сортамент\" отключена!\r\n"
                         "Подбор сечения профиля будет невозможен.\r\n"
                         "Эпюры прогибов и углов поворота не будут построены!"},
             Case{65102, "Выделил память для %d сортамента(ов)..."},
             Case{65078, "№\r\nЭлемент\r\nq,кг/м\r\nJx,см4\r\nWx,см3\r\nSx,см3\r\ntст,мм"},
             Case{65031, "Статический расчёт балки не выполнен.\r\nВозможно, не хватает опор!"},
             Case{64977, "Конец расчёта..."},
             Case{65134, " МПа"},
             Case{64984, "Невозможно прочитать файл \"%s\"!"},
         }) {
        EXPECT_EQ(model::Txt(c.number), c.text) << c.number;
    }
    EXPECT_EQ(model::Txt(1), "") << "an unknown number has no text";
}

TEST_F(TxtTest, TableCoversTheWholeNumberRange)
{
    const auto table = model::BuiltinTexts();
    ASSERT_GE(table.size(), 200u);
    EXPECT_EQ(table.front().number, 64944);
    EXPECT_GE(table.back().number, 65215);
    // A language file keeps a text in the string block number / 16 + 1, a 16-bit resource id.
    EXPECT_LE((table.back().number >> 4) + 1, 0xFFFF);
    for (const auto& t : table)
        EXPECT_FALSE(std::string(t.text).empty()) << t.number;
    // Looked up by number: the table stays in ascending order without repeats.
    for (std::size_t i = 1; i < table.size(); ++i)
        EXPECT_LT(table[i - 1].number, table[i].number) << table[i].number;
}

TEST_F(TxtTest, EveryPercentSignStartsAValidSpecifier)
{
    // Texts are Format strings; a typo in a specifier would only show when the message
    // is raised, so check every one of them here.
    const std::regex spec(R"(%(\d+:)?-?\d*(\.\d*)?[dusfgex]|%%)");
    for (const auto& t : model::BuiltinTexts()) {
        const std::string text = t.text;
        const std::string rest = std::regex_replace(text, spec, "");
        EXPECT_EQ(rest.find('%'), std::string::npos) << t.number << ": " << text;
    }
}

TEST_F(TxtTest, EveryBuiltinTextIsAWellFormedFormat)
{
    // A translation is used only when it takes the same arguments: that needs a signature.
    for (const auto& t : model::BuiltinTexts())
        EXPECT_TRUE(model::FormatSignature(t.text)) << t.number << ": " << t.text;
}

TEST_F(TxtTest, ATranslationTakingOtherArgumentsIsNotUsed)
{
    model::SetTextLookup([](int number) -> std::optional<std::string> {
        switch (number) {
        case 64984: return "Cannot read %d!";          // %s in the original
        case 65037: return "- supports, %d (%s pcs)";  // the two swapped
        case 65102: return "Slots for %d catalogs...";  // fits
        case 65147: return "Error %s";                 // the original takes nothing
        case 65082: return "My project";               // fits
        default: return std::nullopt;
        }
    });
    EXPECT_EQ(model::Txt(64984), "Невозможно прочитать файл \"%s\"!");
    EXPECT_EQ(model::Txt(65037), "- координаты промежуточных опор, %s (%d шт)");
    EXPECT_EQ(model::Txt(65102), "Slots for %d catalogs...");
    EXPECT_EQ(model::Txt(65147), "Ошибка! ");
    EXPECT_EQ(model::Txt(65082), "My project");
    // So formatting with the arguments the program gives never fails.
    EXPECT_EQ(model::Format(model::Txt(64984), {"/tmp/a.kolvar"}), "Невозможно прочитать файл \"/tmp/a.kolvar\"!");
    model::ClearTextLookup();
}

TEST_F(TxtTest, FormatsBuildTheirMessages)
{
    EXPECT_EQ(model::Format(model::Txt(65102), {3}), "Выделил память для 3 сортамента(ов)...");
    EXPECT_EQ(model::Format(model::Txt(64984), {"/tmp/a.kolvar"}),
              "Невозможно прочитать файл \"/tmp/a.kolvar\"!");
}

TEST_F(TxtTest, LanguageLookupRedirectsAndFallsBack)
{
    model::SetTextLookup([](int number) -> std::optional<std::string> {
        if (number == 65147)
            return "Error! ";
        return std::nullopt;
    });
    EXPECT_EQ(model::Txt(65147), "Error! ");
    EXPECT_EQ(model::Txt(65082), "Мой проект") << "untranslated texts keep the built-in wording";
    model::ClearTextLookup();
    EXPECT_EQ(model::Txt(65147), "Ошибка! ");
}

} // namespace
} // namespace kolvar::localisation

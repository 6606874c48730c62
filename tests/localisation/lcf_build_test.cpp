#include "lang_source.h"
#include "lcf_writer.h"

#include "localisation/lcf.h"
#include "model/texts.h"
#include "model/error.h"
#include "model/format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

namespace kolvar::lcfbuild {
namespace {

using localisation::TLcf;

constexpr std::string_view kSmallSource = R"(# a comment
language 1049 1251 builtin
language 1033 1252

text 65147
  1033 "Error! "
text 64966
  1033 "Line one\r\n"
       "Line \"two\"\t\\"
text 99999
  1033 "only for the test"

window TMainForm
entry "MainForm-Caption"
  1049 "#"
  1033 "Kolvar"
entry "lvFMQ-Columns<1>.Caption"
  1033 "Value"
)";

TEST(LcfBuildTest, SourceReadsLanguagesTextsAndWindows)
{
    const LangSource parsed = ParseLangSource(kSmallSource);
    ASSERT_EQ(parsed.languages.size(), 2u);
    EXPECT_TRUE(parsed.languages[0].builtin);
    EXPECT_EQ(parsed.languages[1].codePage, 1252);
    EXPECT_EQ(parsed.texts.at(64966).at(1033), "Line one\r\nLine \"two\"\t\\");
    ASSERT_EQ(parsed.windows.size(), 1u);
    EXPECT_EQ(parsed.windows[0].className, "TMAINFORM");
    ASSERT_EQ(parsed.windows[0].entries.size(), 2u);
    EXPECT_EQ(parsed.windows[0].entries[0].values.at(1049), "#");
    EXPECT_EQ(parsed.windows[0].entries[1].target, "lvFMQ-Columns<1>.Caption");
}

TEST(LcfBuildTest, SourceFaultsNameTheirLine)
{
    struct Case {
        const char* source;
        const char* message;
    };
    const Case cases[] = {
        {"language 1033 1252\ntext 1\n  1049 \"x\"", "line 3: language 1049 is not declared"},
        {"language 1049 1251 builtin\ntext 1\n  1049 \"x\"", "line 3: the texts of language 1049 are the built-in ones"},
        {"language 1033 1252\ntext 1\ntext 1", "line 3: text 1 is given twice"},
        {"language 1033 1252\ntext 1\n  1033 \"a\"\n  1033 \"b\"", "line 4: language 1033 is given twice here"},
        {"language 1033 1252\ntext 1\n  1033 \"a\\q\"", "line 3: unknown escape \\q"},
        {"language 1033 1252\ntext 1\n  1033 \"open", "line 3: the closing double quote is missing"},
        {"language 1033 1252\ntext 1\n  1033 \"a\" b", "line 3: unexpected \"b\" at the end of the line"},
        {"language 1033 1252\n\"stray\"", "line 2: a continued text must follow a wording"},
        {"language 1033 1252\nentry \"A-B\"", "line 2: an entry belongs to a window"},
        {"language 1033 1252\nwindow TW\nentry \"Кнопка-Caption\"", "line 3: an entry's target is a non-empty ASCII text"},
        {"language 1033 1252\n  1033 \"x\"", "line 2: a wording belongs to a text or an entry"},
        {"text 1\nlanguage 1033 1252", "line 2: languages come before the first text and window"},
        {"language 1033 1252\nlanguage 1033 1252", "line 2: language 1033 is declared twice"},
        {"language 1033 cp1252", "line 1: a code page expected, found \"cp1252\""},
        {"language 1033 1252 native", "line 1: only \"builtin\" may follow the code page"},
        {"languages 1033 1252", "line 1: a keyword or a language identifier expected, found \"languages\""},
        {"# nothing", "the source declares no language"},
    };
    for (const Case& c : cases) {
        try {
            ParseLangSource(c.source);
            ADD_FAILURE() << "accepted: " << c.source;
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(LcfBuildTest, ATranslationTakingOtherArgumentsIsRefusedAtItsLine)
{
    const std::string builtin = "\"" + std::string(model::BuiltinText(64984)) + "\"";
    const struct {
        const char* source;
        std::string message;
    } cases[] = {
        {"language 1033 1252\ntext 64984\n  1033 \"Cannot read %d!\"",
         "line 3: the format specifiers of text 64984 differ from those of the built-in text " + builtin},
        // The wording is judged whole, at the line it starts on.
        {"language 1033 1252\ntext 65147\n  1033 \"Error \"\n    \"%s\"\ntext 64984\n  1033 \"x %s\"",
         "line 3: the format specifiers of text 65147 differ from those of the built-in text \"" +
             std::string(model::BuiltinText(65147)) + "\""},
        {"language 1033 1252\ntext 65037\n  1033 \"%d supports (%s)\"",
         "line 3: the format specifiers of text 65037 differ from those of the built-in text \"" +
             std::string(model::BuiltinText(65037)) + "\""},
    };
    for (const auto& c : cases) {
        try {
            ParseLangSource(c.source);
            ADD_FAILURE() << "accepted: " << c.source;
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    // The same arguments in other words are fine.
    EXPECT_NO_THROW(ParseLangSource("language 1033 1252\ntext 64984\n  1033 \"Cannot read \\\"%s\\\"!\""));
}

TEST(LcfBuildTest, WrittenFilesReadBackInEveryHeaderKind)
{
    const LangSource source = ParseLangSource(kSmallSource);
    for (const LcfOptions options : {LcfOptions{false, false}, LcfOptions{false, true}, LcfOptions{true, false},
                                     LcfOptions{true, true}}) {
        SCOPED_TRACE(::testing::Message() << "old header " << options.oldHeader << ", shift " << options.shiftTextSlots);
        const std::string image = WriteLcf(source, options);

        TLcf english;
        ASSERT_EQ(english.OpenImage(image, 1033), 1);
        EXPECT_EQ(english.HeaderVariant(), options.oldHeader ? localisation::LcfHeaderVariant::Lcheader
                                                             : localisation::LcfHeaderVariant::Lcheade2);
        EXPECT_EQ(english.Header().flags, options.shiftTextSlots ? 1 : 0);
        EXPECT_EQ(english.CodePage(), 1252);
        EXPECT_EQ(english.GetResString(65147), "Error! ");
        EXPECT_EQ(english.GetResString(64966), "Line one\r\nLine \"two\"\t\\");
        EXPECT_EQ(english.Translation(65082), std::nullopt) << "not translated: the built-in text shows";
        const auto props = english.ReadProps("TMAINFORM");
        ASSERT_TRUE(props);
        ASSERT_EQ(props->size(), 2u);
        EXPECT_EQ(props->at(0).ComponentName, "lvFMQ");
        EXPECT_EQ(props->at(0).PropertyPath, "Columns<1>.Caption");
        EXPECT_EQ(props->at(0).Value, "Value");
        EXPECT_EQ(props->at(1).Value, "Kolvar");

        TLcf russian;
        ASSERT_EQ(russian.OpenImage(image, 1049), 1);
        EXPECT_EQ(russian.Translation(65147), "Ошибка! ") << "the built-in language carries the built-in wording";
        EXPECT_EQ(russian.Translation(99999), std::nullopt) << "no built-in text for the number";
        EXPECT_EQ(russian.ReadProps("TMAINFORM")->at(0).HasValue, false);
        EXPECT_EQ(russian.ReadProps("TMAINFORM")->at(1).Value, "#");
    }
}

TEST(LcfBuildTest, TextsTooLongForTheFormatAreRefused)
{
    // A text may be long; the one after it must still start within 32767 bytes.
    LangSource source = ParseLangSource("language 1049 1251\nlanguage 1033 1252");
    source.texts[1][1049] = std::string(17000, 'x'); // 34000 bytes in UTF-16
    EXPECT_NO_THROW(WriteLcf(source));
    source.texts[1][1033] = "y";
    EXPECT_THROW(WriteLcf(source), Error);
}

// The shipped source against the built-in table.
class ShippedTranslationTest : public ::testing::Test {
protected:
    static std::vector<std::string> Specifiers(const std::string& text)
    {
        static const std::regex specifier(R"(%(\d+:)?-?(\d+|\*)?(\.(\d+|\*))?[dusfgex]|%%)");
        std::vector<std::string> found;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), specifier); it != std::sregex_iterator(); ++it)
            found.push_back(it->str());
        return found;
    }

    // The "#" outline depth of each line; the line count comes with it.
    static std::vector<std::size_t> Outline(const std::string& text)
    {
        std::vector<std::size_t> depths;
        for (std::size_t start = 0;;) {
            depths.push_back(text.find_first_not_of('#', start) - start);
            const std::size_t end = text.find("\r\n", start);
            if (end == std::string::npos)
                return depths;
            start = end + 2;
        }
    }

    static std::size_t Count(const std::string& text, std::string_view what)
    {
        std::size_t n = 0;
        for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }

    const LangSource source_ = ReadLangSource(KOLVAR_LANG_SOURCE);
};

TEST_F(ShippedTranslationTest, EveryBuiltInTextHasAnEnglishTranslation)
{
    for (const auto& t : model::BuiltinTexts()) {
        const auto it = source_.texts.find(t.number);
        EXPECT_TRUE(it != source_.texts.end() && it->second.contains(1033)) << t.number;
    }
    for (const auto& [number, wordings] : source_.texts)
        EXPECT_FALSE(model::BuiltinText(number).empty()) << number << " is no numbered text";
}

TEST_F(ShippedTranslationTest, EnglishKeepsSpecifiersLinesAndSeparators)
{
    for (const auto& t : model::BuiltinTexts()) {
        const auto it = source_.texts.find(t.number);
        if (it == source_.texts.end() || !it->second.contains(1033))
            continue;
        SCOPED_TRACE(t.number);
        const std::string russian = t.text;
        const std::string& english = it->second.at(1033);
        const auto specifiers = Specifiers(russian);
        EXPECT_EQ(Specifiers(english), specifiers);
        EXPECT_EQ(Outline(english), Outline(russian));
        EXPECT_EQ(english.find_first_of("\r\n") == std::string::npos, russian.find_first_of("\r\n") == std::string::npos);
        EXPECT_EQ(Count(english, "\n"), Count(russian, "\n")) << "bare line feeds";

        // Format must take the English with the arguments the program gives the Russian.
        std::vector<model::FormatArg> args;
        for (const std::string& s : specifiers) {
            if (s.back() == 's')
                args.emplace_back("x");
            else if (s.back() == 'f' || s.back() == 'g' || s.back() == 'e')
                args.emplace_back(1.5);
            else if (s != "%%")
                args.emplace_back(1);
        }
        EXPECT_NO_THROW(model::Format(english, args));
    }
    struct Split {
        int number;
        const char* separator;
    };
    for (const Split& s : {Split{65097, "="}, Split{65180, " "}, Split{64963, "|"}, Split{65106, "|"}}) {
        EXPECT_EQ(Count(source_.texts.at(s.number).at(1033), s.separator),
                  Count(model::BuiltinText(s.number).data(), s.separator))
            << s.number;
    }
}

// The file the build laid beside the program.
class ShippedLanguageFileTest : public ::testing::Test {
protected:
    void TearDown() override { localisation::UnloadLanguageFile(); }
};

TEST_F(ShippedLanguageFileTest, OffersRussianAndEnglishAndTranslatesTxt)
{
    std::vector<std::pair<int, std::string>> offered;
    const auto list = [&](int, const localisation::LcfHeader&, int id) {
        offered.emplace_back(id, localisation::LanguageDisplayName(id));
        return 1;
    };
    ASSERT_EQ(localisation::LoadLanguageFile(KOLVAR_LANGUAGE_FILE, 1033, list), 1);
    EXPECT_EQ(offered, (std::vector<std::pair<int, std::string>>{{1049, "Русский"}, {1033, "English"}}));
    EXPECT_EQ(model::Txt(65147), "Error! ");
    EXPECT_EQ(model::Format(model::Txt(64997), {245}), "Design resistance of steel, Ry = 245 MPa");
    const auto props = localisation::ActiveLanguage()->ReadProps("TMainForm");
    ASSERT_TRUE(props);
    const auto apply = std::find_if(props->begin(), props->end(), [](const localisation::TProp& p) {
        return p.ComponentName == "btSetOption" && p.PropertyPath == "Caption";
    });
    ASSERT_NE(apply, props->end());
    EXPECT_EQ(apply->Value, "Apply");

    ASSERT_EQ(localisation::LoadLanguageFile(KOLVAR_LANGUAGE_FILE, 1049), 1);
    for (const auto& t : model::BuiltinTexts())
        EXPECT_EQ(model::Txt(t.number), t.text) << t.number;
}

} // namespace
} // namespace kolvar::lcfbuild

#include "lang_source.h"

#include "model/texts.h"
#include "model/error.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

namespace kolvar::lcfbuild {

namespace {

std::int32_t ParseNumber(std::string_view word, std::string_view what)
{
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (word.empty() || error != std::errc() || end != word.data() + word.size())
        throw Error(std::string(what) + " expected, found \"" + std::string(word) + "\"");
    return value;
}

bool IsAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

class LineReader {
public:
    explicit LineReader(std::string_view line) : rest_(line) {}

    bool AtEnd()
    {
        SkipBlanks();
        return rest_.empty();
    }
    bool StartsQuoted()
    {
        SkipBlanks();
        return rest_.starts_with('"');
    }
    std::string_view Word()
    {
        SkipBlanks();
        const auto end = std::min(rest_.find_first_of(" \t"), rest_.size());
        const std::string_view word = rest_.substr(0, end);
        rest_.remove_prefix(end);
        return word;
    }
    // A text in double quotes with the escapes \r \n \t \" \\.
    std::string Quoted()
    {
        if (!StartsQuoted())
            throw Error("a text in double quotes expected");
        std::string text;
        for (std::size_t i = 1; i < rest_.size(); ++i) {
            const char c = rest_[i];
            if (c == '"') {
                rest_.remove_prefix(i + 1);
                return text;
            }
            if (c != '\\') {
                text.push_back(c);
                continue;
            }
            if (++i == rest_.size())
                break;
            switch (rest_[i]) {
            case 'r': text.push_back('\r'); break;
            case 'n': text.push_back('\n'); break;
            case 't': text.push_back('\t'); break;
            case '"': text.push_back('"'); break;
            case '\\': text.push_back('\\'); break;
            default: throw Error(std::string("unknown escape \\") + rest_[i]);
            }
        }
        throw Error("the closing double quote is missing");
    }
    void ExpectEnd()
    {
        if (!AtEnd())
            throw Error("unexpected \"" + std::string(rest_) + "\" at the end of the line");
    }

private:
    void SkipBlanks()
    {
        const auto start = rest_.find_first_not_of(" \t\r");
        rest_.remove_prefix(std::min(start, rest_.size()));
    }

    std::string_view rest_;
};

class Parser {
public:
    void Line(std::string_view line, std::size_t lineNumber)
    {
        lineNumber_ = lineNumber;
        LineReader reader(line);
        if (reader.AtEnd())
            return;
        if (reader.StartsQuoted()) {
            if (!last_)
                throw Error("a continued text must follow a wording");
            *last_ += reader.Quoted();
            reader.ExpectEnd();
            return;
        }
        const std::string_view word = reader.Word();
        if (word.starts_with('#'))
            return;
        last_ = nullptr;
        if (word == "language")
            Language(reader);
        else if (word == "text")
            Text(reader);
        else if (word == "window")
            Window(reader);
        else if (word == "entry")
            Entry(reader);
        else
            Wording(ParseNumber(word, "a keyword or a language identifier"), reader);
        reader.ExpectEnd();
    }

    LangSource Finish()
    {
        if (source_.languages.empty())
            throw Error("the source declares no language");
        // A translation that takes other arguments than the built-in wording would make the
        // program format it wrongly; it is checked once its continued lines are read.
        for (const WordingStart& start : textWordings_) {
            const std::string& wording = source_.texts.at(start.number).at(start.language);
            if (!model::FitsBuiltinText(start.number, wording))
                throw Error("line " + std::to_string(start.line) + ": the format specifiers of text " +
                            std::to_string(start.number) + " differ from those of the built-in text \"" +
                            std::string(model::BuiltinText(start.number)) + "\"");
        }
        return std::move(source_);
    }

private:
    const SourceLanguage* FindLanguage(std::int32_t id) const
    {
        const auto it = std::find_if(source_.languages.begin(), source_.languages.end(),
                                     [&](const SourceLanguage& l) { return l.id == id; });
        return it == source_.languages.end() ? nullptr : &*it;
    }

    void Language(LineReader& reader)
    {
        if (!source_.texts.empty() || !source_.windows.empty())
            throw Error("languages come before the first text and window");
        SourceLanguage language{ParseNumber(reader.Word(), "a language identifier"),
                                ParseNumber(reader.Word(), "a code page"), false};
        if (!reader.AtEnd()) {
            if (reader.Word() != "builtin")
                throw Error("only \"builtin\" may follow the code page");
            language.builtin = true;
        }
        if (FindLanguage(language.id))
            throw Error("language " + std::to_string(language.id) + " is declared twice");
        source_.languages.push_back(language);
    }

    void Text(LineReader& reader)
    {
        const int number = ParseNumber(reader.Word(), "a text number");
        if (!source_.texts.emplace(number, Wordings{}).second)
            throw Error("text " + std::to_string(number) + " is given twice");
        wordings_ = &source_.texts[number];
        textNumber_ = number;
        inText_ = true;
        inWindow_ = false;
    }

    void Window(LineReader& reader)
    {
        std::string name(reader.Word());
        if (name.empty() || !IsAscii(name))
            throw Error("a window class name in ASCII expected");
        std::transform(name.begin(), name.end(), name.begin(), [](char c) {
            return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        });
        for (const SourceWindow& w : source_.windows)
            if (w.className == name)
                throw Error("window " + name + " is given twice");
        source_.windows.push_back({name, {}});
        wordings_ = nullptr;
        inText_ = false;
        inWindow_ = true;
    }

    void Entry(LineReader& reader)
    {
        if (!inWindow_)
            throw Error("an entry belongs to a window");
        std::string target = reader.Quoted();
        if (target.empty() || !IsAscii(target))
            throw Error("an entry's target is a non-empty ASCII text");
        auto& entries = source_.windows.back().entries;
        entries.push_back({std::move(target), {}});
        wordings_ = &entries.back().values;
    }

    void Wording(std::int32_t id, LineReader& reader)
    {
        const SourceLanguage* language = FindLanguage(id);
        if (!language)
            throw Error("language " + std::to_string(id) + " is not declared");
        if (!wordings_)
            throw Error("a wording belongs to a text or an entry");
        if (inText_ && language->builtin)
            throw Error("the texts of language " + std::to_string(id) + " are the built-in ones");
        const auto [it, added] = wordings_->emplace(id, reader.Quoted());
        if (!added)
            throw Error("language " + std::to_string(id) + " is given twice here");
        last_ = &it->second;
        if (inText_)
            textWordings_.push_back({textNumber_, id, lineNumber_});
    }

    // Where the wording of a numbered text in one language begins.
    struct WordingStart {
        int number;
        std::int32_t language;
        std::size_t line;
    };

    LangSource source_;
    std::vector<WordingStart> textWordings_;
    std::size_t lineNumber_ = 0;
    int textNumber_ = 0;
    Wordings* wordings_ = nullptr;
    std::string* last_ = nullptr; // the wording a quoted line continues
    bool inText_ = false;
    bool inWindow_ = false;
};

} // namespace

LangSource ParseLangSource(std::string_view text)
{
    Parser parser;
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const auto end = std::min(text.find('\n'), text.size());
        try {
            parser.Line(text.substr(0, end), lineNumber);
        } catch (const Error& e) {
            throw Error("line " + std::to_string(lineNumber) + ": " + e.what());
        }
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return parser.Finish();
}

LangSource ReadLangSource(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (!(in && text << in.rdbuf()))
        throw Error(file.string() + ": cannot be read");
    try {
        return ParseLangSource(text.str());
    } catch (const Error& e) {
        throw Error(file.string() + ": " + e.what());
    }
}

} // namespace kolvar::lcfbuild

// The tokens inside a CSS colour function's parentheses, read as CSS's
// tokenizer reads them: numbers, percentages, dimensions, names, "," and "/".
#pragma once

#include <string_view>

namespace colour {

enum class CssTokenKind { Number, Percentage, Dimension, Name, Comma, Slash, End, Bad };

struct CssToken {
    CssTokenKind kind = CssTokenKind::End;
    double value = 0;      // a number, percentage or dimension
    std::string_view unit; // a dimension's unit or a name
};

// CSS's white space: space, tab, line feed, carriage return and form feed.
bool IsCssSpace(char letter);
// Compares ASCII letters without case.
bool EqualIgnoringCase(std::string_view text, std::string_view lowerCase);

class CssTokenReader {
public:
    explicit CssTokenReader(std::string_view text) : rest_(text) {}
    // The next token after any white space; End when none is left, Bad for
    // anything a colour function cannot hold. A number beyond a double is
    // clamped to the largest single-precision number, as browsers keep it.
    CssToken Next();
    // What is left after the tokens read so far.
    std::string_view Rest() const { return rest_; }

private:
    CssToken ReadNumeric();
    // A number as it is, or as a percentage or dimension by what follows it.
    CssToken Unit(double value);
    std::string_view ReadName();
    std::string_view rest_;
};

} // namespace colour

/*
 * Turns one source line into tagged bytes added to a statement buffer. Names, strings and
 * characters get a tag byte and their text with a NUL, and numbers get a tag and four
 * little-endian bytes. Operators and punctuation are single bytes, with pairs such as "==" written
 * as one code. ScanTokens reports whether the line completed a statement, how many bytes it added
 * for the next line to follow, or why it was refused, and it keeps BraceDepth and ParenDropFlag
 * across calls. DroppedText follows the raw text of refused lines, tracking literals, comments and
 * brace depth without tokenizing. SkipToken lets readers step over one encoded token.
 */
#include "script/tokenizer.h"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "script/limits.h"
#include "script/variables.h"

// Net '{' minus '}' written by ScanTokens; a refused line puts it back to its value before the
// line.
int BraceDepth = 0;
// Nonzero after a name other than if or while: the '(' and ')' that follow are not written until a
// ';', an if or a while clears it. In "move(1, 2);" the parentheses are dropped; in "if (a)" they
// are kept.
int ParenDropFlag = 0;

namespace {

// Halfway between the largest float and 2^128: a double from here up rounds to the float
// infinity, one below it to a finite float (the largest, FLT_MAX, from above it).
constexpr double FloatOverflowEdge = 0x1.ffffffp127;

// The end of a string literal whose characters begin at `s`: its closing '"', or the end of the
// line.
const char* StringLiteralEnd(const char* s) {
    while (*s && *s != '"' && *s != '\n') ++s;
    return s;
}

// Past the "/*" comment that begins at `c`: after its "*/", or at the end of the line.
const char* PastBlockComment(const char* c) {
    const char* close = std::strstr(c + 2, "*/");
    // An unclosed comment runs to the string's NUL, which also ends the scan.
    return close ? close + 2 : c + std::strlen(c);
}

// Where a failed write leaves the scan.
enum class Fault { None, TooLong, OutOfRange, Full };

Fault LiteralFault(Literal result) {
    switch (result) {
        case Literal::Written: return Fault::None;
        case Literal::TooLong: return Fault::TooLong;
        case Literal::OutOfRange: return Fault::OutOfRange;
        case Literal::NoRoom: break;
    }
    return Fault::Full;
}

// Writes at p without passing end; each Put checks room for its whole token first, so a failed
// write leaves nothing half written.
struct Writer {
    uint8_t* p;
    const uint8_t* end;
    bool Room(size_t n) const { return static_cast<size_t>(end - p) >= n; }
    bool Put(uint8_t b) {
        if (!Room(1)) return false;
        *p++ = b;
        return true;
    }
    bool PutInt32(uint8_t tag, int32_t v) {
        if (!Room(5)) return false;
        uint32_t u = static_cast<uint32_t>(v);
        *p++ = tag;
        // Least significant byte first, as the parser's ReadInt reads it back.
        for (int i = 0; i < 4; ++i) *p++ = static_cast<uint8_t>(u >> (8 * i));
        return true;
    }
    bool PutFloat(float f) {
        int32_t bits;
        std::memcpy(&bits, &f, 4);
        return PutInt32(tag::Float, bits);
    }
    bool PutText(uint8_t tag, const char* s, size_t n) {
        // The tag, the n text bytes and a closing NUL take n + 2 bytes.
        if (!Room(n + 2)) return false;
        *p++ = tag;
        std::memcpy(p, s, n);
        p += n;
        *p++ = 0;
        return true;
    }
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsNameChar(char c) { return IsLetter(c) || IsDigit(c) || c == '_' || c == '-'; }

// The C library's atoi on a run of digits and '-', kept inside int32.
int32_t IntegerValue(const char* text, size_t n) {
    // Only a leading '-' counts, and reading stops at the first non-digit: "12-3" gives 12 and "-"
    // gives 0. The running value is held at 2^31 so it cannot overflow, and "99999999999" gives
    // 2147483647 while "-99999999999" gives -2147483648.
    size_t i = 0;
    bool negative = false;
    if (i < n && text[i] == '-') {
        negative = true;
        ++i;
    }
    int64_t v = 0;
    for (; i < n && IsDigit(text[i]); ++i) {
        v = v * 10 + (text[i] - '0');
        if (v > 2147483648LL) v = 2147483648LL;
    }
    if (negative) v = -v;
    if (v > 2147483647LL) v = 2147483647LL;
    return static_cast<int32_t>(v);
}

// The two-character operator codes.
uint8_t PairCode(char a, char b) {
    // 0 means no pair, and the caller then writes the first character alone.
    switch (a) {
        case '!': return b == '=' ? 'n' : 0;
        case '&': return b == '&' ? 'a' : 0;
        case '+': return b == '+' ? 'p' : 0;
        case '<': return b == '<' ? 'L' : b == '=' ? 'l' : 0;
        case '=': return b == '=' ? 'q' : 0;
        case '>': return b == '>' ? 'R' : b == '=' ? 'g' : 0;
        case '|': return b == '|' ? 'o' : 0;
        default: return 0;
    }
}

}  // namespace

// The set's closing NUL is never compared, so a NUL c gives 0.
int IsCharInSet(char c, const char* set) {
    for (; *set; ++set) {
        if (*set == c) return 1;
    }
    return 0;
}

Literal ScanFloatLiteral(const char*& cursor, uint8_t*& write, const uint8_t* writeEnd) {
    const char* s = cursor;
    bool dot = false, exponent = false, digitSeen = false;
    size_t n = 0;
    // The run takes digits and '-' anywhere, one '.', and one exponent mark after a digit, '-' or
    // dot. There is no '+', so "1e+5" stops before the '+' and reads as 1.
    for (;; ++n) {
        char c = s[n];
        if (IsDigit(c) || c == '-') {
            digitSeen = true;
        } else if (c == '.' && !dot) {
            dot = true;
        } else if ((c == 'e' || c == 'E') && !exponent && (dot || digitSeen)) {
            exponent = true;
        } else {
            break;
        }
    }
    // The length is checked before copying into text, which holds MaxLiteralLength characters and
    // the NUL.
    if (n > static_cast<size_t>(MaxLiteralLength)) return Literal::TooLong;
    char text[MaxLiteralLength + 1];
    std::memcpy(text, s, n);
    text[n] = 0;
    // strtod reads the longest valid prefix: "1-2.5" gives 1, though all five characters are
    // consumed.
    const double value = std::strtod(text, nullptr);
    // A number is beyond the float range when rounding it to a float overflows; one between
    // FLT_MAX and the edge rounds to FLT_MAX, which is written as such.
    const double magnitude = std::fabs(value);
    // Against the edge, 1e39 is OutOfRange, while 3.4028235e38, just above FLT_MAX, is written as
    // FLT_MAX.
    if (!(magnitude < FloatOverflowEdge)) return Literal::OutOfRange;
    const float rounded = magnitude <= FLT_MAX ? static_cast<float>(value)
                          : value < 0          ? -FLT_MAX
                                               : FLT_MAX;
    Writer w{write, writeEnd};
    if (!w.PutFloat(rounded)) return Literal::NoRoom;
    // cursor and write move only on success, so a refused literal leaves both where they were.
    write = w.p;
    cursor = s + n;
    return Literal::Written;
}

Literal ScanIntLiteral(const char*& cursor, uint8_t*& write, const uint8_t* writeEnd) {
    const char* s = cursor;
    size_t n = 0;
    while (IsDigit(s[n]) || s[n] == '-') ++n;
    // A '.' or exponent mark right after the run makes the whole run scan again as a float, so
    // "12.5" is one Float token.
    if (s[n] == '.' || s[n] == 'e' || s[n] == 'E') return ScanFloatLiteral(cursor, write, writeEnd);
    if (n > static_cast<size_t>(MaxLiteralLength)) return Literal::TooLong;
    int32_t value = IntegerValue(s, n);
    uint8_t t = tag::Int;
    // An 'l' or 'L' suffix changes only the tag: the value is read the same way, the suffix is
    // consumed, and it falls outside the length check.
    if (s[n] == 'l' || s[n] == 'L') {
        t = tag::Long;
        ++n;
    }
    Writer w{write, writeEnd};
    if (!w.PutInt32(t, value)) return Literal::NoRoom;
    write = w.p;
    cursor = s + n;
    return Literal::Written;
}

int ScanTokens(const char* line, uint8_t* out, size_t room) {
    // The first byte is reserved for the leading '@'; two more bytes close the line.
    if (room < 3) return ScanFull;
    // The writer's end stops two bytes short of the room, so the End and Start marks written after
    // the loop fit in every case.
    Writer w{out + 1, out + room - 2};
    const int depthBefore = BraceDepth;
    bool complete = false;
    Fault fault = Fault::None;
    const char* c = line;

    while (*c && *c != '\n' && fault == Fault::None) {
        char ch = *c;
        bool ok = true;
        // Tabs, blanks and '#' are separators and write nothing.
        if (ch == '\t' || ch == ' ' || ch == '#') {
            ++c;
        } else if (ch == '"') {
            const char* s = ++c;
            c = StringLiteralEnd(s);
            size_t n = static_cast<size_t>(c - s);
            // The length is checked before writing; a string without its closing quote runs to the
            // end of the line.
            if (n > static_cast<size_t>(MaxLiteralLength)) {
                fault = Fault::TooLong;
                break;
            }
            ok = w.PutText(tag::String, s, n);
            if (*c == '"') ++c;
        } else if (ch == '\'') {
            if (!c[1] || c[1] == '\n') break;  // a quote at the end of the line ends it
            // A character literal is the Char tag and the one character after the quote; the room
            // test keeps both bytes or neither.
            ok = w.Room(2) && w.Put(tag::Char) && w.Put(static_cast<uint8_t>(c[1]));
            c += 2;
        } else if (IsCharInSet(ch, "!&+<=>|")) {
            uint8_t code = PairCode(ch, c[1]);
            ok = w.Put(code ? code : static_cast<uint8_t>(ch));
            c += code ? 2 : 1;
        } else if (IsCharInSet(ch, "*%^")) {
            ok = w.Put(static_cast<uint8_t>(ch));
            ++c;
        } else if (ch == '/') {
            // The rest of the line is a comment: ScanComment returns at once, and no lead or end
            // mark is written.
            if (c[1] == '/') return ScanComment;
            if (c[1] == '*') {
                c = PastBlockComment(c);
            } else {
                ok = w.Put('/');
                ++c;
            }
        } else if (ch == '(' || ch == ')') {
            // Parentheses after a plain command name are dropped, as ParenDropFlag rules.
            if (ParenDropFlag == 0) ok = w.Put(static_cast<uint8_t>(ch));
            ++c;
        } else if (ch == '.' && (IsDigit(c[1]) || c[1] == '-')) {
            fault = LiteralFault(ScanFloatLiteral(c, w.p, w.end));
        } else if (IsDigit(ch) || ch == '-') {
            fault = LiteralFault(ScanIntLiteral(c, w.p, w.end));
        } else if (IsLetter(ch) || ch == '_') {
            const char* s = c;
            while (IsNameChar(*c)) ++c;
            size_t n = static_cast<size_t>(c - s);
            if (n > static_cast<size_t>(MaxIdentifierLength)) {
                fault = Fault::TooLong;
                break;
            }
            char name[MaxIdentifierLength + 1];
            std::memcpy(name, s, n);
            name[n] = 0;
            // Declared variables get their own tag, which the parser turns into the "var" words;
            // they leave ParenDropFlag as it was.
            if (IsVariableDeclared(name)) {
                ok = w.PutText(tag::Variable, name, n);
            } else {
                ok = w.PutText(tag::Name, name, n);
                ParenDropFlag =
                    (std::strcmp(name, "if") == 0 || std::strcmp(name, "while") == 0) ? 0 : 1;
            }
        } else if (IsCharInSet(ch, "[],.;:{}~?")) {
            ok = w.Put(static_cast<uint8_t>(ch));
            if (ok) {
                if (ch == ';') ParenDropFlag = 0;
                if (ch == '{') ++BraceDepth;
                if (ch == '}') --BraceDepth;
                // A ';' or a brace marks the line complete, but scanning goes on to the end of the
                // line.
                if (ch == ';' || ch == '{' || ch == '}') complete = true;
            }
            ++c;
        } else {
            ++c;  // anything else is passed over
        }
        // A failed write that set no other fault means the buffer is full.
        if (!ok && fault == Fault::None) fault = Fault::Full;
    }

    if (fault != Fault::None) {
        BraceDepth = depthBefore;  // a refused line counts no brace
        out[0] = tag::Start;       // what the statement holds up to the refused token
        *w.p = tag::End;
    }
    if (fault == Fault::TooLong) return ScanTooLong;
    if (fault == Fault::OutOfRange) return ScanOutOfRange;
    if (fault == Fault::Full) return ScanFull;
    out[0] = tag::Start;
    // A complete line gets End then Start and returns the ScanComplete code rather than a length.
    if (complete) {
        *w.p++ = tag::End;
        *w.p++ = tag::Start;
        return ScanComplete;
    }
    *w.p = tag::Start;  // overwritten by the next line's leading '@'
    // Returns the bytes written, the lead mark included and the trailing Start left out: "move 1"
    // gives 1 + 6 + 5 = 12, and the next line is scanned at out + 12.
    return static_cast<int>(w.p - out);
}

// Follows a dropped line's raw text one character at a time. Strings, one-character quotes and
// comments hide braces and ';'. In code, '{' and '}' move depth_, lowest_ keeps the lowest depth
// reached, and any of ';', '{' or '}' marks the line complete.
void DroppedText::Take(char c) {
    switch (within_) {
        case Within::Code: break;
        case Within::Slash:
            // A '/' waits for the next character to tell a comment from a lone '/'.
            within_ = c == '/' ? Within::LineComment : c == '*' ? Within::Comment : Within::Code;
            if (within_ != Within::Code) return;  // the '*' of "/*" closes nothing: "/*/" goes on
            break;  // a '/' of its own: the character is read as any other
        case Within::String:
            if (c == '"') within_ = Within::Code;
            return;
        case Within::Quote: within_ = Within::Code; return;  // the literal's one character
        case Within::Comment:
        case Within::CommentStar:
            if (within_ == Within::CommentStar && c == '/')
                within_ = Within::Code;
            else
                within_ = c == '*' ? Within::CommentStar : Within::Comment;
            return;
        case Within::LineComment: return;
    }
    switch (c) {
        case '"': within_ = Within::String; break;
        case '\'': within_ = Within::Quote; break;
        case '/': within_ = Within::Slash; break;
        case '{':
            ++depth_;
            complete_ = true;
            break;
        case '}':
            lowest_ = std::min(lowest_, --depth_);
            complete_ = true;
            break;
        case ';': complete_ = true; break;
        default: break;
    }
}

// Stops at the line feed or the NUL.
void DroppedText::Take(const char* line) {
    for (; *line && *line != '\n'; ++line) Take(*line);
}

// A "//" met on the line wins over completeness. depth_ and lowest_ are kept for the next line,
// since a dropped block spans lines.
int DroppedText::EndLine() {
    const int result = within_ == Within::LineComment ? ScanComment
                       : complete_                    ? ScanComplete
                                                      : ScanGoesOn;
    within_ = Within::Code;  // literals and comments end with their line
    complete_ = false;
    return result;
}

// The count is clamped to INT_MAX / 2 either way, so twice the count, which CloseBlocks takes from
// BraceDepth, stays within int.
int BlockCount(long long blocks) {
    constexpr long long Most = INT_MAX / 2;
    return static_cast<int>(std::clamp(blocks, -Most, Most));
}

// The blocks closed below the depth the text began at: with depth_ and lowest_ at zero, "} } {"
// ends at depth -1 with lowest -2 and closes 2.
int DroppedText::OuterBlocksClosed() const { return BlockCount(-lowest_); }

// Steps past one encoded token: the tag and four bytes for a number, one byte for Char, through
// the NUL for text, and one byte for anything else; it never passes end.
const uint8_t* SkipToken(const uint8_t* p, const uint8_t* end) {
    if (p >= end) return end;
    uint8_t t = *p++;
    switch (t) {
        case tag::Int:
        case tag::Long:
        case tag::Float: return end - p >= 4 ? p + 4 : end;
        case tag::Char: return p < end ? p + 1 : end;
        case tag::String:
        case tag::Name:
        case tag::Variable:
            while (p < end && *p) ++p;
            return p < end ? p + 1 : end;
        default: return p;
    }
}

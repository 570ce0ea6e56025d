/*
 * Reads a statement that the tokenizer encoded into the shared Parsed: its words, numbers and
 * group words. A keyword goes to HandleKeyword, and any other first word is appended to the stream
 * while compiling; a statement passed over only yields its keyword. WordReader walks the tagged
 * bytes once, and ReadWords resets Parsed's counts before each statement. The argument accessors
 * later read Parsed by index, with defaults for missing entries. Braces met here move BlockLevel
 * and also BraceDepth, on top of the tokenizer's own BraceDepth step for the same brace, so
 * CloseBlocks takes two from BraceDepth for each block.
 */
#include "script/parser.h"

#include <cmath>
#include <cstring>

#include "platform/message_box.h"
#include "script/keywords.h"
#include "script/messages.h"
#include "script/stream.h"
#include "script/tokenizer.h"

int RunMode = RunModeCompile;
ParsedStatement Parsed;
int BlockLevel = 0;

namespace {

// The four bytes after a Float tag, least significant first, as the tokenizer's Writer put them;
// the bits are copied, not converted, so the float's exact pattern comes back.
float ReadFloat(const uint8_t* p) {
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(p[i]) << (8 * i);
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}

// The same byte order for Int and Long; the 32 bits are read as signed, so bytes FF FF FF FF give
// -1.
int32_t ReadInt(const uint8_t* p) {
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(p[i]) << (8 * i);
    return static_cast<int32_t>(u);
}

// Phase 1: words and numbers. False when the statement is refused. For a statement passed over,
// it shows no box and moves no brace counter.
class WordReader {
public:
    WordReader(const uint8_t* p, const uint8_t* end, bool passOver)
        : p_(p), end_(end), passOver_(passOver) {}

    // Stops at the first End tag or the buffer end; it returns false only through Refuse, after
    // which ReadWords clears the counts.
    bool Read() {
        while (p_ < end_ && *p_ != tag::End) {
            uint8_t t = *p_;
            switch (t) {
                case ' ':
                case ',':
                case '.':
                case ';':
                case '`':
                // Separators are passed over, and so are the Start bytes that lead each gathered
                // line, so a statement gathered from several lines reads as one.
                case tag::Start: ++p_; break;
                case tag::Float:
                case tag::Int:
                case tag::Long:
                    // A number cut off by the buffer end ends the read with what has been
                    // gathered, and the statement is still accepted.
                    if (end_ - p_ < 5) return Stop();
                    // Int and Long values are both kept as floats, so integers beyond 2^24 lose
                    // their low bits: 16777217 reads as 16777216.
                    if (!AddNumber(t == tag::Float ? ReadFloat(p_ + 1)
                                                   : static_cast<float>(ReadInt(p_ + 1))))
                        return false;
                    p_ += 5;
                    break;
                case tag::String:
                case tag::Name: {
                    const uint8_t* next = SkipToken(p_, end_);
                    // TextLength drops the closing NUL, so the name "move" gives a 4-byte word.
                    if (!AddWord(p_ + 1, TextLength(p_ + 1, next))) return false;
                    p_ = next;
                    break;
                }
                case tag::Variable:
                    if (!Assignment()) return false;
                    break;
                case '(':
                    if (!GroupWord()) return false;
                    break;
                case ')':
                    Box(MsgUnmatchedRightParen, CaptionDebug);
                    ++p_;
                    break;
                // A brace here adds to the tokenizer's own BraceDepth step for the same brace; a
                // passed-over statement leaves both counters to the refusal's tally.
                case '{':
                    if (!passOver_) {
                        ++BlockLevel;
                        ++BraceDepth;
                    }
                    ++p_;
                    break;
                case '}':
                    if (!passOver_) {
                        --BlockLevel;
                        --BraceDepth;
                    }
                    ++p_;
                    break;
                default:
                    Box(MsgUnrecognizedToken, CaptionWarning);
                    // A Char token is skipped together with its character; any other unknown byte
                    // is skipped alone.
                    p_ = t == tag::Char ? SkipToken(p_, end_) : p_ + 1;
                    break;
            }
        }
        return true;
    }

private:
    static size_t TextLength(const uint8_t* s, const uint8_t* next) {
        size_t n = static_cast<size_t>(next - s);
        // When SkipToken stopped at the buffer end without a NUL, every byte counts.
        return (n > 0 && s[n - 1] == 0) ? n - 1 : n;
    }

    bool Stop() {
        p_ = end_;
        return true;
    }

    void Box(const char* text, const char* caption) const {
        if (!passOver_) platform::MessageBox(text, caption);
    }

    bool Refuse() {
        Box(MsgExceedParserToken, CaptionError);
        return false;
    }

    bool AddNumber(float v) {
        if (Parsed.NumberCount >= MaxNumbers) return Refuse();
        Parsed.StatementNumbers[Parsed.NumberCount++] = v;
        return true;
    }

    bool AddWord(const uint8_t* bytes, size_t n, bool variableMark = false) {
        // A word takes n bytes plus its NUL, so WordSize - 1 bytes is the longest accepted; a
        // refused word leaves the count and the earlier words as they were.
        if (Parsed.WordCount >= MaxWords || n >= static_cast<size_t>(WordSize)) return Refuse();
        int w = Parsed.WordCount++;
        std::memcpy(Parsed.StatementTokens[w], bytes, n);
        Parsed.StatementTokens[w][n] = 0;
        Parsed.WordLength[w] = static_cast<int>(n);
        Parsed.VariableMark[w] = variableMark;
        return true;
    }

    // A statement naming a declared variable: "var", the name, and the rest up to its ';'.
    bool Assignment() {
        // Three words are made: the marked "var", the name, and the encoded bytes that follow up
        // to and including the ';' (or up to the End tag). For "x = 5;" with x declared, the third
        // word holds the encoded "= 5;".
        static const uint8_t VarWord[] = {'v', 'a', 'r'};
        const uint8_t* next = SkipToken(p_, end_);
        if (!AddWord(VarWord, 3, true) || !AddWord(p_ + 1, TextLength(p_ + 1, next))) return false;
        const uint8_t* q = next;
        while (q < end_ && *q != tag::End && *q != ';') q = SkipToken(q, end_);
        // The ';' is taken into the third word, so the read loop does not meet it again.
        const uint8_t* stop = (q < end_ && *q == ';') ? q + 1 : q;
        if (!AddWord(next, static_cast<size_t>(stop - next))) return false;
        p_ = stop;
        return true;
    }

    // "(" through its matching ")", nested pairs counted.
    bool GroupWord() {
        // The word includes the opening '(' and, when found, its matching ')'; depth is 1 after
        // the first token, so "(a (b) c)" ends at the last ')'.
        const uint8_t* q = p_;
        int depth = 0;
        bool closed = false;
        while (q < end_ && *q != tag::End) {
            uint8_t t = *q;
            if (t == '{') {  // a brace inside an open group ends it
                ++q;
                break;
            }
            q = SkipToken(q, end_);
            if (t == '(') ++depth;
            if (t == ')' && --depth == 0) {
                closed = true;
                break;
            }
        }
        // An unclosed group still becomes a word, running to the End tag or through the '{'.
        if (!closed) Box(MsgNoMatchingRightParen, CaptionParenCheck);
        if (!AddWord(p_, static_cast<size_t>(q - p_))) return false;
        p_ = q;
        return true;
    }

    const uint8_t* p_;
    const uint8_t* end_;
    bool passOver_;
};

// Phase 1 into Parsed: Refused, Empty, or Command for a statement with words, not yet dispatched.
ParseResult ReadWords(const uint8_t* encoded, size_t size, bool passOver) {
    Parsed.TokenCount = 0;
    Parsed.WordCount = 0;
    Parsed.NumberCount = 0;
    // The first byte is the statement's lead mark; read as signed, a zero byte or one with its top
    // bit set makes the statement Empty before any word is read.
    if (size == 0 || static_cast<int8_t>(encoded[0]) <= 0) return ParseResult::Empty;

    WordReader reader(encoded + 1, encoded + size, passOver);
    if (!reader.Read()) {
        // Words written before the refusal keep their bytes; only the counts are cleared.
        Parsed.WordCount = 0;
        Parsed.NumberCount = 0;
        return ParseResult::Refused;
    }
    return Parsed.WordCount == 0 ? ParseResult::Empty : ParseResult::Command;
}

}  // namespace

// A negative count reopens blocks, as CloseConstruct passes minus a construct's net open braces.
// With count 2, BlockLevel falls by 2 and BraceDepth by 4.
void CloseBlocks(int count) {
    BlockLevel -= count;
    BraceDepth -= 2 * count;
}

// An exact, case-sensitive match against the table; the first equal entry wins.
int FindKeyword(const char* word) {
    for (int i = 0; i < KeywordCount; ++i) {
        if (std::strcmp(word, StatementKeywordTable[i]) == 0) return i;
    }
    return -1;
}

ParseResult ParseStatement(const uint8_t* encoded, size_t size) {
    const ParseResult words = ReadWords(encoded, size, false);
    if (words != ParseResult::Command) return words;

    int keyword = FindKeyword(Parsed.StatementTokens[0]);
    // A first word that is no keyword is a command: it is appended to the stream only while
    // compiling, and it stays in Parsed either way.
    if (keyword < 0) {
        if (RunMode == RunModeCompile) AppendStatement(encoded, size);
        return ParseResult::Command;
    }
    HandleKeyword(keyword, encoded, size);
    return ParseResult::Keyword;
}

// Refused and Empty statements both give -1, as does a first word that is no keyword.
int PassOverStatement(const uint8_t* encoded, size_t size) {
    if (ReadWords(encoded, size, true) != ParseResult::Command) return -1;
    return FindKeyword(Parsed.StatementTokens[0]);
}

int IntArg(const ParsedStatement& statement, int k) {
    // A missing number reads as 0, and so does NaN. Other values truncate toward zero or saturate:
    // -2.9 gives -2, and 3e9 gives 2147483647.
    if (k < 0 || k >= statement.NumberCount) return 0;
    float f = statement.StatementNumbers[k];
    if (std::isnan(f)) return 0;
    // 2147483647.0f rounds to 2^31, so this test catches every float the cast could not hold.
    if (f >= 2147483647.0f) return 2147483647;
    if (f <= -2147483648.0f) return -2147483647 - 1;
    return static_cast<int>(f);
}

const char* NameArg(const ParsedStatement& statement, int k) {
    bool marked = k >= 0 && k < statement.WordCount && statement.VariableMark[k];
    return WordArg(statement, marked ? k + 1 : k);
}

float FloatArg(const ParsedStatement& statement, int k) {
    if (k < 0 || k >= statement.NumberCount) return 0.0f;
    return statement.StatementNumbers[k];
}

const char* WordArg(const ParsedStatement& statement, int k) {
    if (k < 0 || k >= statement.WordCount) return "";
    return statement.StatementTokens[k];
}

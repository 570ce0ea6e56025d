#include "script/loader.h"

#include "platform/files.h"
#include "platform/message_box.h"
#include "script/limits.h"
#include "script/messages.h"
#include "script/parser.h"
#include "script/states.h"
#include "script/stream.h"
#include "script/tokenizer.h"

namespace {

// The statement being gathered, line by line.
uint8_t StatementBuffer[StatementBufferSize];

// What a statement refused whole (for a token or a line too long) drops with it, passed over with
// one box and nothing of it compiled: its lines; where it opens a block, the block up to its '}';
// and where it is an if or a while, its whole construct, through the endif or endwhile at which a
// false branch of it would end, with its else and the ifs and whiles inside and their own ends.
// The statements of a construct are tokenized and read for their keywords; the braces of all it
// drops are counted as compiled statements' braces, once the construct has ended, so that the
// counters end as they began where its braces pair. A line too long is read whole as it is read.
class Refusal {
public:
    DroppedText* Text() { return &text_; }
    // The lines of a refused statement (or of the block it opens) are being passed over.
    bool Dropping() const { return dropping_; }
    // The statements of a refused construct are being passed over.
    bool InConstruct() const { return construct_ >= 0; }

    // A statement refused at this line, whose first word is `keyword` (-1 for none); `line` is
    // the line, or null when the reader took it (a line too long).
    void Begin(int keyword, const char* line) {
        header_ = keyword == KeywordIf || keyword == KeywordWhile;
        dropping_ = true;
        TakeLine(line);
    }

    // The next line while Dropping(), or null when the reader took it.
    void TakeLine(const char* line) {
        if (line) text_.Take(line);
        const int end = text_.EndLine();
        if (end == ScanGoesOn) return;
        const bool header = header_ && end == ScanComplete;
        if (header || InConstruct()) {
            braces_ += text_.Braces();
            if (header) ++construct_;  // its statements are read from the next line on
        } else {
            if (text_.BlockOpen()) return;
            CloseBlocks(text_.OuterBlocksClosed());
        }
        text_ = DroppedText();
        dropping_ = false;
    }

    // The braces of a construct's line as tokenized, '{' minus '}'.
    void CountBraces(int braces) { braces_ += braces; }

    // A whole statement while InConstruct(): an if or a while opens a construct inside it, an
    // endif or an endwhile ends the innermost.
    void PassOver(const uint8_t* encoded, size_t size) {
        const int keyword = PassOverStatement(encoded, size);
        if (keyword == KeywordIf || keyword == KeywordWhile) ++construct_;
        if ((keyword == KeywordEndif || keyword == KeywordEndwhile) && --construct_ < 0)
            CloseConstruct();
    }

    // The end of the file, which ends whatever is being dropped.
    void EndFile() {
        if (dropping_ && !InConstruct()) CloseBlocks(text_.OuterBlocksClosed());
        if (InConstruct()) CloseConstruct();
    }

private:
    void CloseConstruct() {
        CloseBlocks(-BlockCount(braces_));
        braces_ = 0;
        construct_ = -1;
    }

    DroppedText text_;
    bool dropping_ = false;
    bool header_ = false;       // the statement being dropped is an if or a while
    long long construct_ = -1;  // the ifs and whiles open in a refused construct, -1 outside one
    long long braces_ = 0;      // '{' minus '}' of the construct so far
};

// The keyword a refused statement's first word is (-1 for none), as far as the statement's text
// before the refusal shows it: the lines gathered into `fill` bytes, and the refused line up to
// its refused token, tokenized there; or `cut`, the part kept of a line too long.
int RefusedKeyword(size_t fill, const char* cut) {
    if (cut) {
        const int braces = BraceDepth;
        ParenDropFlag = 0;
        const int r = ScanTokens(cut, StatementBuffer + fill, sizeof StatementBuffer - fill);
        BraceDepth = braces;
        if (r == ScanComment || r == ScanFull) return -1;
        if (r > 0) StatementBuffer[fill + static_cast<size_t>(r)] = tag::End;
    }
    return PassOverStatement(StatementBuffer, sizeof StatementBuffer);
}

}  // namespace

int ReadScriptLine(std::FILE* f, char (&line)[MotionLineSize], DroppedText* whole) {
    int length = 0;
    bool tooLong = false;
    int c;
    while ((c = std::fgetc(f)) != EOF && c != 0 && c != '\n') {
        if (c == '\r') continue;
        if (length < MotionLineSize - 1) {
            line[length++] = static_cast<char>(c);
            continue;
        }
        if (whole && !tooLong) {
            line[length] = 0;
            whole->Take(line);
        }
        if (whole) whole->Take(static_cast<char>(c));
        tooLong = true;
    }
    line[length] = 0;
    if (c == 0) std::ungetc(c, f);                 // the NUL stays the end for the next call
    if (c != '\n' && length == 0) return LineEnd;  // else a last line without its line feed
    return tooLong ? LineTooLong : LineRead;
}

int LoadScriptFile(const char* fileName) {
    // The boxes of the compile name the file and the line on which the statement begins.
    platform::BoxPlace place(fileName, platform::BoxPlace::Anew);
    StreamFile = fileName;
    std::FILE* f = platform::OpenTextFile(fileName);
    if (!f) {
        platform::MessageBox(MsgScriptFileOpenError, CaptionError);
        return 0;
    }
    StepRowCount = 0;
    StepLineCount = 0;

    int first = std::fgetc(f);
    if (first == 0) {
        std::fclose(f);
        platform::MessageBox(MsgFileReadingError, CaptionError);
        return 0;
    }
    if (first != EOF) std::ungetc(first, f);

    char line[MotionLineSize];
    size_t fill = 0;
    int result = 1;
    int lineNumber = 0;
    Refusal refusal;
    for (int read; (read = ReadScriptLine(f, line, refusal.Text())) != LineEnd;) {
        ++lineNumber;
        if (refusal.Dropping()) {  // no box of their own
            refusal.TakeLine(read == LineTooLong ? nullptr : line);
            continue;
        }
        if (fill == 0) CompileLine = lineNumber;  // a statement begins on this line
        place.SetLine(lineNumber);
        const bool quiet = refusal.InConstruct();  // a refused construct's statements
        if (read == LineTooLong) {
            if (!quiet) platform::MessageBox(MsgExceedLineSize, CaptionError);
            refusal.Begin(RefusedKeyword(fill, line), nullptr);
            fill = 0;
            continue;
        }
        if (line[0] == 0) continue;
        RunMode = RunModeCompile;
        ParenDropFlag = 0;
        const int braces = BraceDepth;
        int r = ScanTokens(line, StatementBuffer + fill, sizeof StatementBuffer - fill);
        if (quiet) {  // counted once the construct has ended
            refusal.CountBraces(BraceDepth - braces);
            BraceDepth = braces;
        }
        if (r == ScanComplete) {
            place.SetLine(CompileLine);
            if (quiet)
                refusal.PassOver(StatementBuffer, sizeof StatementBuffer);
            else
                ParseStatement(StatementBuffer, sizeof StatementBuffer);
            fill = 0;
        } else if (r == ScanComment) {
            fill = 0;
        } else if (r == ScanTooLong || r == ScanOutOfRange) {
            if (!quiet)
                platform::MessageBox(r == ScanTooLong ? MsgExceedTokenSize : MsgNumberOutOfRange,
                                     CaptionError);
            refusal.Begin(RefusedKeyword(fill, nullptr), line);
            fill = 0;
        } else if (r == ScanFull) {
            place.SetLine(CompileLine);
            platform::MessageBox(MsgExceedBufferSize, CaptionError);
            result = 0;
            break;
        } else {
            fill += static_cast<size_t>(r);
        }
    }
    std::fclose(f);
    refusal.EndFile();
    if (OpenStateIndex >= 1) EndState();  // the file's last state
    return result;
}

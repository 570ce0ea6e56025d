#include "script/loader.h"

#include "platform/files.h"
#include "platform/message_box.h"
#include "script/messages.h"
#include "script/parser.h"
#include "script/states.h"
#include "script/stream.h"
#include "script/tokenizer.h"

namespace {

// The statement being gathered, line by line.
uint8_t StatementBuffer[StatementBufferSize];

// Ends a line of a refused statement or of the block it opens: whether they go on over the next
// line. Where they end, the blocks from outside that their '}' closed are closed, and the pass
// starts anew for the next refusal.
bool DropGoesOn(DroppedText& dropped) {
    if (dropped.EndLine() == ScanGoesOn || dropped.BlockOpen()) return true;
    CloseBlocks(dropped.OuterBlocksClosed());
    dropped = DroppedText();
    return false;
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
    // A statement refused whole (for a token or a line too long) is passed over up to its end,
    // and where it opens a block, up to the block's '}': one box, and nothing of them compiled.
    // A line too long is read whole by the pass as it is read.
    DroppedText dropped;
    bool dropping = false;
    for (int read; (read = ReadScriptLine(f, line, &dropped)) != LineEnd;) {
        ++lineNumber;
        if (dropping) {  // no box of their own
            if (read != LineTooLong) dropped.Take(line);
            dropping = DropGoesOn(dropped);
            continue;
        }
        if (fill == 0) CompileLine = lineNumber;  // a statement begins on this line
        place.SetLine(lineNumber);
        if (read == LineTooLong) {
            platform::MessageBox(MsgExceedLineSize, CaptionError);
            fill = 0;
            dropping = DropGoesOn(dropped);
            continue;
        }
        if (line[0] == 0) continue;
        RunMode = RunModeCompile;
        ParenDropFlag = 0;
        int r = ScanTokens(line, StatementBuffer + fill, sizeof StatementBuffer - fill);
        if (r == ScanComplete) {
            place.SetLine(CompileLine);
            ParseStatement(StatementBuffer, sizeof StatementBuffer);
            fill = 0;
        } else if (r == ScanComment) {
            fill = 0;
        } else if (r == ScanTooLong || r == ScanOutOfRange) {
            platform::MessageBox(r == ScanTooLong ? MsgExceedTokenSize : MsgNumberOutOfRange,
                                 CaptionError);
            fill = 0;
            dropped.Take(line);
            dropping = DropGoesOn(dropped);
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
    if (dropping) CloseBlocks(dropped.OuterBlocksClosed());
    if (OpenStateIndex >= 1) EndState();  // the file's last state
    return result;
}

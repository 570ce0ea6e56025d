#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "dummy_screen.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/quit_signals.h"
#include "platform/random.h"

namespace fs = std::filesystem;

namespace {

struct TempDir {
    fs::path path;
    TempDir() {
        path = fs::temp_directory_path() / ("dusk_files_" + std::to_string(::getpid()));
        fs::create_directories(path / "Sub" / "Deeper");
        std::ofstream(path / "Sub" / "Deeper" / "Level.TXT") << "hello";
        std::ofstream(path / "a.scp") << "x";
        std::ofstream(path / "B.SCP") << "y";
        std::ofstream(path / "c.txt") << "z";
    }
    ~TempDir() { fs::remove_all(path); }
};

}  // namespace

TEST(Files, WindowsStyleNamesResolveCaseInsensitivelyPerComponent) {
    TempDir t;
    std::string name = t.path.string() + "\\sub\\DEEPER\\level.txt";
    FILE* f = platform::OpenFile(name, "rb");
    ASSERT_NE(f, nullptr);
    char buf[8] = {};
    EXPECT_EQ(std::fread(buf, 1, 5, f), 5u);
    std::fclose(f);
    EXPECT_STREQ(buf, "hello");
    EXPECT_EQ(platform::OpenFile(t.path.string() + "/sub/missing.txt", "rb"), nullptr);
}

TEST(Files, FindFilesMatchesSuffixIgnoringCase) {
    TempDir t;
    auto names = platform::FindFiles(t.path.string(), ".scp");
    std::sort(names.begin(), names.end());
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], "B.SCP");
    EXPECT_EQ(names[1], "a.scp");
}

namespace {

// What the reader gets of `size` bytes, waiting up to a second.
std::string ReadUpTo(int reader, size_t size) {
    std::string got;
    char block[256];
    for (int waits = 0; got.size() < size && waits < 50; ++waits) {
        pollfd ready{reader, POLLIN, 0};
        if (poll(&ready, 1, 20) != 1) continue;
        const ssize_t n = ::read(reader, block, std::min(sizeof block, size - got.size()));
        if (n > 0) got.append(block, static_cast<size_t>(n));
    }
    return got;
}

// The lowest descriptor number free.
int LowestFree() {
    const int probe = dup(STDIN_FILENO);
    close(probe);
    return probe;
}

}  // namespace

// Each box is also a line of its own on the standard error, every line of every box: on a pipe,
// a terminal (its reader on the master side) and a terminal's master side (its reader on the
// other). The description opened for a line is closed after it, and on a named pipe whose reader
// has gone the lines are lost, none going into a file opened after one.
TEST(MessageBoxes, HeadlessBoxesAreRecordedAndAnswered) {
    platform::SetBoxEcho(true);
    // As the game ignores it: a write to a pipe without a reader fails.
    const auto pipeAction = std::signal(SIGPIPE, SIG_IGN);
    const std::string path =
        (fs::temp_directory_path() / "dusk_echo_").string() + std::to_string(::getpid());
    enum Output { Pipe, Terminal, TerminalMaster, PipeWithoutReader };
    for (const Output output : {Pipe, Terminal, TerminalMaster, PipeWithoutReader}) {
        SCOPED_TRACE(output);
        platform::ClearRecordedBoxes();
        int ends[2];  // read, written
        termios raw{};
        cfmakeraw(&raw);
        if (output == Pipe) {
            ASSERT_EQ(pipe(ends), 0);
        } else if (output != PipeWithoutReader) {
            ASSERT_EQ(openpty(&ends[0], &ends[1], nullptr, &raw, nullptr), 0);
            if (output == TerminalMaster) std::swap(ends[0], ends[1]);
        } else {
            ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
            ends[0] = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
            ends[1] = ::open(path.c_str(), O_WRONLY);
            close(ends[0]);
        }
        const int standardError = dup(STDERR_FILENO);
        dup2(ends[1], STDERR_FILENO);
        close(ends[1]);
        const int free = LowestFree();
        {
            platform::BoxPlace script("ate", platform::BoxPlace::Anew, 7);
            EXPECT_EQ(platform::MessageBox("State not Defined!", "State Exec Debug"),
                      platform::IDOK);
        }
        const int later = ::open((path + ".later").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        platform::SetRecordedBoxAnswer(platform::IDCANCEL);
        EXPECT_EQ(platform::MessageBox("t", "c", platform::MB_OKCANCEL), platform::IDCANCEL);
        platform::SetRecordedBoxAnswer(platform::IDOK);
        close(later);
        EXPECT_EQ(LowestFree(), free);
        if (output != PipeWithoutReader) {
            const std::string lines = "[State Exec Debug] State not Defined!\nate, line 7\n[c] t\n";
            EXPECT_EQ(ReadUpTo(ends[0], lines.size()), lines);
            close(ends[0]);
        }
        dup2(standardError, STDERR_FILENO);
        close(standardError);
        EXPECT_EQ(fs::file_size(path + ".later"), 0u);
        fs::remove(path);
        fs::remove(path + ".later");
        ASSERT_EQ(platform::RecordedBoxes().size(), 2u);
        EXPECT_EQ(platform::RecordedBoxes()[0].caption, "State Exec Debug");
        EXPECT_EQ(platform::RecordedBoxes()[0].text, "State not Defined!");
        EXPECT_EQ(platform::RecordedBoxes()[1].style, platform::MB_OKCANCEL);
    }
    std::signal(SIGPIPE, pipeAction);
    platform::ClearRecordedBoxes();
}

// A box that cannot be shown on the screen, or is not shown as the game ends after a quit
// signal, is a line on the standard error, with its place, and takes the answer of a box closed
// without a button.
TEST(MessageBoxes, ABoxThatCannotBeShownIsALineAndTakesItsDefaultAnswer) {
    DummyScreen screen;
    if (screen.WasUp()) GTEST_SKIP() << "the video is up on a screen";
    ASSERT_FALSE(platform::Headless());
    platform::ClearRecordedBoxes();
    testing::internal::CaptureStderr();
    {
        platform::BoxPlace script("ate", platform::BoxPlace::Anew, 7);
        EXPECT_EQ(platform::MessageBox("Quit?", "Msg", platform::MB_YESNO), platform::IDNO);
    }
    EXPECT_EQ(platform::MessageBox("t", "c", platform::MB_OKCANCEL), platform::IDCANCEL);
    EXPECT_EQ(platform::MessageBox("t", "c"), platform::IDOK);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[Msg] Quit?\nate, line 7\n[c] t\n[c] t\n");
    EXPECT_TRUE(platform::RecordedBoxes().empty());
    // Once a quit signal has come, no box is shown, and each is still its line.
    platform::CatchQuitSignals();
    ASSERT_EQ(raise(SIGTERM), 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(platform::MessageBox("t", "c", platform::MB_OKCANCEL), platform::IDCANCEL);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[c] t\n");
    platform::CatchQuitSignals();  // forgets it
    for (const int quit : {SIGINT, SIGTERM, SIGHUP}) std::signal(quit, SIG_DFL);
    platform::ClearRecordedBoxes();
}

// A box names the innermost file its text does not name; a name inside a word of the text does
// not count. A file's count starts anew with each reading and goes on while its script runs. A
// box left out is shown at a fault's end only while the line it was asked at stands.
TEST(MessageBoxes, BoxesNameTheirFileAndAreCountedPerFile) {
    platform::ClearRecordedBoxes();
    platform::SetBoxEcho(false);
    auto last = [] { return platform::RecordedBoxes().back().place; };
    {
        platform::BoxPlace script("ate", platform::BoxPlace::Anew, 7);
        platform::BoxPlace unnamed("", platform::BoxPlace::Anew);
        platform::MessageBox("State not defined!", "state debug");
        EXPECT_EQ(last(), "ate, line 7");
        {
            platform::BoxPlace picture("a.bmp", platform::BoxPlace::Anew);
            platform::MessageBox("Open a.bmp failed.", "ERROR");
            EXPECT_EQ(last(), "ate, line 7");
            platform::MessageBox("Create a BMP surface failed!", "ERROR");
            EXPECT_EQ(last(), "a.bmp");
        }
        platform::MessageBox("Level file ate holds no cube!", "Msg");
        EXPECT_EQ(last(), "");
        // The same text from another line is another box; from the same line again, none.
        script.SetLine(9);
        platform::MessageBox("State not defined!", "state debug");
        platform::MessageBox("State not defined!", "state debug");
        EXPECT_EQ(platform::RecordedBoxes().size(), 5u);
        EXPECT_EQ(last(), "ate, line 9");
        for (int i = 0; platform::RecordedBoxes().size() < 20 && i < 20; ++i) {
            platform::MessageBox("Box " + std::to_string(i), "debug");
        }
        // The box of the picture counted against the script, as it named it.
        EXPECT_EQ(platform::RecordedBoxes().size(), 13u);
        script.SetLine(10);
        EXPECT_EQ(platform::ShowBoxLeftOut(), 0);
        {
            platform::BoxPlace picture("b.bmp", platform::BoxPlace::Anew);
            platform::MessageBox("Open b.bmp failed.", "ERROR");
        }
        EXPECT_EQ(platform::ShowBoxLeftOut(), platform::IDOK);
        EXPECT_EQ(last(), "ate, line 10");
    }
    {
        platform::BoxPlace run("ate", platform::BoxPlace::GoOn, 3);
        platform::MessageBox("Another text", "debug");
        EXPECT_EQ(platform::RecordedBoxes().size(), 14u);
        platform::MessageBox("Another text", "debug");  // left out
    }
    // The run has ended: a fault's end without a box of its own shows none.
    EXPECT_EQ(platform::ShowBoxLeftOut(), 0);
    EXPECT_EQ(platform::RecordedBoxes().size(), 14u);
    {
        platform::BoxPlace reading("ate", platform::BoxPlace::Anew);
        platform::MessageBox("State not defined!", "state debug");
        EXPECT_EQ(platform::RecordedBoxes().size(), 15u);
    }
    platform::MessageBox("State not defined!", "state debug");  // no place: not counted
    EXPECT_EQ(last(), "");
    EXPECT_EQ(platform::RecordedBoxes().size(), 16u);
    platform::ClearRecordedBoxes();
    platform::SetBoxEcho(true);
}

// A text names the file only by its whole name: a name that holds the file's name with more
// before or after it is another file's, and the box keeps the file's place.
TEST(MessageBoxes, ATextNamesTheFileOnlyByItsWholeName) {
    platform::ClearRecordedBoxes();
    platform::SetBoxEcho(false);
    const std::pair<std::string, std::string> boxes[] = {
        {"Open room1.cub.bak failed.", "room1.cub, line 39"},
        {"Open xroom1.cub failed.", "room1.cub, line 39"},
        {"Open room1.cub2 failed.", "room1.cub, line 39"},
        {"Open old/room1.cub failed.", "room1.cub, line 39"},
        {"Open old\\room1.cub failed.", "room1.cub, line 39"},
        {"Open room1.cub failed.", "demo.lvl, line 5"},
        {"D3D: Open file room1.cub failed!\r\n", "demo.lvl, line 5"},
    };
    {
        platform::BoxPlace level("demo.lvl", platform::BoxPlace::Anew, 5);
        platform::BoxPlace cube("room1.cub", platform::BoxPlace::Anew, 39);
        for (const auto& [text, place] : boxes) {
            platform::MessageBox(text, "ERROR");
            EXPECT_EQ(platform::RecordedBoxes().back().place, place) << text;
        }
    }
    EXPECT_EQ(platform::RecordedBoxes().size(), std::size(boxes));
    platform::ClearRecordedBoxes();
    platform::SetBoxEcho(true);
}

TEST(Random, FifteenBitSequenceIsRepeatableAndInRange) {
    platform::SRand(1);
    int first[4];
    for (int& v : first) v = platform::Rand();
    EXPECT_EQ(first[0], 41);  // the first draw of seed 1
    platform::SRand(1);
    for (int v : first) EXPECT_EQ(platform::Rand(), v);
    platform::SRand(12345);
    for (int i = 0; i < 10000; ++i) {
        int v = platform::Rand();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, platform::RAND_MAX15);
    }
}

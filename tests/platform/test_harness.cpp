// The scripted test harness: the script reader, when commands land, and the frame limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/graphics.h"
#include "platform/harness.h"
#include "platform/input.h"

namespace {

// Harness, input and graphics state outlive a single test, so they are reset on the way in. The
// harness and the input are reset again on the way out, so that a started script or a held button
// does not reach the next test.
class HarnessTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGraphicsState();
        ResetInputState();
        ResetHarness();
        // HarnessInit reads both variables, so a value from the shell that runs the tests would
        // change what a test sees.
        unsetenv("ZERKON_SCRIPT");
        unsetenv("ZERKON_FRAMES");
    }
    void TearDown() override {
        unsetenv("ZERKON_SCRIPT");
        unsetenv("ZERKON_FRAMES");
        ResetHarness();
        ResetInputState();
    }

    // Starts a script straight from text, with neither a file nor the environment. The default
    // limit of -1 means no limit. A script that does not parse fails the test, but the assertion
    // returns only from this helper and the caller runs on.
    static void start(const std::string& script, int frameLimit = -1) {
        std::vector<ScriptCommand> cmds;
        std::string error;
        ASSERT_TRUE(ParseScript(script, cmds, error)) << error;
        HarnessStart(std::move(cmds), frameLimit);
    }

    // The path depends on the process id alone, so a second call in one test overwrites the first
    // file. The test of a script cut short while it runs relies on that.
    std::string writeScript(const std::string& text) {
        auto dir = std::filesystem::temp_directory_path();
        std::string path = (dir / ("zerkon_harness_" + std::to_string(::getpid()) + ".txt")).string();
        // The stream is a temporary, destroyed at the end of this statement, so the text is
        // flushed and the file closed before the path is handed out.
        std::ofstream(path, std::ios::binary) << text;
        scriptPath_ = path;
        return path;
    }
    // Runs after TearDown, so the harness is reset before its file goes. It also cleans up when an
    // assertion leaves the test early, and a file the test has already removed does no harm, as
    // the result is ignored.
    ~HarnessTest() override {
        if (!scriptPath_.empty()) std::remove(scriptPath_.c_str());
    }

private:
    std::string scriptPath_;
};

TEST(ScriptParser, ReadsEveryCommand) {
    const std::string text =
        "# a comment\n"
        "\n"
        "0 move 512 384.5\r\n"
        "   \t\n"
        "1 press left\n"
        "2 release RIGHT\n"
        "  # indented comment\n"
        "3 click right\n"
        "4 key escape\n"
        "5 type Hello  w\xC3\xB3rld\n"
        "6 shot out/frame 6.png\n"
        "7 QUIT\n"
        "8 move -3 +4\n"
        "9 span held";
    std::vector<ScriptCommand> cmds;
    std::string error;
    ASSERT_TRUE(ParseScript(text, cmds, error)) << error;
    struct Expect {
        int frame;
        const char* verb;
        std::vector<std::string> args;
        int line;
    };
    const Expect expect[] = {
        {0, "move", {"512", "384.5"}, 3},      {1, "press", {"left"}, 5},
        {2, "release", {"RIGHT"}, 6},          {3, "click", {"right"}, 8},
        {4, "key", {"escape"}, 9},             {5, "type", {"Hello  w\xC3\xB3rld"}, 10},
        {6, "shot", {"out/frame 6.png"}, 11},  {7, "quit", {}, 12},
        {8, "move", {"-3", "+4"}, 13},         {9, "span", {"held"}, 14},
    };
    // Must stop the test on a mismatch, as the loop below indexes expect by the size of cmds.
    ASSERT_EQ(cmds.size(), std::size(expect));
    for (size_t i = 0; i < cmds.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cmds[i].frame, expect[i].frame);
        EXPECT_EQ(cmds[i].verb, expect[i].verb);
        EXPECT_EQ(cmds[i].args, expect[i].args);
        EXPECT_EQ(cmds[i].line, expect[i].line);
    }
}

TEST(ScriptParser, EmptyScriptsAndByteOrderMark) {
    std::vector<ScriptCommand> cmds;
    std::string error;
    // A script with no commands is a success, and so is one that holds nothing but a byte order
    // mark.
    for (const char* text : {"", "\n\n", "# only\n#comments", "\xEF\xBB\xBF"}) {
        EXPECT_TRUE(ParseScript(text, cmds, error)) << error;
        EXPECT_TRUE(cmds.empty());
    }
    // The literal is in two pieces because a hex escape takes in all hex digits that follow it:
    // joined, the 2 would become part of the last escape.
    ASSERT_TRUE(ParseScript("\xEF\xBB\xBF" "2 quit\n", cmds, error)) << error;
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].frame, 2);
}

TEST(ScriptParser, MalformedLineIsNamed) {
    // The kinds of mistake: a frame that is not a whole number from 0 up or does not fit an int,
    // an unknown verb, button or key, too few or too many arguments, and coordinates that are not
    // finite (1e999 overflows). A wait needs an event and a frame count above 0.
    const char* bad[] = {
        "x move 1 2",  "-1 quit",      "5",           "5 jump",       "5 move 1",
        "5 move a b",  "5 move 1 2 3", "5 move 1 nan", "5 move 1e999 2", "5 press up",
        "5 click",     "5 release",    "5 key",       "5 key FOO",    "5 key A B",
        "5 type",      "5 shot",       "5 quit now",  "99999999999 quit", "1.5 quit",
        "5 wait",      "0 wait place MAPA", "5 span",   "5 span a b",
    };
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        std::vector<ScriptCommand> cmds;
        std::string error;
        // The bad line is the third, after a comment and a good command.
        std::string text = std::string("# header\n0 move 1 1\n") + line + "\n9 quit\n";
        EXPECT_FALSE(ParseScript(text, cmds, error));
        EXPECT_TRUE(cmds.empty());
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // message begins with the line number.
        EXPECT_EQ(error.rfind("line 3:", 0), 0u) << error;
        EXPECT_NE(error.find(line), std::string::npos) << error;
    }
}

// One frame of the program: read input, then the flip's harness step.
struct FrameInput {
    int hit = 0;
    bool down = false;
    int enterHits = 0;
    bool enterDown = false;
};

// PollSystem comes first, as the queries report the state it leaves. Button 1 is the script's
// "left" and button 2 its "right". A hit counts presses, while down is the state at the moment of
// asking.
FrameInput readFrame() {
    PollSystem();
    FrameInput f;
    f.hit = MouseHit(1);
    f.down = MouseDown(1);
    f.enterHits = KeyHit(KEY_ENTER);
    f.enterDown = KeyDown(KEY_ENTER);
    return f;
}

TEST_F(HarnessTest, ClickIsAHitInItsFrameAndReleasedInTheNext) {
    start("3 click left\n5 key ENTER\n");
    std::vector<FrameInput> frames;
    for (int f = 0; f < 7; ++f) {
        EXPECT_EQ(HarnessFrameNumber(), f);
        frames.push_back(readFrame());
        // This flip applies the input of frame f + 1, so the next round's read sees it: the click
        // of frame 3 lands in the flip at f = 2 and is let go in the flip at f = 3.
        EXPECT_FALSE(HarnessFrame());
    }
    for (int f = 0; f < 7; ++f) {
        SCOPED_TRACE(f);
        EXPECT_EQ(frames[f].hit, f == 3 ? 1 : 0);
        EXPECT_EQ(frames[f].down, f == 3);
        EXPECT_EQ(frames[f].enterHits, f == 5 ? 1 : 0);
        EXPECT_EQ(frames[f].enterDown, f == 5);
    }
    // Typed characters wait in a queue: this one came with frame 5 and is still there after frame
    // 6 has polled.
    EXPECT_EQ(GetChar(), 13) << "Enter also types a Return";
}

TEST_F(HarnessTest, FrameZeroAppliesAtStartAndLaterFramesAfterTheirFlip) {
    ASSERT_TRUE(Graphics(1024, 768));
    // The lines are out of frame order on purpose. The two UTF-8 bytes C3 A9 must come out of
    // GetChar as the single code E9, and an empty queue gives 0.
    start("2 move 10 20\n0 move 100 200\n0 type h\xC3\xA9\n1 press right\n4 release right\n");
    EXPECT_FLOAT_EQ(VirtualMouseX(), 100);
    EXPECT_FLOAT_EQ(VirtualMouseY(), 200);
    EXPECT_EQ(GetChar(), 'h');
    EXPECT_EQ(GetChar(), 0xE9);
    EXPECT_EQ(GetChar(), 0);
    EXPECT_FALSE(MouseDown(2));

    HarnessFrame();  // to frame 1
    EXPECT_TRUE(MouseDown(2));
    EXPECT_EQ(MouseHit(2), 1);
    EXPECT_FLOAT_EQ(VirtualMouseX(), 100);
    HarnessFrame();  // 2
    EXPECT_FLOAT_EQ(VirtualMouseX(), 10) << "commands out of order still land at their frame";
    EXPECT_FLOAT_EQ(VirtualMouseY(), 20);
    HarnessFrame();  // 3
    EXPECT_TRUE(MouseDown(2)) << "a press holds until its release";
    HarnessFrame();  // 4
    EXPECT_FALSE(MouseDown(2));
    CloseGraphics();
}

// A "wait" part starts in the frame its event comes, counts its frames from there and
// drops what the part before had left; events that are not awaited change nothing.
TEST_F(HarnessTest, WaitHoldsTheScriptUntilItsEventAndCountsFromThere) {
    // The first part runs from frame 0 and clicks in frame 1. "place MAPA" comes in frame 3, so
    // the second part's click is due in frame 3 + 2 = 5. The hits are therefore 1 and 5, with none
    // in frame 6.
    start("1 click left\n"
          "6 click left\n"  // left over when the wait ends: dropped
          "50 wait place MAPA\n"
          "2 click left\n"
          "50 wait play NORMAL\n"
          "50 wait play WIN\n");  // an empty part, started and left in one frame
    std::vector<int> hits;
    for (int f = 0; f < 12; ++f) {
        if (readFrame().hit) hits.push_back(f);
        if (f == 3) {
            HarnessMark("place MAIN-GAME");
            HarnessMark("place MAPA");
            HarnessMark("place MAPA");  // the next wait is for something else
        }
        EXPECT_FALSE(HarnessFrame());
    }
    EXPECT_EQ(hits, (std::vector<int>{1, 5}));
    HarnessMark("play NORMAL");
    HarnessMark("play WIN");
    EXPECT_FALSE(HarnessTimedOut());
}

// A shot is never dropped without a word: one whose frame does not come before the next
// part's wait does, or before the run ends, is named on standard error.
TEST_F(HarnessTest, AShotWhoseFrameNeverComesIsNamed) {
    // The wait ends at frame 2, well before the shot's frame 30. The second part counts from
    // there, so its quit falls in frame 2 + 1 = 3 and its shot in frame 2 + 40 = 42. The messages
    // give these frames of the whole run, not those of the part.
    start("30 shot late.png\n"
          "50 wait place MAPA\n"
          "1 quit\n"
          "40 shot after-quit.png\n");
    testing::internal::CaptureStderr();
    HarnessFrame();
    HarnessFrame();
    HarnessMark("place MAPA");  // at frame 2
    // The bound of 100 turns a run that does not end into a failed check instead of a hang.
    int frames = 0;
    while (!HarnessFrame() && frames < 100) ++frames;
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("shot late.png: not written: \"place MAPA\" came at frame 2, before the shot's frame 30"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("shot after-quit.png: not written: the run ended at frame 3, before the shot's frame 42"),
              std::string::npos)
        << err;
}

TEST_F(HarnessTest, AWaitThatRunsOutEndsTheRun) {
    start("10 wait place MAPA\n");
    int frames = 0;
    while (!HarnessFrame() && frames < 100) ++frames;
    // The flips of frames 0 to 10 return false, which makes eleven. The flip of frame 11 returns
    // true and leaves the loop uncounted.
    EXPECT_EQ(frames, 11) << "the run ends at the flip after the one past the wait's frames";
    EXPECT_TRUE(HarnessTimedOut());
    EXPECT_TRUE(HarnessQuitRequested());
}

TEST_F(HarnessTest, MoveIsInPictureCoordinatesOfTheLetterbox) {
    struct Case {
        int displayW, displayH;
        float virtW, virtH;  // as the letterbox sets them
        float x, y;          // where "move 0 0" lands in the virtual space
    };
    // The 1024 x 768 picture is centred in the virtual space and its offset cut to a whole number.
    // At 1920 x 1080, (1365.33 - 1024) / 2 = 170.67 gives 170; at 1280 x 1024, (819.2 - 768) / 2 =
    // 25.6 gives 25. The 800 x 600 space is smaller than the picture and gets no offset.
    const Case cases[] = {
        {1024, 768, 1024, 768, 0, 0},
        {1920, 1080, 1365.3334f, 768, 170, 0},
        {1280, 1024, 1024, 819.2f, 0, 25},
        {640, 480, 1024, 768, 0, 0},
        {800, 600, 800, 600, 0, 0},  // not a letterbox of the picture
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.displayW << "x" << c.displayH);
        ASSERT_TRUE(Graphics(c.displayW, c.displayH));
        // Has to come before start, which applies the move of frame 0 at once with the virtual
        // size then in force.
        SetVirtualResolution(c.virtW, c.virtH);
        start("0 move 0 0\n1 move 512 384\n");
        EXPECT_FLOAT_EQ(VirtualMouseX(), c.x);
        EXPECT_FLOAT_EQ(VirtualMouseY(), c.y);
        HarnessFrame();
        EXPECT_NEAR(VirtualMouseX(), c.x + 512, 1e-3);
        EXPECT_NEAR(VirtualMouseY(), c.y + 384, 1e-3);
    }
    CloseGraphics();
}

TEST_F(HarnessTest, QuitEndsAtTheFlipOfItsFrame) {
    // Like input, a quit is applied by the flip before its frame, here that of frame 1. The
    // request can then be seen during frame 2, while HarnessFrame does not return true until that
    // frame's own flip.
    start("2 quit\n");
    EXPECT_FALSE(HarnessFrame());  // flip of frame 0
    EXPECT_FALSE(HarnessQuitRequested());
    EXPECT_FALSE(HarnessFrame());  // frame 1
    EXPECT_TRUE(HarnessQuitRequested()) << "frame 2 is drawn knowing it is the last";
    EXPECT_TRUE(HarnessFrame());   // frame 2
}

TEST_F(HarnessTest, FrameLimitEndsAfterThatManyFrames) {
    for (int limit : {1, 3}) {
        // Starting again sets the frame number back to 0, so the second limit is counted afresh.
        // With a limit of 3, two flips return false and the third returns true.
        start("", limit);
        for (int i = 1; i < limit; ++i) EXPECT_FALSE(HarnessFrame()) << i;
        EXPECT_TRUE(HarnessFrame());
        EXPECT_EQ(HarnessFrameNumber(), limit);
    }
    start("");
    for (int i = 0; i < 100; ++i) ASSERT_FALSE(HarnessFrame()) << "no limit, no end";
}

TEST_F(HarnessTest, FlipEndsTheProgramThroughTheTerminateRequest) {
    // A limit without a script is enough for HarnessInit. Flip runs the harness step itself, and
    // when the second one reaches the limit it raises AppTerminate, leaving the program to close
    // down.
    setenv("ZERKON_FRAMES", "2", 1);
    ASSERT_TRUE(HarnessInit());
    ASSERT_TRUE(Graphics(1024, 768));
    Flip();
    EXPECT_FALSE(AppTerminate());
    Flip();
    EXPECT_TRUE(AppTerminate());
    CloseGraphics();
}

TEST_F(HarnessTest, InitReadsTheScriptFromTheEnvironment) {
    setenv("ZERKON_SCRIPT", writeScript("# test\n0 key SPACE\n1 quit\n").c_str(), 1);
    ASSERT_TRUE(HarnessInit());
    // The key is in already, before a flip or a poll, because HarnessInit applies the commands of
    // frame 0.
    EXPECT_EQ(KeyHit(KEY_SPACE), 1);
    EXPECT_FALSE(HarnessFrame());
    EXPECT_FALSE(KeyDown(KEY_SPACE));
    EXPECT_TRUE(HarnessFrame());
}

// A script file's parts after the first are read from it as they begin: the file stays open,
// so its removal after the start changes nothing, and a part that no longer reads as it did
// ends the run with a message.
TEST_F(HarnessTest, AScriptFilesPartsAreReadAsTheyBegin) {
    const std::string path = writeScript("\xEF\xBB\xBF# three parts\n"
                                         "1 click left\n"
                                         "50 wait place MAPA\n"
                                         "# the map\n"
                                         "2 click left\n"
                                         "50 wait play NORMAL\n"
                                         "1 key ENTER\n");
    setenv("ZERKON_SCRIPT", path.c_str(), 1);
    ASSERT_TRUE(HarnessInit());
    // On POSIX systems a removed file stays readable through a descriptor that is still open.
    std::remove(path.c_str());
    std::vector<int> hits, enters;
    for (int f = 0; f < 12; ++f) {
        const FrameInput in = readFrame();
        if (in.hit) hits.push_back(f);
        if (in.enterHits) enters.push_back(f);
        // The second part starts in frame 3, so its click is due in 5; the third starts in frame
        // 7, so its key is due in 8.
        if (f == 3) HarnessMark("place MAPA");
        if (f == 7) HarnessMark("play NORMAL");
        EXPECT_FALSE(HarnessFrame());
    }
    EXPECT_EQ(hits, (std::vector<int>{1, 5}));
    EXPECT_EQ(enters, (std::vector<int>{8}));
    EXPECT_FALSE(HarnessTimedOut());

    ResetHarness();
    setenv("ZERKON_SCRIPT", writeScript("0 move 1 1\n5 wait place MAPA\n1 click left\n").c_str(), 1);
    ASSERT_TRUE(HarnessInit());
    // Rewrites the same file in place, so the harness's open file is cut short too. Removing it
    // first would have left the old contents readable. The click after the wait is gone when the
    // mark asks for that part.
    writeScript("0 move 1 1\n");  // cut short while the program runs
    ::testing::internal::CaptureStderr();
    HarnessMark("place MAPA");
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("changed"), std::string::npos) << err;
    EXPECT_TRUE(HarnessQuitRequested());
    EXPECT_FALSE(readFrame().hit);
}

TEST_F(HarnessTest, InitRefusesBadScriptsAndLimitsWithAMessage) {
    struct Case {
        const char* script;   // nullptr: a file that does not exist
        const char* frames;   // nullptr: unset
        const char* message;  // part of what standard error says
    };
    // The last two cases use an empty script, which is valid, so that the frame limit alone can be
    // refused.
    const Case cases[] = {
        {"0 move 1 1\n\n3 fly away\n", nullptr, "line 3"},
        {nullptr, nullptr, "cannot read"},
        {"", "ten", "ZERKON_FRAMES"},
        {"", "-4", "ZERKON_FRAMES"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::string path = c.script ? writeScript(c.script) : "/nonexistent/zerkon/script.txt";
        setenv("ZERKON_SCRIPT", path.c_str(), 1);
        // The environment carries over from one case to the next, so a case without a limit has to
        // clear the variable.
        if (c.frames)
            setenv("ZERKON_FRAMES", c.frames, 1);
        else
            unsetenv("ZERKON_FRAMES");
        ::testing::internal::CaptureStderr();
        bool ok = HarnessInit();
        std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(ok);
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
}

TEST_F(HarnessTest, HeadlessShotWritesNothingAndSaysSo) {
    // With a real display the shot could be written, and the checks below would not apply.
    ASSERT_TRUE(IsHeadless());
    auto file = std::filesystem::temp_directory_path() / "zerkon_harness_shot.png";
    // A file left by an earlier run would fail the last check.
    std::filesystem::remove(file);
    start("1 shot " + file.string() + "\n");
    ::testing::internal::CaptureStdout();
    // A shot waits for the flip that ends its own frame, when the picture is drawn, whereas input
    // for frame 1 would be applied by this flip.
    HarnessFrame();  // flip of frame 0: not yet
    std::string before = ::testing::internal::GetCapturedStdout();
    ::testing::internal::CaptureStdout();
    HarnessFrame();  // flip of frame 1
    HarnessFrame();
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(before, "");
    EXPECT_NE(out.find(file.string()), std::string::npos) << out;
    // One line in all: the third flip must not report the shot again.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace

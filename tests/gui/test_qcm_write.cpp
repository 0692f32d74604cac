/*
 * Checks how a tree of named values is turned into text and bytes, and that reading gives the same
 * tree back. Values go in through setFloat and setString under a path such as "group::key" and an
 * index; toText renders the tree, save puts it on disk, and parseQCMText or loadQCMFile reads it
 * again. Numbers are held as text, so the stored form that getString returns and the written form
 * in the output are checked separately.
 */
#include <gtest/gtest.h>

#include "gui/data/qcmfile.h"
#include "fuzz/qcm_roundtrip.h"
#include "platform/files.h"
#include "platform/strings.h"
#include "test_qcm_support.h"

namespace {

using QcmSave = DataFileTest;

// The expected bytes are spelled out, so a change in a tab, blank, line end or digit count shows
// here. A closed top-level group is followed by an empty line.
TEST_F(QcmSave, SettingsFileByteExact) {
    auto f = createQCMFile();
    f->setFloat("settings::fullScreen", 1.0f, 0);
    f->setFloat("settings::wideScreen", 1.0f, 0);
    f->setFloat("settings::customCursor", 1.0f, 0);
    f->setFloat("settings::musicVolume", 0.5f, 0);
    f->setFloat("settings::soundVolume", 0.5f, 0);
    ASSERT_EQ(f->save(path("settings.dat")), 0);
    EXPECT_EQ(readBytes("settings.dat"),
              "settings {\n"
              "\tfullScreen = 1\n"
              "\twideScreen = 1\n"
              "\tcustomCursor = 1\n"
              "\tmusicVolume = 0.500000000\n"
              "\tsoundVolume = 0.500000000\n"
              "}\n"
              "\n");
}

TEST_F(QcmSave, EmptyTreeWritesZeroBytes) {
    auto f = createQCMFile();
    f->setFloat("rootOnly", 3.0f, 0);  // entries of the root are never written
    ASSERT_EQ(f->save(path("empty.dat")), 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "empty.dat"));
    EXPECT_EQ(readBytes("empty.dat"), "");
}

// Stored text has nine significant digits and a decimal point, so 1e8 ends in a bare point; from
// 1e9 up and for 0.0001 the exponent form takes over, as with printf's %#.9g. Writing drops a
// fraction of zeros, 60.0000000 to 60, but leaves exponent forms whole: cutting 1.00000000e+09 to
// 1 would change the value.
TEST(QcmFloatText, NineSignificantDigits) {
    const struct {
        float value;
        const char* stored;
        const char* written;
    } cases[] = {
        {0.8f, "0.800000012", "0.800000012"},
        {0.5f, "0.500000000", "0.500000000"},
        {1.0f, "1.00000000", "1"},
        {60.0f, "60.0000000", "60"},
        {0.05f, "0.0500000007", "0.0500000007"},
        {1e8f, "100000000.", "100000000"},
        {1e9f, "1.00000000e+09", "1.00000000e+09"},
        {1e10f, "1.00000000e+10", "1.00000000e+10"},
        {-2.0f, "-2.00000000", "-2"},
        {0.0001f, "9.99999975e-05", "9.99999975e-05"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        auto f = createQCMFile();
        f->setFloat("g::v", c.value, 0);
        EXPECT_EQ(f->getString("g::v", 0), c.stored);
        EXPECT_EQ(f->toText(), std::string("g {\n\tv = ") + c.written + "\n}\n\n");
    }
}

// A whole number loses what follows it, so 12abc gives 12; the empty text and abc give 0, and
// minus zero loses its sign. A fraction other than zero or an exponent keeps the text exactly as
// it is, which is why " 2.5" keeps its blank while " 5" does not.
TEST(QcmNumberText, WholeNumbersLoseTheirFraction) {
    const struct {
        const char* stored;
        const char* written;
    } cases[] = {
        {"1.00000000", "1"},     {"12abc", "12"},   {"-0.00000000", "0"},
        {"abc", "0"},            {"", "0"},         {"0.500000000", "0.500000000"},
        {"1.00000000e+10", "1.00000000e+10"},       {" 5", "5"},
        {" 2.5", " 2.5"},        {"-3", "-3"},      {"1e3", "1e3"},
        {"2.5\"x", "2.5\"x"},      {" 7\" 1", "7"},
        {"$10", "$10"},          {" -7.00000000", "-7"},
    };
    for (const auto& c : cases) EXPECT_EQ(qcmNumberText(c.stored), c.written) << c.stored;
}

TEST(QcmSet, GrowingAnIndexFillsWithEmptyValues) {
    auto f = createQCMFile();
    // Index 3 on a new entry creates values 0 to 2 as well. Left empty, they come out as 0 in a
    // number entry and as "" in a text entry.
    f->setFloat("g::n", 5.0f, 3);
    f->setString("g::s", "x", 2);
    EXPECT_EQ(f->toText(), "g {\n\tn = 0, 0, 0, 5\n\ts = \"\", \"\", \"x\"\n}\n\n");

    f->setFloat("g::n", 9.0f, 0);  // the other values stay
    EXPECT_EQ(f->getString("g::n", 3), "5.00000000");
    EXPECT_EQ(f->toText(), "g {\n\tn = 9, 0, 0, 5\n\ts = \"\", \"\", \"x\"\n}\n\n");
}

// The first set decides whether an entry is text or number. The float put into s is therefore
// written in quotes with its nine digits, not shortened to 2, and abc put into n is written as 0.
// N finds n because keys match without case.
TEST(QcmSet, ExistingEntryKeepsItsType) {
    auto f = createQCMFile();
    f->setString("g::s", "x", 0);
    f->setFloat("g::s", 2.0f, 0);
    f->setFloat("g::n", 1.0f, 0);
    f->setString("g::N", "abc", 0);
    EXPECT_EQ(f->toText(), "g {\n\ts = \"2.00000000\"\n\tn = 0\n}\n\n");
}

// The three paths fill one group, printed as lplLevel because that spelling came first. A subgroup
// follows the entries, one tab deeper, with its own empty line after the brace.
TEST(QcmSet, GroupsMatchWithoutCaseAndKeepFirstSpelling) {
    auto f = createQCMFile();
    f->setFloat("lplLevel::a", 1.0f, 0);
    f->setFloat("lpllevel::counter", 2.0f, 0);
    f->setFloat("LPLLEVEL::Sub::x", 3.0f, 0);
    EXPECT_EQ(f->toText(), "lplLevel {\n\ta = 1\n\tcounter = 2\n\tSub {\n\t\tx = 3\n\t}\n\n}\n\n");
}

// A group without entries of its own has an empty line between its header and its first subgroup.
// The nameless group's entry still gets one tab, though no header encloses it.
TEST(QcmSet, LayoutOfNamelessAndEntrylessGroups) {
    auto f = createQCMFile();
    f->setFloat("outer::inner::x", 1.0f, 0);
    f->setString("::loose", "v", 0);  // a group named "" has no header or braces
    EXPECT_EQ(f->toText(),
              "outer {\n\n\tinner {\n\t\tx = 1\n\t}\n\n}\n\n"
              "\tloose = \"v\"\n");
    // Read back, the nameless group's entries belong to the root.
    auto back = parseQCMText(f->toText());
    EXPECT_EQ(back->getFloat("outer::inner::x", 0), 1.0f);
    EXPECT_EQ(back->getString("loose", 0), "v");
}

TEST(QcmSet, EmptyPathAndNegativeIndexChangeNothing) {
    auto f = createQCMFile();
    f->setFloat("", 1.0f, 0);
    f->setString("g::k", "v", -1);
    EXPECT_EQ(f->getString("g::k", 0), "");
    EXPECT_EQ(f->toText(), "");
}

// One character that does not fit a byte changes the encoding of the whole file to UTF-16, low
// byte first, after the mark FF FE. Without such a character the file has one byte a character and
// no mark. In memory both texts are UTF-8.
TEST_F(QcmSave, CharacterAbove255WritesUtf16WithBom) {
    auto wide = createQCMFile();
    wide->setString("p::name", "\xC5\x81ukasz", 0);  // U+0141
    ASSERT_EQ(wide->save(path("wide.dat")), 0);
    const std::string bytes = readBytes("wide.dat");
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(bytes.substr(0, 4), std::string("\xFF\xFEp\0", 4));
    // Two bytes a character after the mark; the one two-byte UTF-8 character is one unit.
    const std::string utf8 = "p {\n\tname = \"\xC5\x81ukasz\"\n}\n\n";
    // The text has 25 bytes in UTF-8 but 24 characters, so the file is 2 + 2 * 24 = 50 bytes.
    EXPECT_EQ(bytes.size(), 2 + 2 * (utf8.size() - 1));
    EXPECT_EQ(loadQCMFile(path("wide.dat"))->getString("p::name", 0), "\xC5\x81ukasz");

    auto narrow = createQCMFile();
    narrow->setString("p::name", "Jos\xC3\xA9", 0);  // U+00E9 fits one byte
    ASSERT_EQ(narrow->save(path("narrow.dat")), 0);
    EXPECT_EQ(readBytes("narrow.dat"), "p {\n\tname = \"Jos\xE9\"\n}\n\n");
    EXPECT_EQ(loadQCMFile(path("narrow.dat"))->getString("p::name", 0), "Jos\xC3\xA9");
}

TEST_F(QcmSave, ProfileRoundTrip) {
    auto f = createQCMFile();
    f->setString("profile::name", "Anne Bonny", 0);
    f->setString("profile::flowType", "HARD", 0);
    f->setFloat("profile::flowSequence", 17.0f, 0);
    f->setFloat("profile::stats::score", 123456.0f, 0);
    f->setFloat("profile::stats::time", 12.75f, 0);
    f->setFloat("profile::powerUps::timers", 1000.0f, 5);
    f->setString("profile::awards::award1::id", "GOLD, SILVER", 0);
    f->setFloat("profile::awards::i", 1.0f, 0);
    f->setFloat("level::data::dims", 10.0f, 0);
    f->setFloat("level::data::dims", 15.0f, 1);
    std::filesystem::create_directories(dir / "Profiles/65-");
    ASSERT_EQ(f->save(path("Profiles/65-/profile.dat")), 0);

    // Folder and file name are in another case than the saved path; loading has to find the file
    // anyway.
    auto back = loadQCMFile(path("profiles/65-/PROFILE.dat"));
    EXPECT_EQ(back->getString("profile::name", 0), "Anne Bonny");
    EXPECT_EQ(back->getString("profile::flowType", 0), "HARD");
    EXPECT_EQ(back->getFloat("profile::flowSequence", 0), 17.0f);
    EXPECT_EQ(back->getFloat("profile::stats::score", 0), 123456.0f);
    EXPECT_EQ(back->getFloat("profile::stats::time", 0), 12.75f);
    EXPECT_EQ(back->getFloat("profile::powerUps::timers", 0), 0.0f);
    EXPECT_EQ(back->getFloat("profile::powerUps::timers", 5), 1000.0f);
    EXPECT_EQ(back->getString("profile::awards::award1::id", 0), "GOLD, SILVER");
    EXPECT_EQ(back->getFloat("level::data::dims", 1), 15.0f);
    // A number comes back with one blank before its written form.
    EXPECT_EQ(back->getString("profile::flowSequence", 0), " 17");
    // The blank matters at the next save: a whole number is written anew without it, while a
    // fraction is copied as it stands, giving two blanks after the equals sign.
    EXPECT_EQ(back->getString("profile::stats::time", 0), " 12.7500000");

    // Same groups, order and types: the text written again differs only by the blank a
    // fraction keeps.
    EXPECT_EQ(back->toText(), str::replaceAll(f->toText(), "12.7500000", " 12.7500000"));
}

TEST_F(QcmSave, FailedSaveLeavesOldFileAndReports) {
    auto old = createQCMFile();
    old->setFloat("settings::fullScreen", 1.0f, 0);
    ASSERT_EQ(old->save(path("settings.dat")), 0);
    const std::string before = readBytes("settings.dat");

    auto next = createQCMFile();
    next->setFloat("settings::fullScreen", 0.0f, 0);
    // Armed only after the first save, which has to succeed to provide the old file. The next save
    // then fails before its content takes the place of settings.dat.
    files::failNextSaveBeforeRename();
    int result = 0;
    // The report goes to standard output. captureConsole returns only that text, so the save's
    // result leaves the lambda through a captured variable.
    const std::string console = captureConsole([&] { result = next->save(path("settings.dat")); });
    EXPECT_NE(result, 0);
    EXPECT_EQ(console, "Napotkano problem : " + path("settings.dat") + " cannot be written; the copy already there is kept\n");
    EXPECT_EQ(readBytes("settings.dat"), before);
    // No temporary is left beside it.
    size_t count = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++count;
    EXPECT_EQ(count, 1u);
}

}  // namespace

// What a saver sets is written as it was given, in the file's own byte form, and reads
// back as it was given: "=", braces, quotes and commas in texts included.
TEST(QcmRoundTrip, TextsAreWrittenAsGivenAndReadBack) {
    // Quotes inside a text are not escaped: O"Neil is written as "O"Neil", so the reader has to
    // tell the inner quote from the closing one. The digit 7 stays in quotes because setString
    // made a text entry.
    const struct {
        const char* what;
        const char* path;
        const char* text;
        const char* line;  // the entry as written
    } cases[] = {
        {"equals sign", "g::eq", "a=b", "\teq = \"a=b\""},
        {"equals at the ends", "g::eq", "=a=", "\teq = \"=a=\""},
        {"braces", "g::b", "{x} }{", "\tb = \"{x} }{\""},
        {"quotes in pairs", "g::name", "Bo \"the Bold\"", "\tname = \"Bo \"the Bold\"\""},
        {"a single quote", "g::name", "O\"Neil", "\tname = \"O\"Neil\""},
        {"a quote before braces", "g::name", "a\"b{c}", "\tname = \"a\"b{c}\""},
        {"quotes only", "g::q", "\"\"", "\tq = \"\"\"\""},
        {"comma and blanks", "g::c", "  x, y  ", "\tc = \"  x, y  \""},
        {"empty", "g::e", "", "\te = \"\""},
        {"a digit", "g::d", "7", "\td = \"7\""},
        {"key with a quote", "g::k\"ey", "v", "\tk\"ey = \"v\""},
        {"group with an equals sign", "a=b::k", "v", "\tk = \"v\""},
        {"group with a quote", "g\"x::k", "v{", "\tk = \"v{\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto f = createQCMFile();
        f->setString(c.path, c.text, 0);
        f->setString("later::k", "after", 0);  // what follows reads as written too
        const std::string text = f->toText();
        EXPECT_NE(text.find(std::string(c.line) + "\n"), std::string::npos) << text;
        std::shared_ptr<TQCMFile> back;
        EXPECT_EQ(captureConsole([&] { back = parseQCMText(text); }), "");
        EXPECT_EQ(back->getString(c.path, 0), c.text) << text;
        EXPECT_EQ(back->getString("later::k", 0), "after") << text;
        // Writing the tree read back gives the same text, so repeated saves do not alter it.
        EXPECT_EQ(back->toText(), text);
    }
}

// A number entry holding text reads as the text stored; written, it takes the file's number
// form (a whole number, or the text as it stands).
TEST(QcmRoundTrip, NumberEntriesKeepTheirTextUntilWritten) {
    // An unquoted value begins right after the first equals sign, so the blank there belongs to it
    // and 1 = 2 is the value of n. On writing, 7 "MAIN" shrinks to 7, but 2.5"x" is copied with
    // its blank, hence the two blanks.
    const struct {
        const char* line;
        const char* read;
        const char* written;
    } cases[] = {
        {"n = -\"IAMN-\"", " -\"IAMN-\"", "\tn = 0"},
        {"n = 7 \"MAIN\"", " 7 \"MAIN\"", "\tn = 7"},
        {"n = 2.5\"x\"", " 2.5\"x\"", "\tn =  2.5\"x\""},
        {"n = 1 = 2", " 1 = 2", "\tn = 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        auto f = parseQCMText(std::string("g {\n") + c.line + "\n}\n");
        EXPECT_EQ(f->getString("g::n"), c.read);
        EXPECT_EQ(f->toText(), std::string("g {\n") + c.written + "\n}\n\n");
        EXPECT_TRUE(qcmReadsBackTheSame(*f));
    }
}

// A quoted element among numbers is one more number value, kept as it stands, quotes and
// any comma between them included; written, it is no number and takes the file's 0.
TEST(QcmRoundTrip, AQuotedElementAmongNumbersIsKeptAsItStands) {
    // A comma splits values only outside quotes: 1, "2, 3", 4 is three values, and 2.5"a, b" is
    // one, since the quote opens inside the element. An element starting with a quote is written
    // as 0, the one starting with 2.5 is copied.
    const struct {
        const char* line;
        std::vector<std::string> read;
        const char* written;
    } cases[] = {
        {"n = 1, \"2\", 3", {" 1", " \"2\"", " 3"}, "\tn = 1, 0, 3"},
        {"n = 1, \"2, 3\"", {" 1", " \"2, 3\""}, "\tn = 1, 0"},
        {"n = 1, \"2, 3\", 4", {" 1", " \"2, 3\"", " 4"}, "\tn = 1, 0, 4"},
        {"n = 2.5\"a, b\"", {" 2.5\"a, b\""}, "\tn =  2.5\"a, b\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        auto f = parseQCMText(std::string("g {\n") + c.line + "\n}\n");
        const TQCMEntry* e = f->entryAt("g::n");
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->_type, _QCM_number);
        EXPECT_EQ(e->_value, c.read);
        EXPECT_EQ(f->toText(), std::string("g {\n") + c.written + "\n}\n\n");
        EXPECT_TRUE(qcmReadsBackTheSame(*f));
    }
}

// A tree read from any text is written so that it reads back as itself: where a stray quote
// would make a text read back otherwise, the text is read without its quotes.
TEST(QcmRoundTrip, WhatTheReaderAcceptsIsWrittenToReadBackTheSame) {
    // Some texts simply lose their first and last character, whatever these are: "CASUAL" 0 loses
    // the opening quote and the 0, and ab"{" gives b"{. In the row with a quoted group and key,
    // the quotes are part of the names, so the path needs them too. The rows reading m show that a
    // quote or brace in a number line does not swallow the next line.
    const struct {
        const char* text;
        const char* key;
        const char* value;  // as read, before and after a save
    } cases[] = {
        {"g {\n\tflowType = \"CASUAL\" 0\n\tn = 1\n}\n", "g::flowType", "CASUAL\" "},
        {"g {\n\tname = \"Bo \"the Bold\"\"\n}\n", "g::name", "Bo \"the Bold\""},
        {"g {\n\tv = \"x\"y\"z\", \"c\"\n\tw = 2\n}\n", "g::v", "x\"y\"z"},
        {"g {\n\tv =  a\"x,y\"b\n}\n", "g::v", "ax,y"},
        {"g {\n\tv = \"a\"b, \"c\"\n}\n", "g::v", "a"},
        {"g {\n\tv = ab\"{\"\n}\n", "g::v", "b\"{"},
        {"g {\n\tv = \"a\"b, {c\"\n}\n", "g::v", "a"},
        {"\"g\" {\n\t\"k\" = \"v\"\n}\n", "\"g\"::\"k\"", "v"},
        {"g {\n\tn = 2.5\"x\"\n\tm = 1\n}\n", "g::m", " 1"},
        // The first number is written "1", without the quotes that kept the brace text.
        {"g {\n\tn = 1\"x\", 2.5 {\n\tm = 1\n}\n", "g::m", " 1"},
    };
    for (const auto& c : cases) {
        auto f = parseQCMText(c.text);
        EXPECT_EQ(f->getString(c.key), c.value) << c.text;
        EXPECT_TRUE(qcmReadsBackTheSame(*f)) << c.text;
        auto back = parseQCMText(f->toText());
        EXPECT_EQ(back->getString(c.key), c.value) << f->toText();
    }
}

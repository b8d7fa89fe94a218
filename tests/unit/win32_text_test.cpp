// Windows-1252 to UTF-8, backslash paths to POSIX ones, and opening a game file by its game path.
#include <gtest/gtest.h>

#include "win32_text.h"

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include <string>
#include <unistd.h>

// Compares the text and path functions with literal tables, then opens real files in a temporary
// folder. A table row pairs Windows-1252 input with the expected UTF-8, and the return value tells
// whether the whole text fitted the output buffer. The fixture creates a file under its UTF-8
// name, so opening it by a Windows-1252 backslash path proves both conversions together. The last
// test puts other things in the same folder and removes them again, since the folder can only be
// deleted when empty.
struct TextCase {
    const char *cp1252;
    const char *utf8;
};

TEST(Win32Text, Cp1252BecomesUtf8) {
    // A hex escape runs on for as long as hex digits follow, so the space in "\x80 5" also ends
    // the escape; "\x805" would be one oversized character.
    const TextCase cases[] = {
        {"", ""},
        {"QUINDO", "QUINDO"},
        {"\xE4", "ä"},
        {"Alustus ep\xE4onnistui.", "Alustus epäonnistui."},
        {"\xC4\xD6\xC5\xE5\xF6", "ÄÖÅåö"},
        {"\xA0\xFF", "\u00A0ÿ"},
        {"line\nbreak", "line\nbreak"},
        {"\x80 5", "€ 5"},
    };
    for (const TextCase &c : cases) {
        char out[64];
        ASSERT_EQ(cp1252_to_utf8(c.cp1252, out, sizeof out), 1) << c.utf8;
        EXPECT_STREQ(out, c.utf8);
    }
}

// The row where Windows-1252 is not Latin-1; its five unassigned bytes show as the replacement character.
TEST(Win32Text, WholeRow80To9FIncludingUnassignedBytes) {
    const char *expected[32] = {
        "€",      "\uFFFD", "‚", "ƒ", "„", "…", "†", "‡", "ˆ", "‰", "Š", "‹", "Œ", "\uFFFD", "Ž", "\uFFFD",
        "\uFFFD", "‘",      "’", "“", "”", "•", "–", "—", "˜", "™", "š", "›", "œ", "\uFFFD", "ž", "Ÿ",
    };
    for (int b = 0x80; b <= 0x9F; b++) {
        // Where char is signed, as on x86, the cast turns 0x80 into -128, so the converter has to
        // read its input as unsigned bytes to pass.
        char in[2] = {(char)b, 0};
        char out[8];
        ASSERT_EQ(cp1252_to_utf8(in, out, sizeof out), 1) << b;
        EXPECT_STREQ(out, expected[b - 0x80]) << std::hex << b;
    }
}

TEST(Win32Text, TooSmallBufferCutsAtACharacterBoundaryAndSaysSo) {
    char out[4];
    // The a, the two bytes of the first ä and the terminator fill the four bytes exactly.
    EXPECT_EQ(cp1252_to_utf8("a\xE4\xE4", out, sizeof out), 0);
    EXPECT_STREQ(out, "aä");  // the second ä would need bytes 4 and 5
    EXPECT_EQ(cp1252_to_utf8("abc", out, sizeof out), 1);
    EXPECT_EQ(cp1252_to_utf8("abcd", out, sizeof out), 0);
    EXPECT_STREQ(out, "abc");
    // With size 0 there is no room even for the terminator, so the result cannot count as
    // complete.
    EXPECT_EQ(cp1252_to_utf8("a", out, 0), 0);
    EXPECT_EQ(cp1252_to_utf8("a", NULL, 8), 0);
}

TEST(Win32Text, GamePathsBecomePosixPaths) {
    const TextCase cases[] = {
        {"textures\\sein\xE4.tga", "textures/seinä.tga"},
        {"models\\lauta.m3d", "models/lauta.m3d"},
        {"sounds\\kolina.wav", "sounds/kolina.wav"},
        {"already/posix", "already/posix"},
        {"\\\\", "//"},
    };
    for (const TextCase &c : cases) {
        char out[64];
        ASSERT_EQ(posix_path(c.cp1252, out, sizeof out), 1) << c.utf8;
        EXPECT_STREQ(out, c.utf8);
    }
}

TEST(Win32Text, PathThatDoesNotFitIsRefusedWhole) {
    // textures/seinä.tga is 19 bytes in UTF-8, since ä takes two, so this buffer lacks room only
    // for the terminator.
    char out[19];
    EXPECT_EQ(posix_path("textures\\sein\xE4.tga", out, sizeof out), 0);  // needs 20 bytes
    // Unlike the text conversion, which keeps the part that fitted, a path is emptied: a cut path
    // could name another file.
    EXPECT_STREQ(out, "");
    char exact[20];
    EXPECT_EQ(posix_path("textures\\sein\xE4.tga", exact, sizeof exact), 1);
    EXPECT_EQ(posix_path(NULL, exact, sizeof exact), 0);
}

class Win32GameFile : public ::testing::Test {
protected:
    // mkdtemp writes the unique name over the six X in place, so this must be a writable array.
    char folder[64] = "/tmp/quindo_text_XXXXXX";
    char subfolder[128];
    char file[160];
    void SetUp() override {
        ASSERT_NE(mkdtemp(folder), (char *)NULL);
        snprintf(subfolder, sizeof subfolder, "%s/textures", folder);
        ASSERT_EQ(mkdir(subfolder, 0700), 0);
        snprintf(file, sizeof file, "%s/sein\xC3\xA4.tga", subfolder);
        FILE *f = fopen(file, "wb");
        ASSERT_NE(f, (FILE *)NULL);
        fputs("puuta", f);
        fclose(f);
    }
    void TearDown() override {
        unlink(file);
        rmdir(subfolder);
        rmdir(folder);
    }
};

TEST_F(Win32GameFile, OpensARealFileByItsBackslashPath) {
    char game_path[160];
    // The folder part keeps its forward slashes, so the path mixes both separators.
    snprintf(game_path, sizeof game_path, "%s\\textures\\sein\xE4.tga", folder);
    FILE *f = open_game_file(game_path, "rb");
    ASSERT_NE(f, (FILE *)NULL);
    char text[16] = {0};
    EXPECT_EQ(fread(text, 1, sizeof text - 1, f), 5u);
    EXPECT_STREQ(text, "puuta");
    fclose(f);
}

TEST_F(Win32GameFile, MissingOrUnusablePathsOpenNothing) {
    char game_path[160];
    snprintf(game_path, sizeof game_path, "%s\\textures\\puuttuu.tga", folder);
    EXPECT_EQ(open_game_file(game_path, "rb"), (FILE *)NULL);
    EXPECT_EQ(open_game_file(NULL, "rb"), (FILE *)NULL);
    std::string huge(10000, 'a');
    EXPECT_EQ(open_game_file(huge.c_str(), "rb"), (FILE *)NULL);
}

static bool sparse_file(const std::string &path, long size) {
    // truncate extends the file without writing data, so even the 64 MiB case takes hardly any
    // disk space.
    FILE *f = fopen(path.c_str(), "w");
    return f && fclose(f) == 0 && truncate(path.c_str(), size) == 0;
}

// What no asset can be is refused at once, and said with the file's name: nothing blocks (a FIFO without a
// writer) and nothing is read without end (a link to /dev/zero). Each kind has its own largest size.
TEST_F(Win32GameFile, RefusesWhatIsNoRegularFileOrLargerThanItsKindCanBe) {
    const std::string base = std::string(folder) + "/textures/";
    ASSERT_EQ(mkfifo((base + "fifo.tga").c_str(), 0600), 0);
    ASSERT_EQ(symlink("/dev/zero", (base + "zero.wav").c_str()), 0);
    ASSERT_EQ(mkdir((base + "folder.m3d").c_str(), 0700), 0);
    // The file name's ending picks the limit; the three big files are one byte over 2, 16 and 64
    // MiB.
    const struct {
        const char *name;
        long size;  // of a sparse regular file; -1: made above
        const char *reason;
    } cases[] = {
        {"fifo.tga", -1, "it is a FIFO, not a regular file"},
        {"zero.wav", -1, "it is a device, not a regular file"},
        {"folder.m3d", -1, "it is a folder, not a regular file"},
        {"big.tga", 2097153, "2097153 bytes, more than a texture can be (at most 2097152)"},
        {"big.m3d", 16777217, "16777217 bytes, more than a model can be (at most 16777216)"},
        {"big.wav", 67108865, "67108865 bytes, more than a sound can be (at most 67108864)"},
        {"missing.tga", -1, "No such file or directory"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = base + c.name;
        if (c.size >= 0) {
            ASSERT_TRUE(sparse_file(path, c.size));
        }
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(open_game_file(path.c_str(), "rb"), (FILE *)NULL);
        EXPECT_EQ(
            ::testing::internal::GetCapturedStderr(),
            std::string(program_invocation_short_name) + ": cannot open " + path + ": " + c.reason + "\n");
        // unlink does not remove a folder, so folder.m3d stays until the rmdir after the loop; for
        // missing.tga the failure is harmless.
        unlink(path.c_str());
    }
    rmdir((base + "folder.m3d").c_str());
    // As large as its kind can be still opens.
    std::string largest = base + "largest.tga";
    ASSERT_TRUE(sparse_file(largest, 2097152));
    FILE *f = open_game_file(largest.c_str(), "rb");
    EXPECT_NE(f, (FILE *)NULL);
    if (f) fclose(f);
    unlink(largest.c_str());
}

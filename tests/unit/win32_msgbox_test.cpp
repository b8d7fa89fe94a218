// Recorded message boxes: what was shown, with which flags, and the queued or default answers.
#include <gtest/gtest.h>

#include "win32.h"
#include "win32_testing.h"

#include <errno.h>

#include <string>

// With the library headless, MessageBoxA shows nothing and waits for nobody: it records the box,
// writes a line to standard error and returns an answer at once. The answer is the oldest one
// queued with w32_queue_box_answer, or a default chosen by the buttons when the queue is empty.
// Tests queue answers before the call and read the records afterwards with w32_box, counted from
// 0. Records and queue are state shared by the whole process, so the fixture resets them before
// and after each test.
class Win32MessageBox : public ::testing::Test {
protected:
    void SetUp() override {
        w32_set_headless(1);
        w32_reset();
    }
    void TearDown() override { w32_reset(); }
};

TEST_F(Win32MessageBox, BoxesAreKeptAsPassedWithTheirAnswers) {
    w32_queue_box_answer(IDYES);
    EXPECT_EQ(MessageBoxA(NULL, "Suoritetaanko ikkunassa?", "Virhe!", MB_YESNO | MB_ICONEXCLAMATION), IDYES);
    // The queue held one answer and the first box used it up, so this one falls back to the
    // default for a lone OK button.
    EXPECT_EQ(MessageBoxA(NULL, "Alustus ep\xE4onnistui.", "Virhe!", MB_ICONEXCLAMATION), IDOK);
    ASSERT_EQ(w32_box_count(), 2);
    const W32_BOX *first = w32_box(0);
    EXPECT_STREQ(first->text, "Suoritetaanko ikkunassa?");
    EXPECT_STREQ(first->caption, "Virhe!");
    EXPECT_EQ(first->flags, (UINT)(MB_YESNO | MB_ICONEXCLAMATION));
    EXPECT_EQ(first->answer, IDYES);
    // The record keeps the caller's single byte E4. Conversion to UTF-8 concerns only the line on
    // standard error.
    EXPECT_STREQ(w32_box(1)->text, "Alustus ep\xE4onnistui.");
    EXPECT_EQ(w32_box(1)->answer, IDOK);
    // An index outside the records, at either end, gives NULL and not a stale or empty box.
    EXPECT_EQ(w32_box(2), (const W32_BOX *)NULL);
    EXPECT_EQ(w32_box(-1), (const W32_BOX *)NULL);
}

// Every box also goes to standard error as one UTF-8 line, its caption first.
TEST_F(Win32MessageBox, EveryBoxIsAlsoOneLineOnStandardError) {
    const std::string ohjelma = std::string(program_invocation_short_name) + ": ";
    struct Case {
        const char *text, *caption, *line;
    };
    // A newline in the text becomes a space so that the box stays on one line. Where a space
    // already follows the newline only one remains, and a newline at the very end still leaves a
    // space before the line's own end.
    const Case cases[] = {
        {"Alustus ep\xE4onnistui.", "Virhe!", "Virhe!: Alustus ep\xC3\xA4onnistui.\n"},
        {"Laitteistosi ei tuo pyydetty\xE4 resoluutiota.\n Suoritetaanko ikkunassa?", "Virhe!",
         "Virhe!: Laitteistosi ei tuo pyydetty\xC3\xA4 resoluutiota. Suoritetaanko ikkunassa?\n"},
        {"first\nsecond\n", "QUINDO", "QUINDO: first second \n"},
    };
    for (const Case &c : cases) {
        ::testing::internal::CaptureStderr();
        MessageBoxA(NULL, c.text, c.caption, MB_ICONEXCLAMATION);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), ohjelma + c.line);
    }
}

TEST_F(Win32MessageBox, AnswersWithoutAQueuedOneFollowTheButtons) {
    struct Case {
        UINT flags;
        int answer;
    };
    // The button flags decide and the icon flags do not: MB_YESNO gives IDNO with or without an
    // icon. MB_OKCANCEL gives IDOK, not IDCANCEL.
    const Case cases[] = {{MB_OK, IDOK},
                          {MB_OKCANCEL, IDOK},
                          {MB_YESNO, IDNO},
                          {MB_YESNO | MB_ICONQUESTION, IDNO},
                          {MB_ICONINFORMATION, IDOK}};
    for (const Case &c : cases) EXPECT_EQ(MessageBoxA(NULL, "t", "c", c.flags), c.answer) << c.flags;
}

TEST_F(Win32MessageBox, QueuedAnswersAreUsedInOrder) {
    w32_queue_box_answer(IDCANCEL);
    w32_queue_box_answer(IDNO);
    // IDCANCEL can only come from the queue, as the default for these buttons is IDOK. The third
    // box finds the queue empty.
    EXPECT_EQ(MessageBoxA(NULL, "a", "b", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(MessageBoxA(NULL, "a", "b", MB_YESNO), IDNO);
    EXPECT_EQ(MessageBoxA(NULL, "a", "b", MB_OK), IDOK);
}

TEST_F(Win32MessageBox, MissingAndOverlongTextsAreKeptSafely) {
    EXPECT_EQ(MessageBoxA(NULL, NULL, NULL, MB_OK), IDOK);
    EXPECT_STREQ(w32_box(0)->text, "");
    EXPECT_STREQ(w32_box(0)->caption, "Error");
    std::string long_text(5000, 'x');
    MessageBoxA(NULL, long_text.c_str(), long_text.c_str(), MB_OK);
    const W32_BOX *b = w32_box(1);
    // A buffer of N bytes keeps the first N - 1 characters and the terminator. The length is taken
    // from each field by itself, so the two may differ in size.
    EXPECT_EQ(std::string(b->text), long_text.substr(0, sizeof b->text - 1));
    EXPECT_EQ(std::string(b->caption), long_text.substr(0, sizeof b->caption - 1));
}

TEST_F(Win32MessageBox, RecordingIsForcedWhenHeadlessAndResetForgetsBoxes) {
    // This asks for boxes not to be recorded, but headless mode overrides it, and the count below
    // is still 1.
    w32_record_boxes(0);
    EXPECT_EQ(MessageBoxA(NULL, "About", "QUINDO", MB_OK), IDOK);
    EXPECT_EQ(w32_box_count(), 1);
    EXPECT_GE(w32_log_find("MessageBoxA", 0), 0);
    // This answer is never used: after the reset a yes/no box gives IDNO, so the queue was dropped
    // together with the records.
    w32_queue_box_answer(IDYES);
    w32_reset();
    EXPECT_EQ(w32_box_count(), 0);
    EXPECT_EQ(MessageBoxA(NULL, "t", "c", MB_YESNO), IDNO);
}

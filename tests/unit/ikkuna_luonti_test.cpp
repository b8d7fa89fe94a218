// Creating the window: each failing step with its box, what is undone before the box, and the result;
// the full-screen path with the user's answers.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "fsound_testing.h"
#include "ikkuna/ikkuna.h"
#include "peli/peli.h"
#include "testiymparisto.h"
#include "win32_testing.h"

namespace {

const char LUONTIVIRHE[] = "Virhe ikkunan luomisessa.";

// Start-up runs in an empty folder: the sound starts and the first sample is missing, so alusta
// fails at once with no box of its own.
class LuontiTest : public ::testing::Test {
protected:
    char kansio[64];
    char vanha[4096];

    void SetUp() override {
        ASSERT_NE(getcwd(vanha, sizeof vanha), nullptr);
        strcpy(kansio, "/tmp/quindo-luonti-XXXXXX");
        ASSERT_NE(mkdtemp(kansio), nullptr);
        ASSERT_EQ(chdir(kansio), 0);
        aloita_ilman_nayttoa();
        hwnd = NULL;
        hdc = NULL;
        hrc = NULL;
        hinstance = NULL;
        fullscreen = 0;
    }
    void TearDown() override {
        fsound_test_shutdown();
        EXPECT_EQ(chdir(vanha), 0);
        rmdir(kansio);
    }

    void odota_laatikko(int i, const char *teksti, const char *otsikko, UINT liput) {
        ASSERT_GT(w32_box_count(), i);
        EXPECT_STREQ(w32_box(i)->text, teksti);
        EXPECT_STREQ(w32_box(i)->caption, otsikko);
        EXPECT_EQ(w32_box(i)->flags, liput);
    }
};

struct Virherivi {
    const char *nimi;
    W32_CALL kutsu;  // W32_CALL_COUNT: nothing armed, alusta fails
    const char *teksti;
    const char *viimeinen;  // the last creation call made; the teardown follows it
    // Released before the box, in this order; NULL ends the list.
    const char *vapautukset[5];
    // Must not be called during the teardown.
    const char *ei_kutsuta[3];
};

// clang-format off
const Virherivi virherivit[] = {
    {"create_window", W32_CREATEWINDOW, LUONTIVIRHE, "CreateWindowExA", {"UnregisterClassA"},
     {"ReleaseDC", "DestroyWindow", "wglDeleteContext"}},
    {"get_dc", W32_GETDC, LUONTIVIRHE, "GetDC", {"DestroyWindow", "UnregisterClassA"},
     {"ReleaseDC", "wglDeleteContext"}},
    {"choose_pixel_format", W32_CHOOSEPIXELFORMAT, LUONTIVIRHE, "ChoosePixelFormat",
     {"ReleaseDC", "DestroyWindow", "UnregisterClassA"}, {"wglDeleteContext"}},
    {"set_pixel_format", W32_SETPIXELFORMAT, LUONTIVIRHE, "SetPixelFormat",
     {"ReleaseDC", "DestroyWindow", "UnregisterClassA"}, {"wglDeleteContext"}},
    {"create_context", W32_WGLCREATECONTEXT, LUONTIVIRHE, "wglCreateContext",
     {"ReleaseDC", "DestroyWindow", "UnregisterClassA"}, {"wglDeleteContext"}},
    {"make_current", W32_WGLMAKECURRENT, LUONTIVIRHE, "wglMakeCurrent",
     {"wglMakeCurrent", "wglDeleteContext", "ReleaseDC", "DestroyWindow", "UnregisterClassA"}, {}},
    {"alusta", W32_CALL_COUNT, "Alustus ep\xE4onnistui.", "ShowWindow",
     {"wglMakeCurrent", "wglDeleteContext", "ReleaseDC", "DestroyWindow", "UnregisterClassA"}, {}},
};
// clang-format on

class LuontivirheTest : public LuontiTest, public ::testing::WithParamInterface<Virherivi> {};

TEST_P(LuontivirheTest, TearsDownThenShowsItsBoxAndFails) {
    const Virherivi &r = GetParam();
    if (r.kutsu != W32_CALL_COUNT) w32_fail_next(r.kutsu);

    EXPECT_EQ(luo_ikkuna("QUINDO", 800, 600, 0), 0);

    ASSERT_EQ(w32_box_count(), 1);
    odota_laatikko(0, r.teksti, "Virhe!", MB_ICONEXCLAMATION);
    int laatikko = w32_log_find("MessageBoxA", 0);
    int alku = w32_log_find(r.viimeinen, 0);
    ASSERT_GE(alku, 0);
    int edellinen = alku;
    for (const char *v : r.vapautukset) {
        if (!v) break;
        int i = w32_log_find(v, edellinen + 1);
        EXPECT_GT(i, edellinen) << v;
        EXPECT_LT(i, laatikko) << v << " after the box";
        edellinen = i;
    }
    for (const char *e : r.ei_kutsuta) {
        if (!e) break;
        EXPECT_EQ(w32_log_find(e, alku + 1), -1) << e;
    }
    EXPECT_EQ(w32_log_find("ChangeDisplaySettingsA", 0), -1);
    EXPECT_EQ(w32_cursor_counter(), 0);
    EXPECT_EQ(hwnd, nullptr);
    EXPECT_EQ(hdc, nullptr);
    EXPECT_EQ(hrc, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Vaiheet, LuontivirheTest, ::testing::ValuesIn(virherivit),
                         [](const ::testing::TestParamInfo<Virherivi> &i) { return i.param.nimi; });

TEST_F(LuontiTest, FailedClassRegistrationUndoesNothing) {
    w32_fail_next(W32_REGISTERCLASS);
    EXPECT_EQ(luo_ikkuna("QUINDO", 800, 600, 0), 0);
    ASSERT_EQ(w32_box_count(), 1);
    odota_laatikko(0, "Ikkunan luominen ep\xE4onnistui.", "Virhe!", MB_ICONEXCLAMATION);
    EXPECT_EQ(w32_log_find("CreateWindowExA", 0), -1);
    EXPECT_EQ(w32_log_find("UnregisterClassA", 0), -1);
}

// The mouse goes back to the middle of the client area, on the screen: the window is centred on the
// screen, and its client area starts below the 25 pixels of the menu bar and is 575 high.
TEST_F(LuontiTest, TheCentreIsTheMiddleOfTheClientAreaOnTheScreen) {
    w32_set_screen_size(1279, 801);
    luo_ikkuna("QUINDO", 800, 600, 0);
    EXPECT_EQ(keskusx, 239 + 400);
    EXPECT_EQ(keskusy, 100 + 25 + 575 / 2);
}

const char RESOLUUTIO[] = "Laitteistosi ei tuo pyydetty\xE4 resoluutiota.\n Suoritetaanko ikkunassa?";

TEST_F(LuontiTest, RefusedModeAndYesGoesOnInAWindow) {
    w32_fail_next(W32_CHANGEDISPLAYSETTINGS);
    w32_queue_box_answer(IDYES);
    EXPECT_EQ(luo_ikkuna("QUINDO", 800, 600, 1), 0);  // the empty folder stops it in alusta
    ASSERT_EQ(w32_box_count(), 2);
    odota_laatikko(0, RESOLUUTIO, "Virhe!", MB_YESNO | MB_ICONEXCLAMATION);
    odota_laatikko(1, "Alustus ep\xE4onnistui.", "Virhe!", MB_ICONEXCLAMATION);
    EXPECT_EQ(fullscreen, 0);
    EXPECT_GE(w32_log_find("CreateWindowExA", 0), 0);
    // Windowed now: the teardown leaves the display mode and the cursor alone.
    EXPECT_EQ(w32_call_count(W32_CHANGEDISPLAYSETTINGS), 1);
    EXPECT_EQ(w32_cursor_counter(), 0);
}

TEST_F(LuontiTest, RefusedModeAndNoClosesTheProgram) {
    const int vastaukset[] = {IDNO, IDCANCEL};
    for (int vastaus : vastaukset) {
        w32_reset();
        w32_record_boxes(1);
        w32_fail_next(W32_CHANGEDISPLAYSETTINGS);
        w32_queue_box_answer(vastaus);
        EXPECT_EQ(luo_ikkuna("QUINDO", 800, 600, 1), 0);
        ASSERT_EQ(w32_box_count(), 2);
        odota_laatikko(0, RESOLUUTIO, "Virhe!", MB_YESNO | MB_ICONEXCLAMATION);
        odota_laatikko(1, "Ohjelma suljetaan!", "Virhe!", MB_ICONERROR);
        EXPECT_EQ(w32_log_find("CreateWindowExA", 0), -1);
    }
}

TEST_F(LuontiTest, FullScreenTeardownRestoresModeAndCursor) {
    w32_set_screen_size(800, 600);  // the only mode the display takes
    EXPECT_EQ(luo_ikkuna("QUINDO", 800, 600, 1), 0);
    EXPECT_EQ(fullscreen, 1);
    ASSERT_EQ(w32_box_count(), 1);
    odota_laatikko(0, "Alustus ep\xE4onnistui.", "Virhe!", MB_ICONEXCLAMATION);
    EXPECT_EQ(w32_call_count(W32_CHANGEDISPLAYSETTINGS), 2);
    int palautus = w32_log_find("ChangeDisplaySettingsA", w32_log_find("CreateWindowExA", 0));
    EXPECT_GE(palautus, 0);
    EXPECT_LT(palautus, w32_log_find("wglDeleteContext", 0));
    EXPECT_EQ(w32_cursor_counter(), 1);
}

}  // namespace

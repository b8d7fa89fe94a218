// The Win32 layer in a real window on Xvfb: the probe program's window, menu, input, boxes, cursor and GL.
#include <gtest/gtest.h>

#include "xvfb.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

// The tests compute the expected window position from this size, and `screenshot` rejects an image
// with other dimensions.
#define SCREEN_W 1024
#define SCREEN_H 768
// Together with WAIT_SECONDS this gives each waiting loop 10 * 1000000 / 50000 = 200 polls. Only
// the sleeps are counted, so the work done in a poll makes the real limit somewhat longer.
#define POLL_US 50000
#define WAIT_SECONDS 10
#define TITLE "QUINDO luotain \xC3\xA4\xC3\xB6"
#define TITLE_START "QUINDO luotain"  // xdotool matches names in their Latin-1 form, so not the UTF-8 end
#define BOX_CAPTION "Kysymys"
// Height in pixels of the menu bar, which lies inside the window: client coordinates start this
// far below the window's top, so a window 480 high has a client area of 455.
#define MENU_BAR_H 25

typedef struct {
    int x, y, w, h;
} GEOMETRY;

// The probe is looked for in the directory named by QUINDO_E2E_BIN_DIR, or in the current
// directory when the variable is not set.
static std::string probe_path(void) {
    const char *dir = getenv("QUINDO_E2E_BIN_DIR");
    return std::string(dir ? dir : ".") + "/win32_probe";
}

// A failed command gives an empty string, so callers test for emptiness instead of a status. The
// final newline is kept, and those who need a bare window id strip it.
static std::string command_output(const std::string &command) {
    char out[16384];
    if (!aja_tuloste(command.c_str(), out, sizeof out)) return "";
    return out;
}

// Returns 0 on success, which the tests also use to ask whether a `search` finds a window. The
// outer timeout keeps a stuck xdotool from hanging the run.
static int xdotool(const std::string &args) {
    return aja_komento(("timeout 10 xdotool " + args + " >/dev/null 2>&1").c_str());
}

static void pause_briefly(void) {
    usleep(POLL_US);
}

// Unnamed top-level windows (FLTK's menu popups and title highlights) from xwininfo.
static std::vector<GEOMETRY> unnamed_windows(void) {
    std::vector<GEOMETRY> found;
    std::string list = command_output("xwininfo -root -children 2>/dev/null");
    size_t at = 0;
    // Each pass steps over the marker it found, so the scan moves on through the list even when
    // the text after it does not parse as a geometry.
    while ((at = list.find("(has no name): ()", at)) != std::string::npos) {
        GEOMETRY g;
        at += strlen("(has no name): ()");
        // What follows the marker looks like " 120x150+192+167", giving width, height, x and y in
        // that order. Windows one pixel wide or less are left out, as no popup or title highlight
        // is that narrow.
        if (sscanf(list.c_str() + at, " %dx%d+%d+%d", &g.w, &g.h, &g.x, &g.y) == 4 && g.w > 1)
            found.push_back(g);
    }
    return found;
}

// One X server serves the whole suite, while each test runs its own probe process. The probe's
// stdout and stderr go to a temporary file, and that file is how the tests see it: they take an
// offset with `mark`, act through xdotool, then use `wait_for` to find the line that the action
// should have caused after that offset. Positions come from `frame`, which is read once in SetUp,
// so a test that moves or resizes the window must not rely on it afterwards.
class Win32Window : public ::testing::Test {
protected:
    static XVFB_NAYTTO display;
    pid_t probe = 0;
    // mkstemp overwrites the X's in place, so after SetUp this holds the real name. gtest builds a
    // new fixture for each test, which brings the template back.
    char output_path[64] = "/tmp/quindo_probe_XXXXXX";
    std::string window;
    GEOMETRY frame = {0, 0, 0, 0};

    static void SetUpTestSuite() { ASSERT_TRUE(kaynnista_xvfb(&display, SCREEN_W, SCREEN_H)); }
    static void TearDownTestSuite() { pysayta_xvfb(&display); }

    void SetUp() override {
        int fd = mkstemp(output_path);
        ASSERT_GE(fd, 0);
        probe = fork();
        ASSERT_GE(probe, 0);
        if (probe == 0) {
            // Both streams share one file, so error messages from the probe show up in the same
            // text that failed expectations print.
            dup2(fd, 1);
            dup2(fd, 2);
            execl(probe_path().c_str(), "win32_probe", (char *)NULL);
            // Reached only if exec failed. `_exit` ends the child without running the exit
            // handlers and buffer flushes it inherited from the test process, and the parent then
            // fails on the missing READY.
            _exit(127);
        }
        close(fd);
        // The window is searched for only after the probe has said it is ready, and a failure here
        // prints whatever the probe wrote instead.
        ASSERT_NE(wait_for("READY", 0), std::string::npos) << output();
        // With `--sync` xdotool waits until a matching window exists, and the timeout bounds that
        // wait. The id comes back as text with a newline, which has to go before it is put into
        // other commands.
        window = command_output("timeout 10 xdotool search --sync --name '^" TITLE_START "' 2>/dev/null");
        while (!window.empty() && (window.back() == '\n')) window.pop_back();
        ASSERT_FALSE(window.empty());
        frame = window_geometry(window);
    }

    void TearDown() override {
        // A result of 0 means the probe is still running. If it has already ended, this same call
        // reaps it and no signal is sent. `probe` is 0 when `probe_exit_status` has collected it
        // earlier.
        if (probe > 0 && waitpid(probe, NULL, WNOHANG) == 0) {
            kill(probe, SIGTERM);
            // The blocking wait makes sure the old probe is gone before the next test starts one,
            // since the window search goes by title and could otherwise find the old window.
            waitpid(probe, NULL, 0);
        }
        unlink(output_path);
    }

    // The whole file is read again at each call, so offsets from `mark` and `wait_for` count from
    // its beginning and stay valid as the probe appends. A file that cannot be opened reads as
    // empty.
    std::string output() const {
        std::string text;
        FILE *f = fopen(output_path, "r");
        if (!f) return text;
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
        fclose(f);
        return text;
    }

    // Where `line` starts in the output at or after `from`, waiting for it; npos when it never came.
    size_t wait_for(const std::string &line, size_t from) const {
        // The output is checked before the first sleep, so a line that is already there costs no
        // delay. The match is a plain substring: callers end the text with a newline where a
        // number could otherwise match the start of a longer one.
        for (int i = 0; i < WAIT_SECONDS * 1000000 / POLL_US; i++) {
            std::string text = output();
            size_t at = text.find(line, from);
            if (at != std::string::npos) return at;
            pause_briefly();
        }
        return std::string::npos;
    }

    // Take the mark before the action under test. Taken afterwards, it could already lie past the
    // line that the action produced.
    size_t mark() const { return output().size(); }

    int count_of(const std::string &text, size_t from) const {
        // `from` must not exceed the output's length, as substr throws then. An offset from `mark`
        // meets this, but npos from a failed `wait_for` does not.
        std::string after = output().substr(from);
        int n = 0;
        for (size_t at = after.find(text); at != std::string::npos; at = after.find(text, at + 1)) n++;
        return n;
    }

    // Exit status of the probe once it has ended by itself; -1 if it did not within the wait.
    int probe_exit_status() {
        for (int i = 0; i < WAIT_SECONDS * 1000000 / POLL_US; i++) {
            int status;
            if (waitpid(probe, &status, WNOHANG) == probe) {
                // The process has been reaped and its id may be reused, so it is cleared to keep
                // TearDown from waiting for it or signalling it. A probe killed by a signal also
                // gives -1.
                probe = 0;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            pause_briefly();
        }
        return -1;
    }

    static GEOMETRY window_geometry(const std::string &id) {
        GEOMETRY g = {0, 0, 0, 0};
        std::string shell = command_output("xdotool getwindowgeometry --shell " + id);
        const struct {
            const char *key;
            // The `--shell` form prints one KEY=value per line. The newline before X and Y ties
            // them to the start of a line, and a key that is missing leaves its field at 0.
            int *value;
        } fields[] = {{"\nX=", &g.x}, {"\nY=", &g.y}, {"WIDTH=", &g.w}, {"HEIGHT=", &g.h}};
        for (const auto &f : fields) {
            size_t at = shell.find(f.key);
            if (at != std::string::npos) *f.value = atoi(shell.c_str() + at + strlen(f.key));
        }
        return g;
    }

    void click_at(int x, int y, int button = 1) {
        xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y) + " click " +
                std::to_string(button));
    }

    // Opens a popup of the menu bar; `title` 0 is "Game", 1 "Players", 2 "Options", 3 "Help", each found
    // right of the one before.
    bool open_popup(int title, GEOMETRY *popup) {
        // Twenty pixels in and half the bar down, 25 / 2 = 12, lands on the first title. The other
        // titles are reached from there by moving the pointer, not by clicking.
        click_at(frame.x + 20, frame.y + MENU_BAR_H / 2);
        int right_of = frame.x;
        for (int t = 1; t <= title; t++) {
            GEOMETRY shown_title = {0, 0, 0, 0};
            bool found = false;
            for (int i = 0; i < WAIT_SECONDS * 1000000 / POLL_US && !found; i++) {
                // The previous title's highlight may still be on screen for a moment. Requiring an
                // x right of the last one makes each step wait for the new title, so the pointer
                // advances one title at a time.
                found = find_window_below(frame.y + MENU_BAR_H, 0, &shown_title) && shown_title.x > right_of;
                if (!found) pause_briefly();
            }
            if (!found) return false;
            right_of = shown_title.x;
            // With a menu open, moving onto the next title opens its popup.
            xdotool("mousemove " + std::to_string(shown_title.x + shown_title.w + 15) + " " +
                    std::to_string(frame.y + MENU_BAR_H / 2));
        }
        // The popup may start up to two pixels above the bar's lower edge, hence the slack. The x
        // test turns away the popup of an earlier title that has not yet closed: for title 2 it
        // must start more than 80 pixels right of the window's edge.
        for (int i = 0; i < WAIT_SECONDS * 1000000 / POLL_US; i++) {
            if (find_window_below(frame.y + MENU_BAR_H - 2, 1, popup) && popup->x > frame.x + 40 * title)
                return true;
            pause_briefly();
        }
        return false;
    }

    // The tallest unnamed window starting below (popup) or above (title highlight) the line y.
    static bool find_window_below(int y, int below, GEOMETRY *found) {
        for (int i = 0; i < WAIT_SECONDS * 1000000 / POLL_US; i++) {
            bool any = false;
            for (const GEOMETRY &g : unnamed_windows()) {
                // The first window on the wanted side is always taken, so `found` needs no
                // starting value. After that only a strictly taller one replaces it. When nothing
                // turns up, `found` is left as it was.
                if ((below ? g.y >= y : g.y < y) && (!any || g.h > found->h)) {
                    *found = g;
                    any = true;
                }
            }
            if (any) return true;
            pause_briefly();
        }
        return false;
    }
};

XVFB_NAYTTO Win32Window::display;

// Pixels of the whole screen as RGB, from imagemagick's `import`.
static bool screenshot(std::vector<unsigned char> *rgb) {
    const char *path = "/tmp/quindo_win32_shot.ppm";
    // The command returns only when the file is complete, so it can be read at once. Since the
    // path is fixed, two runs at the same time would overwrite each other's image.
    if (aja_komento((std::string("import -window root -depth 8 ppm:") + path).c_str()) != 0) return false;
    FILE *f = fopen(path, "rb");
    if (!f) return false;
    int w = 0, h = 0, max = 0;
    bool ok = fscanf(f, "P6 %d %d %d", &w, &h, &max) == 3 && w == SCREEN_W && h == SCREEN_H && max == 255;
    // One whitespace byte separates the header from the pixels in a binary PPM. Skipping exactly
    // one matters, because a wider skip could swallow pixel bytes that happen to look like
    // whitespace.
    fgetc(f);
    rgb->resize((size_t)w * h * 3);
    ok = ok && fread(rgb->data(), 1, rgb->size(), f) == rgb->size();
    fclose(f);
    unlink(path);
    return ok;
}

// Plain average of the three channels, 0 to 255. The point must lie on the screen, as the index is
// not checked.
static int brightness(const std::vector<unsigned char> &rgb, int x, int y) {
    const unsigned char *p = &rgb[((size_t)y * SCREEN_W + x) * 3];
    return (p[0] + p[1] + p[2]) / 3;
}

// Covers what the probe shows and reports without any input: text lines first, then geometry, then
// the pixels, which need a drawn frame.
TEST_F(Win32Window, WindowAppearsWithItsTitleMenuBarAndGlContext) {
    EXPECT_EQ(command_output("xdotool getwindowname " + window), TITLE "\n") << "Windows-1252 shown as UTF-8";
    std::string icon = command_output("xprop -id " + window + " _NET_WM_ICON");
    EXPECT_NE(icon.find("Icon (32 x 32)"), std::string::npos) << "the class icon: " << icon.substr(0, 80);
    std::string text = output();
    EXPECT_NE(text.find("FORMAT 1\n"), std::string::npos) << text;
    int depth = 0;
    const char *bits = strstr(text.c_str(), "GL_DEPTH_BITS ");
    ASSERT_NE(bits, (const char *)NULL) << text;
    // `depth` stays 0 if no number follows the label, and the next check then fails as it should.
    sscanf(bits, "GL_DEPTH_BITS %d", &depth);
    EXPECT_GE(depth, 16);
    EXPECT_EQ(text.find("GL_VERSION (null)"), std::string::npos);
    EXPECT_NE(text.find("GL_VERSION "), std::string::npos);
    // A 640 by 480 client rectangle centred on the screen; the menu bar takes its height from it.
    EXPECT_NE(text.find("WM_SIZE 0 640 455\n"), std::string::npos) << text;
    // 1024 / 2 - 320 = 192 and 768 / 2 - 240 = 144. The frame equals the full 640 by 480, so there
    // is no border or caption around it.
    EXPECT_EQ(frame.x, SCREEN_W / 2 - 320);
    EXPECT_EQ(frame.y, SCREEN_H / 2 - 240);
    EXPECT_EQ(frame.w, 640);
    EXPECT_EQ(frame.h, 480);

    ASSERT_NE(wait_for("WM_MOUSEMOVE", 0), std::string::npos);  // drawn a few frames by now
    usleep(300000);
    std::vector<unsigned char> rgb;
    ASSERT_TRUE(screenshot(&rgb));
    int light = 0, dark = 0;
    // The two-pixel margin keeps the bar's edges out, leaving 21 rows of 118 pixels. Brightness
    // from 80 to 150 counts as neither light nor dark, so smoothed letter edges do not blur the
    // result.
    for (int y = frame.y + 2; y < frame.y + MENU_BAR_H - 2; y++) {
        for (int x = frame.x + 2; x < frame.x + 120; x++) {
            int b = brightness(rgb, x, y);
            light += b > 150;
            dark += b < 80;
        }
    }
    EXPECT_GT(light, 500) << "menu bar background";
    EXPECT_GT(dark, 40) << "menu titles";
    // A point near the middle of the GL area. Green must exceed red by a margin, so a grey or
    // white surface would not pass.
    const unsigned char *gl = &rgb[((size_t)(frame.y + 200) * SCREEN_W + frame.x + 320) * 3];
    EXPECT_GT(gl[1], gl[0] + 40) << "the probe clears its GL area to green";
    EXPECT_LT(brightness(rgb, 10, 10), 10) << "the screen outside stays black";
}

TEST_F(Win32Window, EveryMenuItemArrivesAsItsCommand) {
    struct Item {
        int title, index, count;
        int id;
    };
    // Each row is title, row in the popup, number of rows and expected command id. Exit (104)
    // comes last because it ends the probe, and no further menu could be opened after it.
    const Item items[] = {{0, 0, 6, 101}, {0, 1, 6, 102}, {0, 2, 6, 103}, {0, 3, 6, 105}, {0, 4, 6, 106},
                          {1, 0, 7, 301}, {1, 3, 7, 304}, {1, 4, 7, 311}, {1, 6, 7, 313}, {2, 0, 6, 401},
                          {2, 5, 6, 405}, {3, 0, 3, 201}, {3, 1, 3, 203}, {3, 2, 3, 202}, {0, 5, 6, 104}};
    for (const Item &item : items) {
        size_t from = mark();
        GEOMETRY popup = {0, 0, 0, 0};
        ASSERT_TRUE(open_popup(item.title, &popup)) << item.id;
        // The vertical middle of the row: with a popup 120 high and 6 rows, row 2 gives 120 * 5 /
        // 12 = 50, halfway between 40 and 60. Multiplying before dividing keeps the rounding error
        // below one pixel.
        int y = popup.y + popup.h * (2 * item.index + 1) / (2 * item.count);
        click_at(popup.x + popup.w / 2, y);
        EXPECT_NE(wait_for("WM_COMMAND " + std::to_string(item.id) + " 0 0\n", from), std::string::npos)
            << item.id << "\n"
            << output().substr(from);
    }
    // Exit ends the loop at once; the exit code is the parameter of the last message, the command.
    EXPECT_EQ(probe_exit_status(), 104);
}

// Dark pixels in the mark box at the left of row `row` of a popup of `rows` rows.
static int mark_pixels(const std::vector<unsigned char> &rgb, const GEOMETRY &popup, int row, int rows) {
    int cy = popup.y + popup.h * (2 * row + 1) / (2 * rows);
    int dark = 0;
    for (int y = cy - 6; y <= cy + 6; y++) {
        for (int x = popup.x + 3; x < popup.x + 20; x++) dark += brightness(rgb, x, y) < 60;
    }
    return dark;
}

// The program marks the items (a seat as a check item, a strength as a radio item); FLTK's own toggling on
// a click is not what shows.
TEST_F(Win32Window, PlayersItemsShowTheMarksTheProgramSets) {
    const int rows = 7;  // four seats, then Easy, Medium and Hard; the separator is a line under seat 4
    GEOMETRY popup;
    std::vector<unsigned char> rgb;
    ASSERT_TRUE(open_popup(1, &popup));
    // The popup window exists before its contents are necessarily drawn, so the picture is taken a
    // little later.
    usleep(300000);
    ASSERT_TRUE(screenshot(&rgb));
    int empty_box = mark_pixels(rgb, popup, 1, rows);
    int medium_dot = mark_pixels(rgb, popup, 5, rows);
    int hard_ring = mark_pixels(rgb, popup, 6, rows);
    EXPECT_GT(medium_dot, hard_ring + 5) << "Medium is marked at start";
    struct Choice {
        int row;
        const char *says;
    } choices[] = {{1, "CHECK 302 0\n"}, {6, "RADIO 313 1\n"}};
    for (const Choice &c : choices) {
        size_t from = mark();
        click_at(popup.x + popup.w / 2, popup.y + popup.h * (2 * c.row + 1) / (2 * rows));
        ASSERT_NE(wait_for(c.says, from), std::string::npos) << output().substr(from);
        // Choosing an item closes the menu, so it is opened again: for the next choice, and after
        // the last one for the screenshot below. `popup` is refreshed at the same time.
        ASSERT_TRUE(open_popup(1, &popup));
    }
    usleep(300000);
    ASSERT_TRUE(screenshot(&rgb));
    EXPECT_GT(mark_pixels(rgb, popup, 1, rows), empty_box + 10) << "seat 2 checked";
    EXPECT_LE(mark_pixels(rgb, popup, 0, rows), empty_box + 3) << "seat 1 not";
    EXPECT_GT(mark_pixels(rgb, popup, 6, rows), mark_pixels(rgb, popup, 5, rows) + 5) << "Hard, not Medium";
    EXPECT_GE(mark_pixels(rgb, popup, 6, rows), medium_dot - 3);
    xdotool("key Escape");
}

// Dark text pixels in row `row` of a popup of `rows` rows, right of the mark box.
static int text_pixels(const std::vector<unsigned char> &rgb, const GEOMETRY &popup, int row, int rows) {
    int cy = popup.y + popup.h * (2 * row + 1) / (2 * rows);
    int dark = 0;
    for (int y = cy - 6; y <= cy + 6; y++) {
        for (int x = popup.x + 24; x < popup.x + popup.w - 4; x++) dark += brightness(rgb, x, y) < 60;
    }
    return dark;
}

// A greyed item shows its text grey and cannot be chosen, as on Windows.
TEST_F(Win32Window, GreyedItemShowsGreyAndCannotBeChosen) {
    const int rows = 7;
    size_t from = mark();
    xdotool("key d");
    ASSERT_NE(wait_for("GRAYED 0\n", from), std::string::npos) << output().substr(from);
    GEOMETRY popup;
    std::vector<unsigned char> rgb;
    ASSERT_TRUE(open_popup(1, &popup));
    usleep(300000);
    ASSERT_TRUE(screenshot(&rgb));
    EXPECT_GT(text_pixels(rgb, popup, 2, rows), 20) << "seat 3's text is dark";
    EXPECT_LT(text_pixels(rgb, popup, 3, rows), 5) << "seat 4's is grey";
    // The click goes to the middle of row 3, 7 / 14 of the way down. Since the wanted result is
    // that nothing arrives, the test has to wait a fixed time instead of polling for a line.
    from = mark();
    click_at(popup.x + popup.w / 2, popup.y + popup.h * 7 / (2 * rows));
    usleep(500000);
    EXPECT_EQ(output().substr(from).find("WM_COMMAND"), std::string::npos) << output().substr(from);
    xdotool("key Escape");
}

TEST_F(Win32Window, ButtonsAndKeysArriveAndEscClosesNothing) {
    // Client coordinates. The pointer is moved to the window's corner plus the menu bar plus
    // these, and the button messages are expected to report just 200 150.
    int cx = 200, cy = 150;
    xdotool("mousemove " + std::to_string(frame.x + cx) + " " + std::to_string(frame.y + MENU_BAR_H + cy));
    const std::string at = " " + std::to_string(cx) + " " + std::to_string(cy) + "\n";
    struct Press {
        std::string action, down, up;
    };
    // Buttons use X numbering, where 2 is the middle and 3 the right one. The number after a
    // button message is the set of buttons held, so it is 0 once released. Keys are expected as
    // virtual key codes, so a lower-case a arrives as 65.
    const Press presses[] = {
        {"click 1", "WM_LBUTTONDOWN 1" + at, "WM_LBUTTONUP 0" + at},
        {"click 3", "WM_RBUTTONDOWN 2" + at, "WM_RBUTTONUP 0" + at},
        {"click 2", "WM_MBUTTONDOWN 16" + at, "WM_MBUTTONUP 0" + at},
        {"key space", "WM_KEYDOWN 32 1 0\n", "WM_KEYUP 32 1 49152\n"},
        {"key Return", "WM_KEYDOWN 13 1 0\n", "WM_KEYUP 13 1 49152\n"},
        {"key Escape", "WM_KEYDOWN 27 1 0\n", "WM_KEYUP 27 1 49152\n"},
        {"key a", "WM_KEYDOWN 65 1 0\n", "WM_KEYUP 65 1 49152\n"},
        {"key Tab", "WM_KEYDOWN 9 1 0\n", "WM_KEYUP 9 1 49152\n"},
    };
    for (const Press &p : presses) {
        size_t from = mark();
        xdotool(p.action);
        // Both waits start at the same mark, so the comparison below really tests the order: a
        // release logged before its press would be found and fail.
        size_t down = wait_for(p.down, from);
        size_t up = wait_for(p.up, from);
        EXPECT_NE(down, std::string::npos) << p.action << "\n" << output().substr(from);
        EXPECT_NE(up, std::string::npos) << p.action;
        EXPECT_LT(down, up) << p.action;
    }
    // The wheel, a notch forward and one back, at the pointer's place on the screen: the turn is wParam's
    // high word, 120 a notch as Windows counts it, forward positive.
    const std::string on_screen =
        " " + std::to_string(frame.x + cx) + " " + std::to_string(frame.y + MENU_BAR_H + cy) + "\n";
    const struct {
        const char *action;
        // A notch forward is 120 << 16 = 7864320. One back is -120 as a 16-bit word, 65416, which
        // shifted gives 4287102976. The position differs from the button messages: for a window at
        // 192, 144 it is 392 319.
        unsigned long turn;
    } notches[] = {{"click 4", 120ul << 16}, {"click 5", (65536ul - 120) << 16}};
    for (const auto &n : notches) {
        size_t from = mark();
        xdotool(n.action);
        std::string says = "WM_MOUSEWHEEL " + std::to_string(n.turn) + on_screen;
        EXPECT_NE(wait_for(says, from), std::string::npos) << n.action << "\n" << output().substr(from);
    }
    size_t from = mark();
    xdotool("click --repeat 2 --delay 40 1");
    // The inner wait finds the first release, and the outer one then looks for a press after it,
    // which is the second click. If the release never came, the search starts at npos and fails
    // too.
    ASSERT_NE(wait_for("WM_LBUTTONDOWN", wait_for("WM_LBUTTONUP", from)), std::string::npos);
    xdotool("key Escape");
    ASSERT_NE(wait_for("WM_KEYUP 27", from), std::string::npos);
    // Leaves time for a late close message, whose absence is checked next.
    usleep(300000);
    std::string after = output().substr(from);
    EXPECT_EQ(after.find("DBLCLK"), std::string::npos) << "the class asks for no double clicks";
    EXPECT_EQ(after.find("WM_CLOSE"), std::string::npos);
    EXPECT_EQ(waitpid(probe, NULL, WNOHANG), 0) << "Esc closes nothing";
    EXPECT_EQ(xdotool("search --name '^" TITLE_START "'"), 0);
}

TEST_F(Win32Window, SetCursorPosMovesTheXPointerAndGetCursorPosReadsItBack) {
    size_t from = mark();
    xdotool("key c");
    ASSERT_NE(wait_for("CURSOR 1 1 123 45\n", from), std::string::npos) << output().substr(from);
    // Asks the X server itself, so a probe that merely remembered the position it had set would
    // not pass.
    std::string where = command_output("xdotool getmouselocation");
    EXPECT_EQ(where.find("x:123 y:45 "), 0u) << where;
    xdotool("key h");
    // ShowCursor returns a display counter, not a flag: hiding once takes it from 0 to -1 and
    // showing brings it back to 0.
    EXPECT_NE(wait_for("SHOWCURSOR -1\n", from), std::string::npos);
    xdotool("key s");
    EXPECT_NE(wait_for("SHOWCURSOR 0\n", from), std::string::npos);
}

TEST_F(Win32Window, MessageBoxShowsItsCaptionAndReturnsTheButtonPressed) {
    struct Answer {
        const char *key;  // which box the probe shows
        const char *how;  // how it is answered: a click on the single button, or keys
        int result;
    };
    // The results are the Win32 button codes: 1 for OK, 6 for Yes and 7 for No. Tab moves from Yes
    // to No before space presses it.
    const Answer answers[] = {
        {"o", "click", 1}, {"o", "key Return", 1}, {"y", "key Return", 6}, {"y", "key Tab space", 7}};
    for (const Answer &a : answers) {
        size_t from = mark();
        xdotool(std::string("key ") + a.key);
        std::string box = command_output("timeout 10 xdotool search --sync --name '^" BOX_CAPTION "$'");
        ASSERT_FALSE(box.empty()) << a.key;
        box.pop_back();
        GEOMETRY g = window_geometry(box);
        EXPECT_GT(g.w, 300) << "wide enough for its text";
        // The game window still gets its input while the box waits.
        click_at(frame.x + 20, frame.y + MENU_BAR_H + 400);
        EXPECT_NE(wait_for("WM_LBUTTONUP", from), std::string::npos);
        // The click has been handled but no result is printed yet, so the box is still waiting and
        // was not answered by it.
        EXPECT_EQ(output().find("BOX", from), std::string::npos);
        if (strcmp(a.how, "click") == 0) {
            // The single button is centred across the box, with its middle 25 pixels above the
            // bottom edge.
            click_at(g.x + g.w / 2, g.y + g.h - 12 - 13);
        } else {
            // Keys go to the focused window, and the click above was in the game window, so the
            // box is given the focus first.
            xdotool("windowfocus --sync " + box);
            xdotool(a.how);
        }
        EXPECT_NE(wait_for("BOX " + std::to_string(a.result) + "\n", from), std::string::npos)
            << a.key << " " << a.how << "\n"
            << output().substr(from);
        // The result line may appear before the window is gone. Up to 40 short pauses, about two
        // seconds, are allowed so that the next round does not find the old box.
        for (int i = 0; i < 40 && xdotool("search --name '^" BOX_CAPTION "$'") == 0; i++) pause_briefly();
        EXPECT_NE(xdotool("search --name '^" BOX_CAPTION "$'"), 0) << "the box is gone";
        // The keys that answered the box were released there too: the only release the window saw is the
        // one that opened the box.
        usleep(300000);
        EXPECT_EQ(count_of("WM_KEYUP", from), 1) << a.how << "\n" << output().substr(from);
    }
}

// A window timer ticks while the program waits, and also while a box or a menu runs its own loop; once
// killed it stays quiet.
TEST_F(Win32Window, TimerMessagesComeAlsoWhileABoxOrAMenuWaits) {
    size_t from = mark();
    xdotool("key t");
    ASSERT_NE(wait_for("TIMER SET 7\n", from), std::string::npos) << output().substr(from);
    usleep(500000);
    // At least 4 ticks in half a second means the timer must fire about every 125 ms or faster.
    EXPECT_GE(count_of("WM_TIMER 7 0 0\n", from), 4) << output().substr(from);

    xdotool("key o");
    std::string box = command_output("timeout 10 xdotool search --sync --name '^" BOX_CAPTION "$'");
    ASSERT_FALSE(box.empty());
    // Marked only once the box is visible, so ticks from before it opened cannot make up the
    // count.
    from = mark();
    usleep(500000);
    EXPECT_GE(count_of("WM_TIMER 7 0 0\n", from), 4) << "while the box waits: " << output().substr(from);
    xdotool("windowfocus --sync " + box.substr(0, box.size() - 1));
    xdotool("key Return");
    ASSERT_NE(wait_for("BOX 1\n", from), std::string::npos);

    GEOMETRY popup = {0, 0, 0, 0};
    ASSERT_TRUE(open_popup(0, &popup));
    from = mark();
    usleep(500000);
    EXPECT_GE(count_of("WM_TIMER 7 0 0\n", from), 4) << "while the menu is open: " << output().substr(from);
    xdotool("key Escape");

    from = mark();
    xdotool("key k");
    ASSERT_NE(wait_for("TIMER KILLED 1\n", from), std::string::npos);
    usleep(200000);
    // The mark is moved after a pause, so a tick already on its way when the timer was killed is
    // not counted against it.
    from = mark();
    usleep(400000);
    EXPECT_EQ(count_of("WM_TIMER", from), 0) << output().substr(from);
}

// One Down from the freshly opened menu selects its first item, 101. "WM_KEY" matches both the
// down and the up messages, and the pause before counting gives a stray release time to appear.
TEST_F(Win32Window, KeysThatChooseAMenuItemStayWithTheMenu) {
    size_t from = mark();
    GEOMETRY popup = {0, 0, 0, 0};
    ASSERT_TRUE(open_popup(0, &popup));
    xdotool("key Down");
    xdotool("key Return");
    EXPECT_NE(wait_for("WM_COMMAND 101 0 0\n", from), std::string::npos) << output().substr(from);
    usleep(300000);
    EXPECT_EQ(count_of("WM_KEY", from), 0) << output().substr(from);
}

TEST_F(Win32Window, ResizedWindowSendsItsNewClientSize) {
    size_t from = mark();
    ASSERT_EQ(xdotool("windowsize " + window + " 700 500"), 0);
    // The bar keeps its 25 pixels when the window grows, so the client height is 500 - 25 = 475.
    EXPECT_NE(wait_for("WM_SIZE 0 700 475\n", from), std::string::npos) << output().substr(from);
}

TEST_F(Win32Window, CloseBoxGivesWmCloseAndTheProgramEndsWithItsCode) {
    size_t from = mark();
    // A second run of the probe program, given the window's id, asks the first one's window to
    // close.
    ASSERT_EQ(aja_komento((probe_path() + " --close " + window).c_str()), 0);
    EXPECT_NE(wait_for("WM_CLOSE 0 0 0\n", from), std::string::npos) << output().substr(from);
    EXPECT_NE(wait_for("QUIT 3\n", from), std::string::npos);
    // Waiting for the exit before looking for WM_DESTROY means that the output is complete when it
    // is read.
    EXPECT_EQ(probe_exit_status(), 3);
    EXPECT_NE(output().find("WM_DESTROY", from), std::string::npos);
}

// MessageBoxA: a modal box of our own on FLTK, or the default answer where no box can be shown.
#include "win32_internal.h"
#include "win32_text.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#define TEXT_UTF8_SIZE 4096

#define MARGIN 12
#define ICON_SIZE 44
#define BUTTON_WIDTH 88
#define BUTTON_HEIGHT 26
#define TEXT_FONT_SIZE 14
#define MIN_BOX_WIDTH 240

static UINT box_buttons(UINT flags) {
    UINT type = flags & MB_TYPEMASK;
    return (type == MB_OKCANCEL || type == MB_YESNO) ? type : MB_OK;
}

int w32_unanswered_box(UINT type) {
    return box_buttons(type) == MB_YESNO ? IDNO : IDOK;
}

typedef struct {
    UINT buttons;
    Fl_Widget *button[2];
    int button_answer[2];
    int answer;
} BOX_STATE;

static void button_pressed(Fl_Widget *button, void *data) {
    BOX_STATE *s = (BOX_STATE *)data;
    for (int i = 0; i < 2; i++) {
        if (s->button[i] == button) s->answer = s->button_answer[i];
    }
}

// The close box and Esc answer as Windows does: OK for a lone OK, Cancel where there is one, and nothing
// for Yes/No, which has to be answered.
static void box_closed(Fl_Widget *, void *data) {
    BOX_STATE *s = (BOX_STATE *)data;
    if (s->buttons == MB_OK) s->answer = IDOK;
    if (s->buttons == MB_OKCANCEL) s->answer = IDCANCEL;
}

// When the program is told to end: the close box's answer, and No where there is no Cancel.
static int ending_answer(UINT buttons) {
    if (buttons == MB_OK) return IDOK;
    return buttons == MB_OKCANCEL ? IDCANCEL : IDNO;
}

// FLTK reads '@' in a label as a symbol; doubled it is the character itself.
static void label_text(const char *utf8, char *out, size_t size) {
    size_t used = 0;
    for (const char *p = utf8; *p && used + 2 < size; p++) {
        if (*p == '@') out[used++] = '@';
        out[used++] = *p;
    }
    out[used] = 0;
}

static Fl_Box *make_icon(UINT flags) {
    UINT icon = flags & MB_ICONMASK;
    if (icon == 0) return NULL;
    Fl_Box *b = new Fl_Box(FL_OVAL_BOX, MARGIN, MARGIN, ICON_SIZE, ICON_SIZE, "i");
    b->labelfont(FL_TIMES_BOLD);
    b->labelsize(32);
    b->labelcolor(FL_WHITE);
    b->color(fl_rgb_color(40, 90, 200));
    if (icon == MB_ICONEXCLAMATION) {
        b->label("!");
        b->labelfont(FL_HELVETICA_BOLD);
        b->color(fl_rgb_color(240, 200, 30));
        b->labelcolor(FL_BLACK);
    } else if (icon == MB_ICONHAND) {
        b->label("X");
        b->labelfont(FL_HELVETICA_BOLD);
        b->color(fl_rgb_color(200, 30, 30));
    } else if (icon == MB_ICONQUESTION) {
        b->label("?");
        b->labelfont(FL_HELVETICA_BOLD);
    }
    return b;
}

// The first button is the default one, which Enter presses.
static void add_button(int index, int x, int y, const char *label, int answer, BOX_STATE *s) {
    Fl_Button *b = index == 0 ? new Fl_Return_Button(x, y, BUTTON_WIDTH, BUTTON_HEIGHT, label)
                              : new Fl_Button(x, y, BUTTON_WIDTH, BUTTON_HEIGHT, label);
    b->callback(button_pressed, s);
    s->button[index] = b;
    s->button_answer[index] = answer;
}

static void add_buttons(int box_width, int y, BOX_STATE *s) {
    int count = s->buttons == MB_OK ? 1 : 2;
    int x = (box_width - count * BUTTON_WIDTH - (count - 1) * MARGIN) / 2;
    if (s->buttons == MB_YESNO) {
        add_button(0, x, y, "Yes", IDYES, s);
        add_button(1, x + BUTTON_WIDTH + MARGIN, y, "No", IDNO, s);
    } else {
        add_button(0, x, y, "OK", IDOK, s);
        if (s->buttons == MB_OKCANCEL) add_button(1, x + BUTTON_WIDTH + MARGIN, y, "Cancel", IDCANCEL, s);
    }
}

static Fl_Window *make_box(const char *text, const char *caption, UINT flags, BOX_STATE *s) {
    fl_font(FL_HELVETICA, TEXT_FONT_SIZE);
    int text_w = 0, text_h = 0;
    fl_measure(text, text_w, text_h, 0);
    int icon_room = (flags & MB_ICONMASK) ? ICON_SIZE + MARGIN : 0;
    int content_h = text_h > ICON_SIZE ? text_h : ICON_SIZE;
    int width = MARGIN + icon_room + text_w + 2 * MARGIN;
    if (width < MIN_BOX_WIDTH) width = MIN_BOX_WIDTH;
    int height = MARGIN + content_h + MARGIN + BUTTON_HEIGHT + MARGIN;
    int screen_w, screen_h;
    w32_screen_size(&screen_w, &screen_h);

    Fl_Window *win = new Fl_Window((screen_w - width) / 2, (screen_h - height) / 2, width, height);
    win->copy_label(caption);
    make_icon(flags);
    Fl_Box *t = new Fl_Box(MARGIN + icon_room, MARGIN, width - icon_room - 2 * MARGIN, content_h);
    t->labelsize(TEXT_FONT_SIZE);
    t->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
    t->copy_label(text);
    add_buttons(width, MARGIN + content_h + MARGIN, s);
    win->end();
    win->callback(box_closed, s);
    win->set_non_modal();  // on top, yet the game window keeps its input, as with an ownerless box
    return win;
}

// Runs until answered; messages for the game's window meanwhile still reach its procedure.
static int show_box(HWND owner, LPCSTR text, LPCSTR caption, UINT flags) {
    static char text_utf8[TEXT_UTF8_SIZE], label[2 * TEXT_UTF8_SIZE], caption_utf8[1024];
    cp1252_to_utf8(text, text_utf8, sizeof text_utf8);
    label_text(text_utf8, label, sizeof label);
    cp1252_to_utf8(caption, caption_utf8, sizeof caption_utf8);
    BOX_STATE s = {box_buttons(flags), {NULL, NULL}, {0, 0}, 0};
    HWND had_focus = w32_focused_window();
    Fl_Window *win = make_box(label, caption_utf8, flags, &s);
    win->show();
    w32_own_box(win, owner);
    win->wait_for_expose();
    w32_fl_give_focus(win);
    while (s.answer == 0) {
        // A signal to end closes the box too, or the program could not end while it waits.
        if (w32_close_on_end_signal()) s.answer = ending_answer(s.buttons);
        w32_dispatch_posted();
        Fl::wait(0.05);
    }
    delete win;
    // The keyboard goes back where it was, as when a Windows box closes.
    W32_WINDOW *w = w32_window_from_handle(had_focus);
    if (w && w->fl && w->shown) w32_fl_focus(w->fl);
    Fl::flush();
    return s.answer;
}

// Also on the terminal: a box may go unseen, and without a display it cannot be shown at all.
static void report_box(LPCSTR text, LPCSTR caption) {
    static char text_utf8[TEXT_UTF8_SIZE], caption_utf8[1024];
    cp1252_to_utf8(text, text_utf8, sizeof text_utf8);
    cp1252_to_utf8(caption, caption_utf8, sizeof caption_utf8);
    w32_report("%s: %s", caption_utf8, text_utf8);
}

int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    w32_log("MessageBoxA");
    if (!text) text = "";
    if (!caption) caption = "Error";  // what Windows puts on a box without a caption
    report_box(text, caption);
    int can_show = w32_windows_possible();
    int answer = w32_test_hooks ? w32_test_hooks->box_opened(text, caption, type, can_show) : 0;
    if (answer == 0) answer = can_show ? show_box(owner, text, caption, type) : w32_unanswered_box(type);
    if (w32_test_hooks) w32_test_hooks->box_closed(answer);
    return answer;
}

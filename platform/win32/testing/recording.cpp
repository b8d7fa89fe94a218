// What the test library records: the message boxes with their answers, the driven tick counter and the last
// frame of a headless GL context.
#include "testing_internal.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define KEPT_BOXES 256
#define ANSWER_CAPACITY 64

static int recording;
static W32_BOX boxes[KEPT_BOXES];
static int box_total;
static int answers[ANSWER_CAPACITY];
static int answer_first, answers_queued;

static int ticks_driven;
static DWORD driven_ticks;

static unsigned char *kept_frame;
static int kept_width, kept_height;

void w32_record_boxes(int on) {
    recording = on != 0;
}

void w32_queue_box_answer(int answer) {
    if (answers_queued == ANSWER_CAPACITY) return;
    answers[(answer_first + answers_queued) % ANSWER_CAPACITY] = answer;
    answers_queued++;
}

int w32_box_count(void) {
    return box_total;
}

const W32_BOX *w32_box(int index) {
    if (index < 0 || index >= box_total || index >= KEPT_BOXES) return NULL;
    return &boxes[index];
}

static int recorded_answer(UINT type) {
    if (answers_queued > 0) {
        int answer = answers[answer_first];
        answer_first = (answer_first + 1) % ANSWER_CAPACITY;
        answers_queued--;
        return answer;
    }
    return w32_unanswered_box(type);
}

// Every box is kept, also one shown for real; a recorded box is answered here.
int w32_testing_box_opened(LPCSTR text, LPCSTR caption, UINT type, int can_show) {
    int index = box_total++;
    if (index < KEPT_BOXES) {
        W32_BOX *b = &boxes[index];
        snprintf(b->text, sizeof b->text, "%s", text);
        snprintf(b->caption, sizeof b->caption, "%s", caption);
        b->flags = type;
        b->answer = 0;
    }
    return (recording || !can_show) ? recorded_answer(type) : 0;
}

// A box shown for real may open another before it closes: the answer belongs to the latest open one.
void w32_testing_box_closed(int answer) {
    int last = box_total < KEPT_BOXES ? box_total : KEPT_BOXES;
    for (int i = last - 1; i >= 0; i--) {
        if (boxes[i].answer == 0) {
            boxes[i].answer = answer;
            return;
        }
    }
}

int w32_testing_ticks(DWORD *ms) {
    if (ticks_driven) *ms = driven_ticks;
    return ticks_driven;
}

void w32_set_ticks(DWORD ms) {
    ticks_driven = 1;
    driven_ticks = ms;
}

// Advancing from real time starts driving at the current real count.
void w32_advance_ticks(DWORD ms) {
    if (!ticks_driven) w32_set_ticks(GetTickCount());
    driven_ticks += ms;
}

void w32_use_real_ticks(void) {
    ticks_driven = 0;
}

void w32_testing_frame(const unsigned char *rgba, int width, int height) {
    size_t bytes = (size_t)width * height * 4;
    if (!rgba || width <= 0 || height <= 0) return;
    if (width != kept_width || height != kept_height) {
        unsigned char *bigger = (unsigned char *)realloc(kept_frame, bytes);
        if (!bigger) return;
        kept_frame = bigger;
        kept_width = width;
        kept_height = height;
    }
    memcpy(kept_frame, rgba, bytes);
}

const unsigned char *w32_frame_pixels(int *width, int *height) {
    if (width) *width = kept_frame ? kept_width : 0;
    if (height) *height = kept_frame ? kept_height : 0;
    return kept_frame;
}

void w32_testing_forget_recordings(void) {
    recording = 0;
    box_total = 0;
    answer_first = answers_queued = 0;
    ticks_driven = 0;
    driven_ticks = 0;
    free(kept_frame);
    kept_frame = NULL;
    kept_width = kept_height = 0;
}

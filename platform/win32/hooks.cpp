// Where a test library hooks into the layer, and the layer's own reset that such a library calls.
#include "win32_internal.h"

const W32_TEST_HOOKS *w32_test_hooks;

void w32_reset_layer(void) {
    w32_gl_reset();
    w32_reset_windows();
    w32_reset_classes();
    w32_reset_queue();
    w32_reset_cursor();
    w32_reset_screen_size();
}

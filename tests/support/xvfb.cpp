// Xvfb starter: -displayfd picks a free display, so parallel tests never collide.
#include "xvfb.h"

#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs a private X server as a child process, and shell commands that can use it. The starters all
// lead to one function, which forks Xvfb, waits on a pipe for its display number and then exports
// DISPLAY for later commands to inherit. The struct started last is remembered by pointer, so it
// must stay valid until it is stopped or the process exits.
static XVFB_NAYTTO *kaynnissa;  // stopped at exit too, should a test forget

static void pysayta_lopussa(void) {
    if (kaynnissa) pysayta_xvfb(kaynnissa);
}

// Reads on until a newline, as a pipe may hand over "12\n" in pieces. If Xvfb dies without
// answering, end of file leaves nothing to parse and the result is 0.
static int lue_numero(int fd, int *number) {
    char buf[32];
    int used = 0;
    while (used < (int)sizeof buf - 1) {
        ssize_t n = read(fd, buf + used, sizeof buf - 1 - used);
        if (n <= 0) break;
        used += (int)n;
        if (memchr(buf, '\n', used)) break;
    }
    buf[used] = 0;
    return sscanf(buf, "%d", number) == 1;
}

int kaynnista_xvfb(XVFB_NAYTTO *n, int width, int height) {
    return kaynnista_xvfb_syvyydella(n, width, height, 24, NULL);
}

int kaynnista_xvfb_ilman(XVFB_NAYTTO *n, int width, int height, const char *extension) {
    return kaynnista_xvfb_syvyydella(n, width, height, 24, extension);
}

int kaynnista_xvfb_syvyydella(XVFB_NAYTTO *n, int width, int height, int depth, const char *without) {
    int fds[2];
    n->pid = 0;
    if (pipe(fds) != 0) return 0;
    char screen[64], fd_text[16];
    snprintf(screen, sizeof screen, "%dx%dx%d", width, height, depth);
    snprintf(fd_text, sizeof fd_text, "%d", fds[1]);
    pid_t pid = fork();
    if (pid < 0) return 0;
    if (pid == 0) {
        close(fds[0]);
        const char *args[] = {"Xvfb",      "-displayfd", fd_text,    "-screen", "0",  screen,
                              "-nolisten", "tcp",        "-noreset", NULL,      NULL, NULL};
        if (without) {
            // These fill two of the three spare NULLs; the last one still ends the list for
            // execvp.
            args[9] = "-extension";
            args[10] = without;
        }
        execvp("Xvfb", (char **)args);
        _exit(127);
    }
    // While the parent held this end open, reading could never meet end of file after a failed
    // start.
    close(fds[1]);
    int ok = lue_numero(fds[0], &n->number);
    close(fds[0]);
    n->pid = pid;
    if (!ok) {
        pysayta_xvfb(n);
        return 0;
    }
    snprintf(n->name, sizeof n->name, ":%d", n->number);
    setenv("DISPLAY", n->name, 1);
    if (!kaynnissa) atexit(pysayta_lopussa);
    kaynnissa = n;
    return 1;
}

void pysayta_xvfb(XVFB_NAYTTO *n) {
    if (n->pid > 0) {
        kill(n->pid, SIGTERM);
        int status;
        // A signal can interrupt the wait, so it is repeated until the child is reaped.
        while (waitpid(n->pid, &status, 0) < 0 && errno == EINTR) {
        }
        n->pid = 0;
        unsetenv("DISPLAY");
    }
    if (kaynnissa == n) kaynnissa = NULL;
}

int aja_komento(const char *command) {
    int status = system(command);
    if (status == -1 || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

int aja_tuloste(const char *command, char *out, int size) {
    FILE *p = popen(command, "r");
    if (!p) return 0;
    int used = 0;
    size_t got;
    while (used < size - 1 && (got = fread(out + used, 1, size - 1 - used, p)) > 0) used += (int)got;
    out[used] = 0;
    int status = pclose(p);
    return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

/*
 * Keeps the volume and loop flag the concrete classes play with.
 */
#include "audio/CAudio.h"

CAudio::CAudio(const char*, bool loop, int volume) : volume(volume), loop(loop) {}

#!/usr/bin/env python3
"""Plays the running game with key presses only: hunts the nearest chicken it
can see, catches it, walks back and delivers it at the altar.

It sees what a player sees: screenshots of the window. Chickens are the
bright, colourless blobs below the horizon; the player's own place is the
marker on the minimap. Usage: play_to_altar.py WINDOW CONSOLE SHOTDIR
"""
import math
import os
import subprocess
import sys
import time

WIDTH, HEIGHT = 800, 600
# Eye coordinates at depth 1 to window pixels (54 degree vertical view).
PIXELS_PER_UNIT = HEIGHT / 2 / math.tan(math.radians(27))
# The minimap spans x 0.46 .. 0.66 and y -0.39 .. -0.19 at depth 1; world x
# grows from its right edge to its left, z from its bottom to its top.
MAP_LEFT, MAP_BOTTOM, MAP_SIZE = 0.46, -0.39, 0.2
MARKER = 0.005
FIELD = 1024.0
ALTAR = (220.0, 100.0)
FIELD_MIDDLE = (512.0, 512.0)
# Left of this column and below this row lies the display.
HUD_X, HUD_Y = 640, 395
# The store bar's row and columns: green for the girls, then red for the
# chickens, then grey for the room left.
STORE_ROW = round(HEIGHT / 2 + 0.43 * PIXELS_PER_UNIT)
STORE_BAR = range(round(WIDTH / 2 + 0.47 * PIXELS_PER_UNIT), round(WIDTH / 2 + 0.65 * PIXELS_PER_UNIT))

window, console, shots = sys.argv[1], sys.argv[2], sys.argv[3]


def xdo(*args):
    subprocess.run(["xdotool", *args], check=True)


def hold(key, seconds):
    xdo("keydown", "--window", window, key)
    time.sleep(seconds)
    xdo("keyup", "--window", window, key)


def shot(save=None):
    raw = subprocess.run(["import", "-window", window, "-depth", "8", "rgb:-"], check=True,
                         capture_output=True).stdout
    if save:
        subprocess.run(["import", "-window", window, os.path.join(shots, save)], check=True)
    return raw


def pixel(img, x, y):
    i = (y * WIDTH + x) * 3
    return img[i], img[i + 1], img[i + 2]


def to_pixel(ex, ey):
    return WIDTH / 2 + ex * PIXELS_PER_UNIT, HEIGHT / 2 - ey * PIXELS_PER_UNIT


def where(img):
    """The camera's (x, z) from the minimap marker, or None."""
    x0, y1 = to_pixel(MAP_LEFT, MAP_BOTTOM)
    x1, y0 = to_pixel(MAP_LEFT + MAP_SIZE, MAP_BOTTOM + MAP_SIZE)
    sx = sy = n = 0
    for y in range(int(y0) - 2, int(y1) + 3):
        for x in range(int(x0) - 2, int(x1) + 3):
            r, g, b = pixel(img, x, y)
            if r + g + b < 60:
                sx, sy, n = sx + x + 0.5, sy + y + 0.5, n + 1
    if n == 0:
        return None
    ex = (sx / n - WIDTH / 2) / PIXELS_PER_UNIT - MARKER / 2
    ey = (HEIGHT / 2 - sy / n) / PIXELS_PER_UNIT - MARKER / 2
    wx = (MAP_LEFT + MAP_SIZE - ex) / MAP_SIZE * FIELD
    wz = (ey - MAP_BOTTOM) / MAP_SIZE * FIELD
    return wx, wz


def chicken(img):
    """Column and size of the biggest bright colourless blob below the horizon."""
    columns = {}
    for y in range(HEIGHT // 2 + 2, HEIGHT - 4, 2):
        for x in range(0, WIDTH, 2):
            if x >= HUD_X and y >= HUD_Y:
                continue
            r, g, b = pixel(img, x, y)
            # Warm white feathers; the pale sky beyond the map's edge is bluish
            # and fogged ground stays darker within the field.
            if min(r, g, b) > 200 and r + 2 >= b and max(r, g, b) - min(r, g, b) < 28:
                columns[x // 16] = columns.get(x // 16, 0) + 1
    if sum(columns.values()) < 2:
        return None
    # Neighbouring columns of 16 pixels make one blob.
    best, run, start, prev = None, 0, None, None
    for c in sorted(columns):
        if prev is not None and c == prev + 1:
            run += columns[c]
        else:
            run, start = columns[c], c
        if best is None or run > best[0]:
            best = (run, start, c)
        prev = c
    size, first, last = best
    return (first + last + 1) * 8, size


def game_over():
    with open(console) as f:
        return "GAME OVER" in f.read()


def caught():
    with open(console) as f:
        return "Number of chicks is 1" in f.read()


def carrying(img):
    """Whether a caught chicken shows fixed at the lower left of the view."""
    white = 0
    for y in range(HEIGHT - 40, HEIGHT, 2):
        for x in range(180, 270, 2):
            r, g, b = pixel(img, x, y)
            white += min(r, g, b) > 200
    return white > 3


def delivered(img):
    """Whether the store bar shows a chicken segment."""
    red = 0
    for x in STORE_BAR:
        r, g, b = pixel(img, x, STORE_ROW)
        red += r > g + 30 and r > b + 30
    return red > 5


# Turning runs at 2.5 degrees a frame; the game draws some 30 to 50 frames a
# second here, and the view is about 72 degrees across 800 pixels.
TURN_SECONDS_PER_DEGREE = 1 / 100.0
PIXELS_PER_DEGREE = WIDTH / 72.0


def turn(degrees):
    if abs(degrees) > 2:
        hold("Right" if degrees > 0 else "Left", min(0.6, abs(degrees) * TURN_SECONDS_PER_DEGREE))


class Walking:
    """The up key held down for as long as the block runs."""

    def __enter__(self):
        xdo("keydown", "--window", window, "Up")

    def __exit__(self, *exc):
        xdo("keyup", "--window", window, "Up")


def hunt(limit):
    """Walks at the biggest chicken in view, steering it to the middle of the
    view, until one is caught. A chicken lost from view is followed a little
    further; with none in view it turns on the spot, and after a whole turn
    it walks nearer the middle of the field. Held up by a slope or a tree, it
    steps aside."""
    begin = time.time()
    end = begin + limit
    step = 0
    turns = 0
    while time.time() < end and not game_over():
        track = []
        with Walking():
            while time.time() < end and not caught():
                step += 1
                img = shot("hunt-%03d.png" % step if step % 20 == 0 else None)
                seen = chicken(img)
                here = where(img)
                print("hunt %.1f" % (time.time() - begin), here, seen, flush=True)
                if seen is None:
                    break
                track.append(here)
                if len(track) > 8 and None not in track[-8:] and math.dist(track[-8], here) < 10:
                    break
                turn((seen[0] - WIDTH / 2) / PIXELS_PER_DEGREE)
        if caught():
            return True
        if len(track) > 8:
            # Held up: round the obstacle.
            turn(60)
            hold("Up", 1.0)
        elif track:
            # Gone over a rise or behind a tree: after it.
            hold("Up", 1.5)
        elif turns < 14:
            turn(-25)
            turns += 1
        else:
            walk_to(FIELD_MIDDLE, 80, 10)
            turns = 0
    return caught()


def heading_to(here, goal):
    """The camera yaw (degrees) that looks from here at goal."""
    dx, dz = goal[0] - here[0], goal[1] - here[1]
    return math.degrees(math.atan2(-dx, dz))


def walk_to(goal, near, limit, done=None):
    """Walks to within `near` of goal by the minimap, taking the heading from
    the marker's track. Returns True once there, or once done(img) holds."""
    begin = time.time()
    end = begin + limit
    track = []
    step = 0
    with Walking():
        while time.time() < end:
            step += 1
            img = shot("walk-%d-%03d.png" % (goal[0], step) if step % 10 == 0 else None)
            if done and done(img):
                return True
            here = where(img)
            print("walk %.1f" % (time.time() - begin), here, flush=True)
            if here is None:
                continue
            if math.dist(here, goal) < near:
                return True
            track.append(here)
            # The heading from the last stretch of the track long enough to tell.
            for back in track[-2::-1]:
                if math.dist(back, here) > 14:
                    break
            else:
                if len(track) > 12:
                    # Not moving: stuck on a slope or at a tree; step aside.
                    turn(40)
                    track.clear()
                continue
            going = heading_to(back, here)
            turn((heading_to(here, goal) - going + 180) % 360 - 180)
            track = [here]
    return False


def main():
    start = shot("start.png")
    print("start at", where(start))
    if not hunt(100):
        print("FAIL: the game was lost first" if game_over() else "FAIL: no chicken caught")
        shot("no-catch.png")
        return 1
    img = shot("caught.png")
    print("caught at", where(img))
    if not carrying(img):
        print("FAIL: the caught chicken does not show in the view")
        return 1
    # Beside the altar first, then across it. A carried chicken can still be
    # lost on the way: the Glomper eats what it reaches, carried or not.
    lost = lambda img: not carrying(img)
    if not walk_to((ALTAR[0] + 40, ALTAR[1] + 40), 25, 60, lost) or lost(shot()):
        print("FAIL: did not come back to the altar with the chicken", where(shot()))
        shot("lost.png")
        return 1
    if not walk_to(ALTAR, -1, 25, lambda img: delivered(img) or lost(img)):
        print("FAIL: no delivery", where(shot()))
        return 1
    img = shot("delivered.png")
    if not delivered(img):
        print("FAIL: the chicken was gone before it reached the store", where(img))
        return 1
    print("delivered at", where(img))
    return 0


sys.exit(main())

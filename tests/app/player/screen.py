"""What the player reads off the game's window: the view, the minimap marker,
the chickens in sight, the carried chicken and the store bar."""
import math
import re
import subprocess

WIDTH, HEIGHT = 800, 600
# Eye coordinates at depth 1 to window pixels (54 degree vertical view, square
# pixels, so the same focal length across).
FOCAL = HEIGHT / 2 / math.tan(math.radians(27))
# The minimap spans x 0.46 .. 0.66 and y -0.39 .. -0.19 at depth 1; world x
# grows from its right edge to its left, z from its bottom to its top.
MAP_LEFT, MAP_BOTTOM, MAP_SIZE = 0.46, -0.39, 0.2
# The marker is centred on the eye's place.
FIELD = 1024.0
# Right of this column and below this row lies the display; the carry strip
# reaches further left, below its own row.
HUD_X, HUD_Y = 640, 395
STRIP_X, STRIP_Y = 500, 546


def in_display(x, y):
    return (x >= HUD_X and y >= HUD_Y) or (x >= STRIP_X and y >= STRIP_Y)

# The store bar's row and columns: green for the girls, then red for the
# chickens, then grey for the room left.
STORE_ROW = round(HEIGHT / 2 + 0.43 * FOCAL)
STORE_BAR = range(round(WIDTH / 2 + 0.47 * FOCAL), round(WIDTH / 2 + 0.65 * FOCAL))
# Rows above the horizon, where the sky and the far mountains turn with the
# view but hardly shift as the eye walks.
SKY_ROWS = range(24, HEIGHT // 2 - 30, 6)


class Shot:
    """One picture of the window, as 8-bit RGB rows."""

    def __init__(self, raw):
        self.raw = raw

    def save(self, path):
        """Writes the picture as a binary PPM file."""
        with open(path, "wb") as f:
            f.write(b"P6 %d %d 255\n" % (WIDTH, HEIGHT) + self.raw)

    def pixel(self, x, y):
        i = (y * WIDTH + x) * 3
        return self.raw[i], self.raw[i + 1], self.raw[i + 2]


class Window:
    """The game's window as the tool window_pixels shows it: one process for
    the whole session, asked for a picture at a time."""

    def __init__(self, tool, window):
        self.grabber = subprocess.Popen([tool, window], stdin=subprocess.PIPE, stdout=subprocess.PIPE)

    def take(self, save=None):
        self.grabber.stdin.write(b"\n")
        self.grabber.stdin.flush()
        size = self.grabber.stdout.readline().split()
        if [int(n) for n in size] != [WIDTH, HEIGHT]:
            raise RuntimeError("the window shows %r, not %d x %d" % (size, WIDTH, HEIGHT))
        shot = Shot(self.grabber.stdout.read(WIDTH * HEIGHT * 3))
        if save:
            shot.save(save)
        return shot


def to_pixel(ex, ey):
    return WIDTH / 2 + ex * FOCAL, HEIGHT / 2 - ey * FOCAL


def column_angle(x):
    """Degrees to the right of the view's middle at which column x looks."""
    return math.degrees(math.atan((x - WIDTH / 2) / FOCAL))


def where(shot, near=None):
    """The eye's (x, z) from the minimap marker, or None. With the eye's last
    place given, only the map round it is searched."""
    x0, y1 = to_pixel(MAP_LEFT, MAP_BOTTOM)
    x1, y0 = to_pixel(MAP_LEFT + MAP_SIZE, MAP_BOTTOM + MAP_SIZE)
    xs, ys = range(int(x0) - 2, int(x1) + 3), range(int(y0) - 2, int(y1) + 3)
    if near is not None:
        mx, my = to_pixel(MAP_LEFT + MAP_SIZE - near[0] / FIELD * MAP_SIZE, MAP_BOTTOM + near[1] / FIELD * MAP_SIZE)
        xs = range(max(xs.start, int(mx) - 18), min(xs.stop, int(mx) + 19))
        ys = range(max(ys.start, int(my) - 18), min(ys.stop, int(my) + 19))
    sx = sy = n = 0
    for y in ys:
        for x in xs:
            r, g, b = shot.pixel(x, y)
            if r + g + b < 60:
                sx, sy, n = sx + x + 0.5, sy + y + 0.5, n + 1
    if n == 0:
        return None if near is None else where(shot)
    ex = (sx / n - WIDTH / 2) / FOCAL
    ey = (HEIGHT / 2 - sy / n) / FOCAL
    return (MAP_LEFT + MAP_SIZE - ex) / MAP_SIZE * FIELD, (ey - MAP_BOTTOM) / MAP_SIZE * FIELD


def heading(shot, here):
    """The yaw (degrees) the map's arrow shows beside the marker of the eye at
    here, or None. The arrow is light yellow and points the way the eye looks:
    up the map for yaw 0, and to the right for a yaw of 90, as the map
    mirrors x."""
    mx, my = to_pixel(MAP_LEFT + MAP_SIZE - here[0] / FIELD * MAP_SIZE, MAP_BOTTOM + here[1] / FIELD * MAP_SIZE)
    sx = sy = n = 0
    for y in range(int(my) - ARROW_REACH, int(my) + ARROW_REACH + 1):
        for x in range(int(mx) - ARROW_REACH, int(mx) + ARROW_REACH + 1):
            r, g, b = shot.pixel(x, y)
            if r > 200 and g > 200 and b < 150:
                sx, sy, n = sx + x + 0.5 - mx, sy + y + 0.5 - my, n + 1
    if n < ARROW_LEAST:
        return None
    return math.degrees(math.atan2(sx, -sy))


# Pixels from the marker's middle within which the arrow lies (it reaches
# some 21), and the least of its pixels that make it out (it has some 100).
ARROW_REACH = 25
ARROW_LEAST = 30


def feather(r, g, b):
    # Warm white feathers; the pale sky beyond the map's edge is bluish and
    # fogged ground stays darker within the field.
    return min(r, g, b) > 200 and r + 2 >= b and max(r, g, b) - min(r, g, b) < 28


class Blob:
    """A patch of feathers in the view: its columns and rows in pixels."""

    def __init__(self, left, right, top, bottom, size):
        self.left, self.right, self.top, self.bottom, self.size = left, right, top, bottom, size

    @property
    def middle(self):
        return (self.left + self.right) / 2

    def __repr__(self):
        return "Blob(%d..%d, %d..%d, %d)" % (self.left, self.right, self.top, self.bottom, self.size)


def chickens(shot):
    """The chickens in the view, biggest first: the patches of feathers below
    the horizon, above it those under a comb, and those that show only
    their feet."""
    seen = feathered(shot)
    seen += combed(shot, seen)
    seen += footed(shot, seen)
    return sorted((b for b in seen if not dressed(shot, b)), key=lambda b: -b.size)


def dress(r, g, b):
    """The pink of a girl's dress: bluer than it is green, unlike a comb."""
    return r > 0xb0 and 0x28 <= g <= 0x70 and b - g >= 0x20 and r - b >= 0x40


def dressed(shot, blob):
    """Whether the white of the patch is a girl's (her socks, shoes and the
    dots of her dress): her pink dress is just above it, or round it."""
    tall = max(blob.bottom - blob.top, 10)
    pink = 0
    for y in range(max(0, blob.top - 2 * tall - 10), min(HEIGHT, blob.top + tall // 2), 2):
        for x in range(max(0, blob.left - 8), min(WIDTH, blob.right + 8), 2):
            pink += dress(*shot.pixel(x, y))
    return pink >= DRESS_LEAST


# Pixels of pink, of those looked at (every other one each way), that make a
# dress.
DRESS_LEAST = 3


def feathered(shot):
    """The patches of feathers below the horizon (the snow of the far
    mountains and the clouds lie above it). Columns of 8 pixels that hold
    feathers and touch make one patch."""
    columns = {}
    for y in range(HEIGHT // 2 + 2, HEIGHT - 4, 3):
        for x in range(0, WIDTH, 3):
            if in_display(x, y):
                continue
            if feather(*shot.pixel(x, y)):
                c = columns.setdefault(x // 8, [0, y, y])
                c[0] += 1
                c[2] = y
    blobs = []
    run = []
    for c in sorted(columns) + [None]:
        if run and (c is None or c != run[-1] + 1):
            size = sum(columns[k][0] for k in run)
            if size >= 2:
                blobs.append(Blob(run[0] * 8, run[-1] * 8 + 8, min(columns[k][1] for k in run),
                                  max(columns[k][2] for k in run) + 2, size))
            run = []
        if c is not None:
            run.append(c)
    return blobs


# A chicken up a slope stands above the horizon, against sky, snow and smoke
# as white as her feathers: there her red comb tells her, or her yellow
# feet. The comb's red has green and blue alike, the spheres' a bluish red;
# the feet are more orange than the girls' hair.
COMB_COLOUR = re.compile(rb"[\xa0-\xff][\x10-\x40][\x10-\x48]")
FEET_COLOUR = re.compile(rb"[\xd8-\xff][\x98-\xcf][\x00-\x37]")


def comb(r, g, b):
    return abs(g - b) <= 0x14 and r - max(g, b) > 0x60


def feet(r, g, b):
    return r - g > 0x28


def light(r, g, b):
    """Feathers, the yellow feet, or the sky and snow behind them: not the
    ground."""
    return min(r, g, b) > 0x90 or (r > 0xc0 and g > 0x80)


def patches(shot, colour, holds, rows):
    """The patches of pixels of a colour (a pattern of RGB bytes and a test of
    the pixel) within the rows, highest first, each as its list of (x, y).
    Pixels within some 6 of each other make one patch."""
    raw, row = shot.raw, WIDTH * 3
    cells = {}
    for m in colour.finditer(raw, rows.start * row, rows.stop * row):
        i = m.start()
        if i % 3 == 0 and holds(raw[i], raw[i + 1], raw[i + 2]):
            x, y = i // 3 % WIDTH, i // 3 // WIDTH
            if not in_display(x, y):
                cells.setdefault((x // 6, y // 6), []).append((x, y))
    found = []
    while cells:
        todo, points = [min(cells, key=lambda c: c[1])], []
        while todo:
            cx, cy = todo.pop()
            if (cx, cy) in cells:
                points += cells.pop((cx, cy))
                todo += [(cx + dx, cy + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)]
        found.append(points)
    return found


def overlaps(left, right, blobs):
    return any(b.left <= right and left <= b.right for b in blobs)


def combed(shot, below):
    """The chickens above the horizon by their combs: a comb with feathers
    under it, down to where the ground meets her feet. Those that go on below
    the horizon are among the patches below."""
    near_horizon = [b for b in below if b.top <= HEIGHT // 2 + 15]
    blobs = []
    for points in patches(shot, COMB_COLOUR, comb, range(0, HEIGHT // 2 + 2)):
        left, right = min(x for x, _ in points), max(x for x, _ in points) + 1
        top, bottom = min(y for _, y in points), max(y for _, y in points) + 1
        # One that goes on below the horizon is among the patches there; the
        # red under her beak lies within her own.
        if overlaps(left, right, near_horizon) or overlaps(left, right, [b for b in blobs if b.top <= top <= b.bottom]):
            continue
        # Under a comb there are more feathers than comb; under the red of a
        # sphere there is ground.
        height = bottom - top
        columns = range(max(0, left - 4), min(WIDTH, right + 4))
        under = range(bottom, min(HEIGHT, bottom + 2 * height + 4))
        if sum(feather(*shot.pixel(x, y)) for x in columns for y in under) < max(3, len(points)):
            continue
        ground = bottom
        while ground < min(HEIGHT - 1, bottom + 12 * height + 20) and any(light(*shot.pixel(x, ground)) for x in columns):
            ground += 1
        blobs.append(Blob(left - 2, right + 2, top, ground, (ground - top) * (right - left + 4) // 9))
    return blobs


def footed(shot, seen):
    """The chickens by their feet, with feathers above them, that no patch
    seen so far holds: one close by up a slope shows no more of herself."""
    blobs = []
    for points in patches(shot, FEET_COLOUR, feet, range(0, HEIGHT - 4)):
        left, right = min(x for x, _ in points), max(x for x, _ in points) + 1
        top, bottom = min(y for _, y in points), max(y for _, y in points) + 1
        if overlaps(left - 10, right + 10, seen + blobs):
            continue
        columns = range(max(0, left - 6), min(WIDTH, right + 6))
        above = range(max(0, top - 8), top)
        if sum(feather(*shot.pixel(x, y)) for x in columns for y in above) < 3:
            continue
        blobs.append(Blob(left - 4, right + 4, top, bottom, (bottom - top + 8) * (right - left + 8) // 9))
    return blobs


def carrying(shot):
    """Whether a caught chicken shows fixed at the lower left of the view."""
    white = 0
    for y in range(HEIGHT - 40, HEIGHT, 2):
        for x in range(180, 270, 2):
            white += min(shot.pixel(x, y)) > 200
    return white > 3


def delivered(shot):
    """Whether the store bar shows a chicken segment."""
    red = 0
    for x in STORE_BAR:
        r, g, b = shot.pixel(x, STORE_ROW)
        red += r > g + 30 and r > b + 30
    return red > 5


# The view profile: the view sampled by direction, in steps of PROFILE_STEP
# degrees across it and at fixed heights above and below the horizon, so that
# a turn on the spot only shifts it along the directions, near things and far
# alike. The lowest height keeps clear of the display.
PROFILE_STEP = 0.25
PROFILE_HALF = int(column_angle(WIDTH - 1) / PROFILE_STEP)
SKY_ELEVATIONS = [math.tan(math.radians(e)) for e in (24, 19, 14, 9, 5, 2, -1, -4, -7)]


def sky_profile(shot):
    """For each direction across the view, from the left edge to the right,
    the brightness at the profile's heights, each taken over a few pixels so
    that a fraction of a degree more or less changes it little."""
    profile = []
    for i in range(-PROFILE_HALF, PROFILE_HALF + 1):
        a = math.radians(i * PROFILE_STEP)
        x = min(WIDTH - 3, max(2, round(WIDTH / 2 + FOCAL * math.tan(a))))
        column = []
        for t in SKY_ELEVATIONS:
            y = round(HEIGHT / 2 - FOCAL * t / math.cos(a))
            light = 0
            for yy in (y - 1, y + 1):
                for xx in (x - 2, x, x + 2):
                    light += sum(shot.pixel(xx, yy))
            column.append(light // 18)
        profile.append(column)
    return profile


def turned_by(before, after, guess, spread):
    """Degrees the view turned right between two profiles: the shift within
    guess +- spread that lines them up best, or None when none lines them up
    well (the view moved too far, or something new covers it)."""
    n = len(before)

    def cost(k, every):
        # A direction at index i after the turn was at index i + k before it.
        lo, hi = max(0, -k), min(n, n - k)
        if hi - lo < n // 2:
            return None
        total = 0
        for i in range(lo, hi, every):
            # Clipped, so that the smoke plume and the creatures, which move
            # on their own, weigh no more than any other mismatch.
            total += sum(map(lambda p, q: min(40, abs(p - q)), after[i], before[i + k]))
        return total / len(range(lo, hi, every)) / len(after[0])

    def best(ks, every):
        costs = [(c, k) for k in ks for c in [cost(k, every)] if c is not None]
        return min(costs) if costs else None

    # Whole degrees over the spread, then every step round the best.
    low, high = round((guess - spread) / PROFILE_STEP), round((guess + spread) / PROFILE_STEP)
    rough = best(range(low, high + 1, 4), 3)
    found = rough and best(range(rough[1] - 4, rough[1] + 5), 1)
    if found is None or found[0] > MATCH_LIMIT:
        return None
    return found[1] * PROFILE_STEP


# Mean colour difference of a sample above which two views do not match.
MATCH_LIMIT = 14

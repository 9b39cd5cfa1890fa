#!/usr/bin/env python3
"""Plays the running game with key presses only: looks over the field, picks
the chicken it can fetch soonest, comes to her on ground it can climb from
the side she will flee to, so that she runs towards it, catches her and
brings her back to the altar.

It sees what a player sees: screenshots of the window (the chickens are the
white feathers on the ground, and up a slope their red combs and yellow
feet; its own place and heading are the marker and the arrow on the
minimap; its turns show as the sky sliding across the view) and the ground
of the level, the game's heightmap. Usage:
play_to_altar.py WINDOW_PIXELS WINDOW CONSOLE SHOTDIR HEIGHTMAP CATCH_SECONDS HOME_SECONDS
WINDOW_PIXELS is the tool that reads the window's picture; a chicken caught
within CATCH_SECONDS may be brought home within HOME_SECONDS.
"""
import math
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "player"))
import screen  # noqa: E402
import sight  # noqa: E402
from ground import Ground  # noqa: E402

tool, window, console, shots, heightmap = sys.argv[1:6]
eye = screen.Window(tool, window)
began = time.time()
deadline = began + float(sys.argv[6])

ALTAR = (220.0, 100.0)
# Within this of the altar the player stands at it, as the map shows him.
AT_ALTAR = 60
# What the player keeps away from, besides steep ground: the wall (it must be
# jumped), the ball (double vision blurs the view), the fire in the crater.
HAZARDS = [((85, 425), 100), ((580, 166), 45), ((316, 430), 45)]
# The trees north and east of the start, where the first chickens walk, as
# the player knows them from earlier games (the level stands the same every
# game): its ways keep this far off their trunks, which hold it at 13.
TREES = [(161, 451), (168, 615), (177, 267), (180, 435), (191, 460), (217, 353), (224, 432), (244, 418),
         (257, 615), (260, 364), (275, 284), (281, 241), (281, 244), (310, 622), (318, 597), (337, 272),
         (364, 500), (379, 381), (415, 402)]
TREE_CLEARANCE = 18
# The men walk in a block along +x at 8 units a second from x 509, on the rows
# z 509 to 527; touching one throws the player somewhere else.
MEN_START, MEN_SPEED, MEN_ROWS = 509.0, 8.0, (480, 556)
# Chickens never stand in the store's rectangle, nor where the eye cannot go.
STORE = (220, 200)
# The largest turn between two pictures that the view still shows (the two
# views must share half their width).
SKY_TURN = 34
# A held arrow turns the view this many degrees a frame.
FRAME_TURN = 2.5
# The largest turn made walking on; the view of near ground sliding past
# hides larger ones.
WALKING_TURN = 10
# Seconds a frame takes at most, however slowly a view that hardly shows a
# turn makes it seem to go.
MOST_FRAME_TIME = 0.25
# The largest turn made in one hold of an arrow.
MOST_TURN = 45
# Seconds a key's release takes to reach the game.
RELEASE_TIME = 0.03
# Within this the player runs a chicken down by sight, not by the map.
CHASE_DISTANCE = 170
# A chicken within this of the player flees, at this speed; she is caught on
# touching.
FLEE_DISTANCE = 100
FLEE_SPEED = 20
# How far a startled chicken runs before the player, twice as fast, has her.
FLIGHT_RUN = 120
# The eye walks this many units a second.
WALK_SPEED = 40
# A wandering chicken walks at 15 units a second; her walk is fitted to her
# sightings of the last WALK_FIT_TIME seconds once they span WALK_FIT_SPAN.
WANDER_SPEED = 15
WALK_FIT_TIME = 3.0
WALK_FIT_SPAN = 1.0
# Only sightings within this of the player go into the fit: farther off, the
# line of sight meets the ground so flat that a pixel of her feet is tens of
# units, more than she walks in the time of the fit.
WALK_FIT_RANGE = 220
# Seconds out of sight for which she is taken to walk on so.
WALK_ON_TIME = 8.0
# The sightings of her kept, enough for the fit at the rate they come.
QUARRY_SIGHTINGS = 40
# The player comes to a wandering chicken from this far off her +x side,
# or from as near to it as these angles round her allow, unless he is
# already within the slope of that side.
SIDE_DISTANCE = FLEE_DISTANCE + 15
SIDE_ANGLES = (0, 25, -25, 50, -50)
SIDE_SLOPE = math.tan(math.radians(40))
# Seconds out of sight after which a player going round her turns to look
# where she is, if that lies this many degrees off the view's middle.
GLANCE_AFTER = 2.0
GLANCE_OFF = 28
# Steps in a row within her reach that show her startled.
REACH_STEPS = 2
# Seconds out of sight after which a fleeing chicken is looked for: straight
# towards where she is likely to be, then to either side (a view spans 68
# degrees), within this of that place.
SEARCH_AFTER = 2.5
# Seconds out of sight after which any chicken is looked for so.
LOST_AFTER = 12
SEARCH_OFFSETS = (0, 50, -50)
SEARCH_REACH = 150
# One lost from sight within this of the player has run past him or behind
# a tree close by, where the way her flight leads tells little: she is
# looked for all round, and soon.
CLOSE_LOST = 50
CLOSE_SEARCH_AFTER = 0.6
CLOSE_SEARCH_OFFSETS = (0, 60, 120, 180, 240, 300)
# Steps of 30 degrees left that a survey after such a search still turns.
SURVEY_AFTER_SEARCH = 6
# Degrees by which the yaw may differ from the middle of this many readings of
# the map's arrow before the arrow counts: within them the view's turns are
# the finer measure.
ARROW_OFF = 8
ARROW_READINGS = 5
# Seconds of walking that show whether the eye gets anywhere.
STUCK_TIME = 0.6
# What holds the eye touches it (its radius is 10, a fir's 3, a big tree's
# 5) somewhere ahead, if not straight ahead: the ground within BLOCK_RADIUS
# of the point BLOCK_AHEAD before the eye is kept clear of, so that a way
# round passes the eye at least its radius off the tree.
BLOCK_AHEAD = 12
BLOCK_RADIUS = 28
# Seconds the player keeps to the way round what held it.
DETOUR_TIME = 1.5


def xdo(*args):
    subprocess.run(["xdotool", *args], check=True)


def console_has(text):
    with open(console) as f:
        return text in f.read()


def game_over():
    return console_has("GAME OVER")


def caught():
    return console_has("Number of chicks is 1")


def angle_diff(a, b):
    return (a - b + 180) % 360 - 180


def heading_to(here, goal):
    """The camera yaw (degrees) that looks from here at goal."""
    return math.degrees(math.atan2(-(goal[0] - here[0]), goal[1] - here[1]))


class Player:
    """The eye as the player knows it: where it is (the minimap), which way
    it looks (its start yaw of 0 plus every turn the view showed), and which
    arrow keys it holds."""

    def __init__(self):
        self.ground = Ground(heightmap)
        for (x, z), r in HAZARDS:
            self.ground.keep_away(x, z, r)
        for x, z in TREES:
            self.ground.tree(x, z, TREE_CLEARANCE)
        self.begin = time.time()
        self.yaw = 0.0
        # Seconds between two frames of the game, as its turns show them.
        self.frame_time = 0.05
        self.walking = False
        # How far the last few readings of the map's arrow were off the yaw.
        self.arrow_offs = []
        # Seconds spent walking, the stops for turns on the spot left out.
        self._walked = 0.0
        self._walking_since = time.time()
        self.saved = -1
        self.shot = None
        self.shot_time = time.time()
        self.profile = None
        self.here = None
        # Once set, every picture taken at the altar is looked at for the
        # chicken in the store bar, and the first to show her is kept.
        self.watch_store = False
        self.store_shot = None
        self.look()

    def look(self, turning=0):
        """A new picture; the yaw follows the turn the view shows since the
        last one. While an arrow is held (turning: +1 right, -1 left) the
        view may have turned several frames' worth, else at most the frame
        or two after a release."""
        # A view a second is kept, named by its time.
        second = int(time.time() - began)
        save = os.path.join(shots, "view-%03d.ppm" % second) if second > self.saved else None
        self.saved = second
        since = time.time() - self.shot_time
        self.shot_time = time.time()
        self.shot = eye.take(save)
        profile = screen.sky_profile(self.shot)
        turned = 0.0
        if self.profile is not None:
            low, high = (-FRAME_TURN, SKY_TURN) if turning else (-2 * FRAME_TURN, 2 * FRAME_TURN)
            if turning < 0:
                low, high = -high, -low
            measured = screen.turned_by(self.profile, profile, (low + high) / 2, (high - low) / 2)
            if measured is None and turning:
                # Near things sliding past as the eye walks can hide the turn:
                # then the frames drawn meanwhile tell it.
                measured = turning * FRAME_TURN * since / self.frame_time
                report("the view does not show how far it turned")
            # A held arrow turns the view a whole number of frames.
            turned = FRAME_TURN * round((measured or 0) / FRAME_TURN)
            self.yaw += turned
        self.profile = profile
        here = screen.where(self.shot, self.here)
        if here is not None:
            self.here = here
        # The Glomper may eat her within the second she is delivered, while
        # the player still turns on the altar: no picture of then is missed.
        if (self.watch_store and self.store_shot is None and math.dist(self.here, ALTAR) < AT_ALTAR and
                screen.delivered(self.shot)):
            self.store_shot = self.shot
        # The map's arrow shows the heading, if only to some 10 degrees: a
        # yaw that the last few arrows agree has drifted off (turns the view
        # failed to show, a tree's leaves filling it) takes up their middle.
        # Not while a turn is watched frame by frame, which it would upset.
        heading = None if turning else screen.heading(self.shot, self.here)
        if heading is not None:
            self.arrow_offs = self.arrow_offs[-(ARROW_READINGS - 1):] + [angle_diff(heading, self.yaw)]
            off = sorted(self.arrow_offs)[len(self.arrow_offs) // 2]
            if len(self.arrow_offs) == ARROW_READINGS and abs(off) > ARROW_OFF:
                report("the map's arrow shows the yaw off by %.0f" % off)
                self.yaw += off
                self.arrow_offs = []
        return turned

    def turn(self, degrees):
        """Turns right by about that many degrees (negative: left), walking on
        if it walks, in pieces of at most MOST_TURN: however fast the
        machine draws, each piece is watched frame by frame. A larger turn
        than WALKING_TURN is made on the spot: the view then only turns, and
        shows how far however near the ground ahead."""
        resume = self.walking and abs(degrees) > WALKING_TURN
        if resume:
            self.walk(False)
        while abs(degrees) >= FRAME_TURN and time.time() < deadline:
            piece = max(-MOST_TURN, min(MOST_TURN, degrees))
            before = self.yaw
            self._turn_piece(piece)
            degrees -= self.yaw - before
        if resume:
            self.walk(True)

    def _turn_piece(self, degrees):
        """Holds the arrow and watches the view turn until the turn is nearly
        made, and lets go early by what the release takes to arrive."""
        sign = 1 if degrees > 0 else -1
        start_yaw, goal = self.yaw, self.yaw + degrees
        key = "Right" if sign > 0 else "Left"
        xdo("keydown", "--window", window, key)
        try:
            start, frames = time.time(), 0
            # A view that does not show the turn (a near slope fills it)
            # must not keep it going.
            hold = start + 0.3 + 2 * abs(degrees) / FRAME_TURN * self.frame_time
            while time.time() < min(deadline, hold):
                frames += abs(self.look(sign)) / FRAME_TURN
                left = (goal - self.yaw) * sign
                if frames:
                    self.frame_time = min(MOST_FRAME_TIME, 0.5 * self.frame_time + 0.5 * (time.time() - start) / frames)
                if left < FRAME_TURN * (1 + RELEASE_TIME / self.frame_time):
                    break
            else:
                # Held to the end: the frames drawn meanwhile tell the turn.
                report("the view does not show the turn of %.0f" % degrees)
                self.yaw = start_yaw + sign * FRAME_TURN * round((time.time() - start) / self.frame_time)
        finally:
            xdo("keyup", "--window", window, key)
        # The view holds still once a few frames have shown no more turn: the
        # frame or two after the release, no longer. A view that cannot show
        # it (leaves close by fill it) is not waited on.
        still = released = time.time()
        while time.time() - still < max(0.1, 3 * self.frame_time) and time.time() < min(deadline, released + 1):
            if self.look():
                still = time.time()

    def walk(self, on):
        if on != self.walking:
            xdo("keydown" if on else "keyup", "--window", window, "Up")
            if self.walking:
                self._walked += time.time() - self._walking_since
            self.walking = on
            self._walking_since = time.time()

    @property
    def walked(self):
        return self._walked + (time.time() - self._walking_since if self.walking else 0.0)

    def back_off(self):
        self.walk(False)
        xdo("keydown", "--window", window, "Down")
        time.sleep(0.25)
        xdo("keyup", "--window", window, "Down")
        self.look()

    def men_x(self):
        x = MEN_START + MEN_SPEED * (time.time() - self.begin)
        return x % 1024

    def keep_off_men(self):
        """The men's block, a few seconds ahead, is no way to walk."""
        x = self.men_x()
        now = time.time() - self.begin
        for z in range(MEN_ROWS[0], MEN_ROWS[1], 8):
            for dx in range(-40, 100, 8):
                self.ground.keep_away((x + dx) % 1024, z, 8, until=now + 1.0)

    def way_to(self, goal):
        self.keep_off_men()
        return self.ground.way(self.here, goal, time.time() - self.begin)

    def chickens_in_view(self, with_blobs=False):
        """Where the chickens in the picture stand, nearest first (with the
        blob each was seen as, when asked)."""
        seen = []
        for blob in screen.chickens(self.shot):
            p = sight.locate(self.ground, self.here, self.yaw, blob)
            if p is None or not (0 < p[0] < 1024 and 0 < p[1] < 1024):
                continue
            if p[0] < STORE[0] and p[1] < STORE[1]:
                continue
            seen.append((p, blob))
        seen.sort(key=lambda s: math.dist(s[0], self.here))
        return seen if with_blobs else [p for p, _ in seen]


def report(*args):
    print("%.1f" % (time.time() - began), *args, flush=True)


def survey(player, given_up, turns=12):
    """Turns round once (or by that many steps, left), in steps of less than
    half the view, until it sees a chicken it can fetch; returns her place or
    None."""
    for step in range(turns + 1):
        if time.time() > deadline:
            return None
        if step:
            player.turn(-30)
        else:
            # A fresh look first: the chickens stand on the ground only from
            # their first move on.
            player.look()
        target = choose(player, player.chickens_in_view(), given_up)
        if target is not None:
            return target
    return None


def flight_side(player, quarry):
    """Where to come to a wandering chicken from, or None to walk straight at
    her: the side she flees to. Startled, she runs along +x and away from the
    player along z, so a player to her +x with her z has her run at him. The
    point is put where she will be by the time he gets there; where it lies
    on ground he cannot walk, one a little round her is taken."""
    here = player.here
    now = time.time() - player.begin
    expected = quarry.place(here)
    dx, dz = here[0] - expected[0], here[1] - expected[1]
    # Once within her reach, for good: she flees, and going round her then
    # only drives her off.
    quarry.near = quarry.near or math.hypot(dx, dz) < FLEE_DISTANCE + 5
    # Once on that side, for good as well: at its edge the player would
    # turn to and fro between going round and going at her.
    quarry.beside = quarry.beside or (dx > 0 and abs(dz) < dx * SIDE_SLOPE)
    if quarry.near or quarry.beside:
        return None
    # The side taken is kept while it serves, lest the player zigzag.
    for degrees in sorted(SIDE_ANGLES, key=lambda d: d != quarry.side):
        a = math.radians(degrees)
        goal = expected
        for _ in range(3):
            there = quarry.place(here, math.dist(here, goal) / WALK_SPEED)
            goal = there[0] + SIDE_DISTANCE * math.cos(a), there[1] + SIDE_DISTANCE * math.sin(a)
        if player.ground.walkable(player.ground.cell(goal), now) and flight_is_open(player, there, now, goal):
            quarry.side = degrees
            return goal
    return None


def glance(player, quarry, expected):
    """Going round her, the player's way leaves her out of the view: once
    she has been out of it a while, he turns to where she is likely to be,
    so that the next look shows where she walks. True when he turned."""
    bearing = angle_diff(heading_to(player.here, expected), player.yaw)
    if quarry.unseen < GLANCE_AFTER or time.time() - quarry.glanced < GLANCE_AFTER or abs(bearing) < GLANCE_OFF:
        return False
    quarry.glanced = time.time()
    report("looking for the chicken at", expected)
    player.turn(bearing)
    return True


def come_round(player, expected, side):
    """Steers to the side of a wandering chicken that she will flee to, on a
    way that keeps out of her reach; False when there is none."""
    player.keep_off_men()
    way = player.ground.way_round(player.here, side, time.time() - player.begin, expected, FLEE_DISTANCE + 5)
    return follow(player, way)


def search(player, expected, offsets=SEARCH_OFFSETS):
    """Looks for a chicken lost from sight where her flight leads: towards
    where she is likely to be, then either side of it (or at the given
    angles to that), as her random turns carry her off the line. Returns
    where she shows, or None."""
    player.walk(False)
    bearing = heading_to(player.here, expected)
    for offset in offsets:
        if time.time() > deadline:
            break
        player.turn(angle_diff(bearing + offset, player.yaw))
        player.look()
        near = [p for p in player.chickens_in_view() if math.dist(p, expected) < SEARCH_REACH]
        if near:
            return min(near, key=lambda p: math.dist(p, expected))
    return None


def choose(player, seen, given_up):
    """Of the chickens seen, the one quickest to fetch (walk to her, then on to
    the altar), leaving out the places where the player gave up on one, and
    those that would flee where the player cannot follow."""
    now = time.time() - player.begin
    seen = [p for p in seen if not any(math.dist(p, q) < 60 for q in given_up)]
    for p in sorted(seen, key=lambda p: math.dist(p, player.here) + math.dist(p, ALTAR))[:3]:
        if (player.ground.walkable(player.ground.cell(p), now) and flight_is_open(player, p, now) and
                player.way_to(p) is not None):
            return p
    return None


def flight_is_open(player, p, now, coming_from=None):
    """Whether a chicken at p, startled by the player coming from where it
    stands (or from the given place), runs over ground it can walk for as
    long as a chase takes. She runs along z away from the player and along +x
    whatever side he is on."""
    here = player.here if coming_from is None else coming_from
    dx, dz = p[0] - here[0], p[1] - here[1]
    d = math.hypot(dx, dz) or 1.0
    return all(player.ground.walkable(player.ground.cell((p[0] + abs(dx) / d * k, p[1] + dz / d * k)), now)
               for k in range(20, FLIGHT_RUN + 1, 20))


def steer(player, goal):
    """Turns towards the next point of the way to goal; False when there is
    no way."""
    return follow(player, player.way_to(goal))


def follow(player, way):
    """Turns towards the next point of the way and walks; False when there is
    none."""
    if not way:
        return False
    target = way[0]
    if math.dist(target, player.here) < 12 and len(way) > 1:
        target = way[1]
    turn = angle_diff(heading_to(player.here, target), player.yaw)
    if abs(turn) > 40:
        player.walk(False)
    if abs(turn) > 6:
        player.turn(turn)
    player.walk(True)
    return True


class Stuck:
    """Notices when the eye has walked a while without getting anywhere: a
    tree or a slope holds it. Only the time with the walking key held
    counts, however often it stops to turn on the spot: a way that keeps
    turning it round in front of a tree is as stuck as one walking into it."""

    def __init__(self, detour=False):
        self.track = []
        # After a block the way round it counts for a while, not the sight.
        self.cleared = time.time() + (DETOUR_TIME if detour else 0)

    def check(self, player):
        if not player.walking:
            return False
        walked = player.walked
        self.track.append((walked, player.here))
        older = [(w, p) for w, p in self.track if walked - w > STUCK_TIME]
        if not older:
            return False
        self.track = self.track[len(older) - 1:]
        # Walking, the eye would be 24 units on; the minimap shows it to a
        # pixel, some 9 units.
        return math.dist(older[-1][1], player.here) < 12


def blocked_ahead(player):
    """Something the map does not know stands ahead: keep away from it."""
    dx, dz = sight.direction(player.yaw, 0)
    x, z = player.here[0] + dx * BLOCK_AHEAD, player.here[1] + dz * BLOCK_AHEAD
    report("blocked at", player.here, "marking", (x, z))
    player.ground.keep_away(x, z, BLOCK_RADIUS)
    player.back_off()


class Quarry:
    """The chicken being hunted: where she was seen, and so where she is
    likely to be now."""

    def __init__(self, place, seen_from, startled=False):
        self.sightings = [(time.time(), place, math.dist(place, seen_from))]
        self.startled = startled
        # The angle round her of the side the player comes to her from, and
        # whether he has come to that side, or near her reach.
        self.side = None
        self.beside = False
        # When the player last turned to look for her.
        self.glanced = 0.0
        self.near = False
        # Steps in a row that found her within her reach of the player: one
        # sighting's distance alone may be far out.
        self.within_reach = 0

    def check_reach(self, apart):
        """Takes her to be startled once she has been within reach for a few
        steps in a row."""
        self.within_reach = self.within_reach + 1 if apart < FLEE_DISTANCE + 10 else 0
        self.startled = self.startled or self.within_reach >= REACH_STEPS

    def saw(self, place, seen_from):
        self.sightings.append((time.time(), place, math.dist(place, seen_from)))
        self.sightings = self.sightings[-QUARRY_SIGHTINGS:]

    @property
    def close(self):
        """Whether she was last seen close to the player."""
        return self.sightings[-1][2] < CLOSE_LOST

    @property
    def unseen(self):
        return time.time() - self.sightings[-1][0]

    def velocity(self):
        """Her walk while she wanders, in units a second along x and z: the
        straight line that fits her last few seconds of sightings best (a
        wandering chicken keeps her heading), or none while they span too
        short a time to tell it from their scatter, or were all taken far
        off."""
        last = self.sightings[-1][0]
        recent = [(t - last, p) for t, p, d in self.sightings if last - t < WALK_FIT_TIME and d < WALK_FIT_RANGE]
        if len(recent) < 4 or recent[-1][0] - recent[0][0] < WALK_FIT_SPAN:
            return 0.0, 0.0
        mean_t = sum(t for t, _ in recent) / len(recent)
        spread = sum((t - mean_t) ** 2 for t, _ in recent)
        v = [sum((t - mean_t) * p[k] for t, p in recent) / spread for k in (0, 1)]
        speed = math.hypot(*v)
        # Her sightings far off scatter more than she walks.
        scale = min(1.0, WANDER_SPEED / speed) if speed else 0.0
        return v[0] * scale, v[1] * scale

    def place(self, here, ahead=0.0):
        """Where she is likely to be now, or that many seconds ahead. A
        wandering chicken walks on in a straight line. Once startled she runs
        at 20 units a second, along z away from the player and always along
        +x (she only knows how far he is off her own z line, not on which
        side), so she is carried on that way for the seconds she has been
        out of sight."""
        t1, p1, _ = self.sightings[-1]
        if not self.startled:
            vx, vz = self.velocity()
            t = min(self.unseen, WALK_ON_TIME) + ahead
            return p1[0] + vx * t, p1[1] + vz * t
        dx, dz = p1[0] - here[0], p1[1] - here[1]
        d = math.hypot(dx, dz) or 1.0
        run = FLEE_SPEED * min(self.unseen, 2.0)
        return p1[0] + abs(dx) / d * run, p1[1] + dz / d * run


def hunt(player):
    """Finds a chicken and walks her down until she is caught."""
    quarry = None
    given_up = []
    survey_turns = 12
    stuck = Stuck()
    while time.time() < deadline and not game_over():
        if caught():
            return True
        seen = player.chickens_in_view(with_blobs=True)
        sighting = None
        if quarry is not None:
            expected = quarry.place(player.here)
            # She is where she was expected, in the direction she was
            # expected: the view shows directions well, distances to
            # chickens close by poorly (their feathers fill the view above
            # the horizon, where no ground meets the sight line).
            bearing = angle_diff(heading_to(player.here, expected), player.yaw)
            ahead = [(p, b) for p, b in seen if abs(screen.column_angle(b.middle) - bearing) < 20]
            near = [(p, b) for p, b in ahead if math.dist(p, expected) < 80]
            if not near and quarry.unseen < 2 and math.dist(player.here, expected) < CHASE_DISTANCE:
                # Not one far beyond her, though: another chicken that way.
                near = [(p, b) for p, b in ahead if math.dist(p, expected) < SEARCH_REACH]
            if near:
                sighting = min(near, key=lambda s: abs(screen.column_angle(s[1].middle) - bearing))
                quarry.saw(sighting[0], player.here)
            elif seen and math.dist(seen[0][0], player.here) < CHASE_DISTANCE and quarry.unseen > 1:
                # Another one close by is worth more than one gone from view.
                sighting = seen[0]
                quarry = Quarry(sighting[0], player.here)
            elif quarry.unseen > LOST_AFTER or (quarry.unseen > CLOSE_SEARCH_AFTER and quarry.close) or (
                    quarry.unseen > SEARCH_AFTER and (quarry.startled or math.dist(player.here, expected) < 60)):
                # Out of sight close by, on the run, not where she was
                # walking to, or long out of sight: look where her way leads
                # before giving her up.
                found = search(player, expected, CLOSE_SEARCH_OFFSETS if quarry.close else SEARCH_OFFSETS)
                if found is not None:
                    report("found the chicken again at", found)
                    quarry = Quarry(found, player.here, startled=quarry.startled)
                    stuck = Stuck()
                    continue
                report("lost sight of the chicken at", expected)
                given_up.append(expected)
                quarry = None
                # The search ended looking left of her way, and saw the
                # sides of it: what is left of the round is behind.
                survey_turns = SURVEY_AFTER_SEARCH
        if quarry is None:
            player.walk(False)
            target = choose(player, [p for p, _ in seen], given_up) or survey(player, given_up, survey_turns)
            survey_turns = 12
            report("target", target, "from", player.here)
            if target is None:
                roam(player)
                continue
            quarry = Quarry(target, player.here)
            stuck = Stuck()
            continue
        expected = quarry.place(player.here)
        apart = math.dist(expected, player.here)
        quarry.check_reach(apart)
        side = None if quarry.startled or time.time() < stuck.cleared else flight_side(player, quarry)
        if side is not None and glance(player, quarry, expected):
            continue
        if side is not None and come_round(player, expected, side):
            mode = "round"
        elif sighting is not None and apart < CHASE_DISTANCE and time.time() > stuck.cleared:
            # Near enough to run her down by sight: keep her in the middle of
            # the view, turning on the run, as she gets away while the
            # player stands.
            player.walk(True)
            player.turn(screen.column_angle(sighting[1].middle))
            mode = "chase"
        else:
            # Out of sight, or something stood in the way: the way the
            # ground allows to where she is likely to be.
            if not steer(player, expected):
                report("no way to", expected)
                given_up.append(expected)
                quarry = None
                continue
            mode = "hunt"
        player.look()
        report(mode, player.here, "yaw %.0f" % player.yaw, "chicken", expected)
        if stuck.check(player):
            blocked_ahead(player)
            stuck = Stuck(detour=True)
    return caught()


# Open country from where most of the field shows, for when no chicken does.
LOOKOUTS = [(450, 260), (620, 420), (420, 660), (300, 260)]


def roam(player):
    """Walks a few seconds towards the farthest lookout, then looks again."""
    goal = max(LOOKOUTS, key=lambda p: math.dist(p, player.here))
    report("roaming to", goal)
    end = time.time() + 5
    while time.time() < min(end, deadline) and math.dist(player.here, goal) > 30:
        if not steer(player, goal):
            break
        player.look()


def walk_home(player, done, until=None):
    """Walks to the altar until done(shot) holds."""
    stuck = Stuck()
    until = deadline if until is None else min(until, deadline)
    while time.time() < until:
        if done(player.shot):
            return True
        if not steer(player, ALTAR):
            report("no way home from", player.here)
            player.turn(45)
        player.look()
        report("home", player.here, "yaw %.0f" % player.yaw)
        if stuck.check(player) and math.dist(player.here, ALTAR) > 20:
            blocked_ahead(player)
            stuck = Stuck()
    return False


def main():
    global deadline
    player = Player()
    eye.take(os.path.join(shots, "start.ppm"))
    report("start at", player.here)
    if not hunt(player):
        player.walk(False)
        print("FAIL: the game was lost first" if game_over() else "FAIL: no chicken caught")
        eye.take(os.path.join(shots, "no-catch.ppm"))
        return 1
    report("caught at", player.here)
    # A chicken in hand is worth the walk home, however far.
    deadline = began + float(sys.argv[7])
    # The catch is told on the console before the next frame shows her.
    shown = time.time() + 1
    player.look()
    while not screen.carrying(player.shot) and time.time() < shown:
        player.look()
    player.shot.save(os.path.join(shots, "caught.ppm"))
    if not screen.carrying(player.shot):
        print("FAIL: the caught chicken does not show in the view")
        return 1
    # A carried chicken can still be lost on the way: the Glomper eats what
    # it reaches, carried or not.
    # The store bar shows the chicken only once she is delivered, which is at
    # the altar (elsewhere the bar's translucent grey can take the colour of
    # lava behind it); a carried chicken can hide for a moment as she turns.
    # She counts as gone once the view has not shown her for half a second.
    last_seen = [time.time()]

    def lost(img):
        if screen.carrying(img):
            last_seen[0] = time.time()
        return time.time() - last_seen[0] > 0.5

    at_altar = lambda: math.dist(player.here, ALTAR) < AT_ALTAR
    player.watch_store = True
    stored = lambda: player.store_shot is not None
    home = walk_home(player, lambda img: stored() or lost(img))
    if home and at_altar() and not stored():
        # The chicken leaves the hand as she goes into the store; the bar can
        # show her a few frames later, or once the player is a step nearer.
        walk_home(player, lambda img: stored(), until=time.time() + 3)
    if not home or (not stored() and lost(player.shot) and not at_altar()):
        player.walk(False)
        print("FAIL: did not come back to the altar with the chicken", player.here)
        eye.take(os.path.join(shots, "lost.ppm"))
        return 1
    player.walk(False)
    if not stored():
        player.look()
    img = player.store_shot or player.shot
    img.save(os.path.join(shots, "delivered.ppm"))
    if not screen.delivered(img):
        print("FAIL: the chicken was gone before it reached the store", player.here)
        return 1
    report("delivered at", player.here)
    return 0


sys.exit(main())

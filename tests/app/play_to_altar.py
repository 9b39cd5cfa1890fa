#!/usr/bin/env python3
"""Plays the running game with key presses only: looks over the field, picks
the chicken it can fetch soonest, walks to her on ground it can climb,
catches her and brings her back to the altar.

It sees what a player sees: screenshots of the window (the chickens are the
bright, colourless blobs on the ground, its own place is the marker on the
minimap, its turns show as the sky sliding across the view) and the ground
of the level, the game's heightmap. Usage:
play_to_altar.py WINDOW CONSOLE SHOTDIR HEIGHTMAP SECONDS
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

window, console, shots, heightmap = sys.argv[1:5]
deadline = time.time() + float(sys.argv[5])

ALTAR = (220.0, 100.0)
# What the player keeps away from, besides steep ground: the wall (it must be
# jumped), the ball (double vision blurs the view), the fire in the crater.
HAZARDS = [((85, 425), 110), ((580, 166), 45), ((316, 430), 45)]
# The men walk in a block along +x at 8 units a second from x 509, on the rows
# z 509 to 527; touching one throws the player somewhere else.
MEN_START, MEN_SPEED, MEN_ROWS = 509.0, 8.0, (480, 556)
# Chickens never stand in the store's rectangle, nor where the eye cannot go.
STORE = (220, 200)
# A chicken within this of the player flees; she is caught on touching.
FLEE_DISTANCE = 100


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
    it looks (its start yaw of 0 plus every turn, measured on the sky), and
    which arrow keys it holds."""

    def __init__(self):
        self.ground = Ground(heightmap)
        for (x, z), r in HAZARDS:
            self.ground.keep_away(x, z, r)
        self.begin = time.time()
        self.yaw = 0.0
        # Degrees a second the view turns while an arrow is held; measured.
        self.turn_rate = 100.0
        self.walking = False
        self.steps = 0
        self.shot = None
        self.profile = None
        self.here = None
        self.look()

    def look(self, turned=0.0, spread=10.0):
        """A new picture; the yaw follows what the sky shows of the turn."""
        self.steps += 1
        save = os.path.join(shots, "view-%03d.png" % self.steps) if self.steps % 25 == 0 else None
        self.shot = screen.take(window, save)
        profile = screen.sky_profile(self.shot)
        if self.profile is not None:
            measured = screen.turned_by(self.profile, profile, turned, spread)
            self.yaw += turned if measured is None else measured
            if measured is not None and abs(turned) > 5:
                self.turn_rate = max(40.0, min(250.0, self.turn_rate * abs(measured / turned)))
        self.profile = profile
        here = screen.where(self.shot)
        if here is not None:
            self.here = here
        return self.shot

    def turn(self, degrees):
        """Turns by about that many degrees right (negative: left), in pieces
        small enough for the sky to show each."""
        while abs(degrees) > 3:
            piece = max(-30.0, min(30.0, degrees))
            key = "Right" if piece > 0 else "Left"
            xdo("keydown", "--window", window, key)
            time.sleep(abs(piece) / self.turn_rate)
            xdo("keyup", "--window", window, key)
            before = self.yaw
            self.look(piece, max(12.0, abs(piece) * 0.8))
            degrees -= self.yaw - before

    def walk(self, on):
        if on != self.walking:
            xdo("keydown" if on else "keyup", "--window", window, "Up")
            self.walking = on

    def back_off(self):
        self.walk(False)
        xdo("keydown", "--window", window, "Down")
        time.sleep(0.4)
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

    def chickens_in_view(self):
        """Where the chickens in the picture stand, nearest first."""
        seen = []
        for blob in screen.chickens(self.shot):
            p = sight.locate(self.ground, self.here, self.yaw, blob)
            if p is None or not (0 < p[0] < 1024 and 0 < p[1] < 1024):
                continue
            if p[0] < STORE[0] and p[1] < STORE[1]:
                continue
            seen.append(p)
        return sorted(seen, key=lambda p: math.dist(p, self.here))


def report(*args):
    print("%.1f" % (time.time() - (deadline - float(sys.argv[5]))), *args, flush=True)


def survey(player):
    """Turns round once, in steps a third of the view wide, noting the
    chickens it sees."""
    seen = list(player.chickens_in_view())
    for _ in range(14):
        player.turn(-26)
        seen.extend(player.chickens_in_view())
        if seen and len(seen) >= 3:
            break
    return seen


def fetch_cost(player, p):
    """Seconds to walk to the chicken at p and on to the altar, or None."""
    if p[0] > 930:
        return None  # She flees along +x, beyond where the eye can go.
    there = player.way_to(p)
    back = player.ground.way(p, ALTAR, time.time() - player.begin)
    if there is None or back is None:
        return None
    return (player.ground.length(there, player.here) + player.ground.length(back, p)) / 40.0


def choose(player, seen):
    best = None
    for p in seen:
        cost = fetch_cost(player, p)
        if cost is not None and (best is None or cost < best[0]):
            best = (cost, p)
    return best and best[1]


def steer(player, goal):
    """Turns towards the next point of the way to goal; False when there is
    no way."""
    way = player.way_to(goal)
    if not way:
        return False
    target = way[0]
    if math.dist(target, player.here) < 12 and len(way) > 1:
        target = way[1]
    turn = angle_diff(heading_to(player.here, target), player.yaw)
    if abs(turn) > 40:
        player.walk(False)
    player.turn(turn)
    player.walk(True)
    return True


class Stuck:
    """Notices when the eye has not got anywhere for a while."""

    def __init__(self):
        self.track = []

    def check(self, player):
        now = time.time()
        self.track.append((now, player.here))
        self.track = [(t, p) for t, p in self.track if now - t < 1.2]
        first = self.track[0]
        return now - first[0] > 1.0 and math.dist(first[1], player.here) < 8


def blocked_ahead(player):
    """Something the map does not know stands ahead: keep away from it."""
    dx, dz = sight.direction(player.yaw, 0)
    x, z = player.here[0] + dx * 14, player.here[1] + dz * 14
    report("blocked at", player.here, "marking", (x, z))
    player.ground.keep_away(x, z, 14)
    player.back_off()


def hunt(player):
    """Finds a chicken and walks her down until she is caught."""
    target = None
    last_seen = 0.0
    stuck = Stuck()
    while time.time() < deadline and not game_over():
        if caught():
            return True
        seen = player.chickens_in_view()
        if target is not None:
            near = [p for p in seen if math.dist(p, target) < 80]
            if near:
                target = min(near, key=lambda p: math.dist(p, target))
                last_seen = time.time()
        if target is None or (time.time() - last_seen > 6 and math.dist(player.here, target) < 40):
            player.walk(False)
            target = choose(player, seen or survey(player))
            last_seen = time.time()
            report("target", target, "from", player.here)
            if target is None:
                player.turn(-60)
                continue
            stuck = Stuck()
        goal = target
        if math.dist(target, player.here) < FLEE_DISTANCE * 1.5:
            # She runs along +x and away from the player: aim a little ahead.
            goal = (target[0] + 25, target[1] + math.copysign(15, target[1] - player.here[1]))
        if not steer(player, goal):
            report("no way to", goal)
            target = None
            continue
        player.look()
        report("hunt", player.here, "yaw %.0f" % player.yaw, "target", target)
        if stuck.check(player):
            blocked_ahead(player)
            stuck = Stuck()
    return caught()


def walk_home(player, done):
    """Walks to the altar until done(shot) holds."""
    stuck = Stuck()
    while time.time() < deadline:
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
    player = Player()
    screen.take(window, os.path.join(shots, "start.png"))
    report("start at", player.here)
    if not hunt(player):
        player.walk(False)
        print("FAIL: the game was lost first" if game_over() else "FAIL: no chicken caught")
        screen.take(window, os.path.join(shots, "no-catch.png"))
        return 1
    player.look()
    img = player.shot
    screen.take(window, os.path.join(shots, "caught.png"))
    report("caught at", player.here)
    if not screen.carrying(img):
        print("FAIL: the caught chicken does not show in the view")
        return 1
    # A carried chicken can still be lost on the way: the Glomper eats what
    # it reaches, carried or not.
    lost = lambda img: not screen.carrying(img)
    home = walk_home(player, lambda img: screen.delivered(img) or lost(img))
    if not home or (lost(player.shot) and math.dist(player.here, ALTAR) > 40):
        player.walk(False)
        print("FAIL: did not come back to the altar with the chicken", player.here)
        screen.take(window, os.path.join(shots, "lost.png"))
        return 1
    player.walk(False)
    img = player.look()
    screen.take(window, os.path.join(shots, "delivered.png"))
    if not screen.delivered(img):
        print("FAIL: the chicken was gone before it reached the store", player.here)
        return 1
    report("delivered at", player.here)
    return 0


sys.exit(main())

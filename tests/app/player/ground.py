"""The level's ground as the player knows it: the heights the game stands its
creatures on (its heightmap file), the slopes the eye cannot climb, and
the ways across the field that keep to walkable ground."""
import heapq
import math

SIDE = 1024
# The eye walks only within this part of the field, and never into the corner
# by the store and the pool.
WALK_X = (60, 960)
WALK_Z = (50, 960)
CORNER = (160, 180)
# A rise of more than this per unit ahead stops the eye (twice the rise over
# half a unit against the climb limit of 2.4); a way keeps well below it.
CLIMB = 2.4
# The planner's grid: cells of this many units.
CELL = 8
# A way keeps to ground whose slope stays this far below the climb limit.
STEEP = CLIMB - 0.25


class Ground:
    def __init__(self, path):
        with open(path, "rb") as f:
            self.map = f.read()
        if len(self.map) != SIDE * SIDE:
            raise ValueError("%s holds %d bytes, not a %d x %d heightmap" % (path, len(self.map), SIDE, SIDE))
        self.cells = SIDE // CELL
        self.steep = self._steep_cells()
        # Places the player has learnt to keep away from (trees it ran
        # into, the men's walk): cell -> until when (None: for good).
        self.avoid = {}
        # A circle ((x, z), radius) that the way being found keeps out of.
        self.clear_of = None
        # Cells round the trees the player knows of: the ways it walks keep
        # out of them, though a chicken may stand or run there.
        self.trees = set()
        self.finding_way = False

    def sample(self, x, z):
        if not (0 <= x < SIDE):
            x = 0
        if not (0 <= z < SIDE):
            z = 0
        return self.map[z * SIDE + x]

    def height(self, x, z):
        """The bilinear height under (x, z), as the game takes it."""
        x0, z0 = int(x), int(z)
        if x0 < 0 or x0 + 1 > SIDE - 1:
            x0 = 0
        if z0 < 0 or z0 + 1 > SIDE - 1:
            z0 = 0
        fx, fz = x - x0, z - z0
        h00, h01 = self.sample(x0, z0), self.sample(x0 + 1, z0)
        h10, h11 = self.sample(x0, z0 + 1), self.sample(x0 + 1, z0 + 1)
        return h00 * (1 - fx) * (1 - fz) + h01 * fx * (1 - fz) + h10 * (1 - fx) * fz + h11 * fx * fz

    def _steep_cells(self):
        """Grid cells where the slope, taken over two units, is too steep to
        climb, with one cell of margin round them: the eye does not keep
        exactly to the way."""
        steep = set()
        m = self.map
        limit = (2 * STEEP) ** 2
        for z in range(0, SIDE - 2, 2):
            row = z * SIDE
            for x in range(0, SIDE - 2, 2):
                a = m[row + x]
                dx, dz = m[row + x + 2] - a, m[row + 2 * SIDE + x] - a
                if dx * dx + dz * dz > limit:
                    steep.add((x // CELL, z // CELL))
        return {(cx + dx, cz + dz) for cx, cz in steep for dx in (-1, 0, 1) for dz in (-1, 0, 1)}

    @staticmethod
    def cell(p):
        return int(p[0] // CELL), int(p[1] // CELL)

    def walkable(self, cell, now):
        cx, cz = cell
        x, z = (cx + 0.5) * CELL, (cz + 0.5) * CELL
        if not (WALK_X[0] + 4 <= x <= WALK_X[1] - 4 and WALK_Z[0] + 4 <= z <= WALK_Z[1] - 4):
            return False
        if x < CORNER[0] + 4 and z < CORNER[1] + 4:
            return False
        until = self.avoid.get(cell, 0)
        if until is None or until > now:
            return False
        if self.clear_of is not None and math.dist((x, z), self.clear_of[0]) < self.clear_of[1]:
            return False
        if self.finding_way and cell in self.trees:
            return False
        return cell not in self.steep

    def way_round(self, start, goal, now, centre, radius):
        """The way from start to goal that keeps out of the circle round
        centre, or None."""
        self.clear_of = centre, radius
        try:
            return self.way(start, goal, now)
        finally:
            self.clear_of = None

    def tree(self, x, z, radius):
        """A tree whose trunk the ways keep radius off."""
        self.trees.update(self._cells_within(x, z, radius))

    def _cells_within(self, x, z, radius):
        r = int(radius // CELL) + 1
        cx0, cz0 = int(x // CELL), int(z // CELL)
        return [(cx, cz) for cx in range(cx0 - r, cx0 + r + 1) for cz in range(cz0 - r, cz0 + r + 1)
                if math.dist(((cx + 0.5) * CELL, (cz + 0.5) * CELL), (x, z)) <= radius]

    def keep_away(self, x, z, radius, until=None):
        """Marks the ground within radius of (x, z) as no way to walk, for
        good or until the given time."""
        for cell in self._cells_within(x, z, radius):
            old = self.avoid.get(cell, 0)
            self.avoid[cell] = None if until is None or old is None else max(old, until)

    def way(self, start, goal, now):
        """The shortest walkable way from start to goal as a list of points,
        ending at goal, or None. A goal on unwalkable ground is reached at the
        nearest walkable cell."""
        self.finding_way = True
        try:
            return self._way(start, goal, now)
        finally:
            self.finding_way = False

    def _way(self, start, goal, now):
        cell_of = self.cell
        s, g = cell_of(start), cell_of(goal)
        if not self.walkable(g, now):
            g = self._nearest_walkable(g, now)
            if g is None:
                return None
        frontier = [(0.0, 0.0, s)]
        came = {s: None}
        cost = {s: 0.0}
        # A goal cut off from the start would have the search fill the whole
        # field: give up after a good part of it.
        budget = self.cells * self.cells // 6
        while frontier and budget:
            budget -= 1
            _, c, cell = heapq.heappop(frontier)
            if cell == g:
                break
            if c > cost[cell]:
                continue
            for dx in (-1, 0, 1):
                for dz in (-1, 0, 1):
                    n = (cell[0] + dx, cell[1] + dz)
                    if n == cell:
                        continue
                    # Off the way already (pushed, or thrown): any way out
                    # will do, at a price.
                    escaping = not self.walkable(cell, now) and not self.walkable(n, now)
                    if not escaping:
                        if not self.walkable(n, now):
                            continue
                        if dx and dz and not (self.walkable((cell[0] + dx, cell[1]), now) and
                                              self.walkable((cell[0], cell[1] + dz), now)):
                            continue
                    nc = c + math.hypot(dx, dz) * (4 if escaping else 1)
                    if nc < cost.get(n, math.inf):
                        cost[n] = nc
                        came[n] = cell
                        heapq.heappush(frontier, (nc + math.dist(n, g), nc, n))
        if g not in came:
            return None
        cells = []
        cell = g
        while cell is not None:
            cells.append(cell)
            cell = came[cell]
        cells.reverse()
        points = [((cx + 0.5) * CELL, (cz + 0.5) * CELL) for cx, cz in cells[1:]]
        if self.walkable(cell_of(goal), now):
            points[-1:] = [goal]
        return self._straighten(start, points, now) or [goal]

    def _nearest_walkable(self, cell, now):
        for r in range(1, 12):
            ring = [(cell[0] + dx, cell[1] + dz) for dx in range(-r, r + 1) for dz in range(-r, r + 1)
                    if max(abs(dx), abs(dz)) == r]
            ok = [c for c in ring if self.walkable(c, now)]
            if ok:
                return min(ok, key=lambda c: math.dist(c, cell))
        return None

    def clear_line(self, a, b, now):
        """Whether the straight line from a to b keeps to walkable cells."""
        n = max(1, int(math.dist(a, b) / (CELL / 2)))
        for i in range(n + 1):
            x = a[0] + (b[0] - a[0]) * i / n
            z = a[1] + (b[1] - a[1]) * i / n
            if not self.walkable((int(x // CELL), int(z // CELL)), now):
                return False
        return True

    def _straighten(self, start, points, now):
        """Drops the corners of the grid way that a straight line can skip."""
        out = []
        here = start
        i = 0
        while i < len(points):
            j = len(points) - 1
            while j > i and not self.clear_line(here, points[j], now):
                j -= 1
            out.append(points[j])
            here = points[j]
            i = j + 1
        return out

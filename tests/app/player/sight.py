"""Where a chicken in the view stands on the field: the direction from its
column, the distance from where the line of sight through its feet meets
the ground."""
import math

from screen import FOCAL, HEIGHT, column_angle

# The eye is at the height the game gives its ground; the ground is drawn
# this much lower, and a chicken's white feathers begin a little above her
# feet on the drawn ground.
GROUND_DROP = 10.0
FEATHERS_ABOVE_FEET = 2.0


def direction(yaw, degrees_right):
    """The unit (x, z) step of the line of sight at that many degrees right
    of a view with the given yaw."""
    a = math.radians(yaw + degrees_right)
    return -math.sin(a), math.cos(a)


def locate(ground, eye, yaw, blob):
    """The (x, z) where the chicken of blob stands, seen from eye (x, z) with
    the given yaw, or None when the line of sight meets no ground."""
    dx, dz = direction(yaw, column_angle(blob.middle))
    eye_y = ground.height(*eye)
    # The line of sight through the bottom of the feathers: it drops this much
    # per unit of distance along the ground (at the blob's middle column).
    across = abs(blob.middle - 400) / FOCAL
    drop = (blob.bottom - HEIGHT / 2) / FOCAL / math.sqrt(1 + across * across)
    previous = None
    for step in range(4, 1100, 4):
        x, z = eye[0] + dx * step, eye[1] + dz * step
        above = eye_y - drop * step - (ground.height(x, z) - GROUND_DROP + FEATHERS_ABOVE_FEET)
        if above <= 0:
            if previous is None:
                return x, z
            # Between the last two steps, where the line meets the ground.
            t = previous / (previous - above)
            s = step - 4 + 4 * t
            return eye[0] + dx * s, eye[1] + dz * s
        previous = above
    return None

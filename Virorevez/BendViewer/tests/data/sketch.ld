QNLD 1
# The sketch of a rectangular section B x H with its two sizes.
L 0 0 400 0
L 400 0 400 600
L 400 600 0 600
L 0 600 0 0
T 180 -50 40 B
T 420 280 40 H

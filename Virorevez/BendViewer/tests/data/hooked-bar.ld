QNLD 1
# A straight bar 3000 long with a 180-degree hook at each end (inner
# radius 25, hook end 75) and its length written under it.
L 0 0 3000 0
A 0 50 50 180 270
A 3000 50 50 270 360
L -50 50 -50 75
L 3050 50 3050 75
T 1300 -80 60 3000

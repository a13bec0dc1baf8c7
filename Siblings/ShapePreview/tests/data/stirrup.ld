QNLD 1
# A closed stirrup 400 x 600 (outer sizes) with two 135-degree hooks at the
# top left corner, each 75 long, and its sizes written beside the bars.
L 25 0 375 0
A 375 25 25 270 360
L 400 25 400 575
A 375 575 25 0 90
L 375 600 25 600
A 25 575 25 90 180
L 0 575 0 25
A 25 25 25 180 270
L 0 560 53 507
L 40 600 93 547
T 150 -60 40 400
T 430 280 40 600
T 110 470 30 135°

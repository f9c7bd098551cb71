"""Generator of the game's data set: pictures, cursors, sounds and music, made by code.

`lib` holds the drawing and sound helpers; `areas` holds one module per area of the
game (framework UI, splash, menu, ...). Each area module offers `INPUTS` (the clip-art
files it reads) and `STEPS`, functions step(ctx) that write files through `ctx.out`.
Steps are independent of each other, so the generator runs them side by side.
"""

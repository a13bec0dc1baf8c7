#pragma once
// DRAWTCQ: infill walls placed on walls, one after the other: a host wall
// picked, the distance of the infill wall's start from one of its ends
// asked, and the infill wall's length dragged or typed.
class CDrawWall;

class CDrawTcq {
 public:
  // The result of the last placement (1 placed); 0 when none was made.
  int Run();
};

// The DRAWTCQ body on the engine of its command.
int DrawTcqCmd(CDrawWall& engine);

#pragma once
// The named variables that a bill or quota line's formula may use beside
// "A" (the item's summed quantity): each stands for a size of the component
// in metres or square metres.

class CVariables {
 public:
  static constexpr const char* L = "L";            // length
  static constexpr const char* W = "W";            // width
  static constexpr const char* D = "D";            // depth (section height)
  static constexpr const char* H = "H";            // height
  static constexpr const char* S = "S";            // area
  static constexpr const char* Lq = "Lq";          // length of the edges against walls
  static constexpr const char* ZTMLen = "ZTMLen";  // length of the brick mould
};

// The shape file (".ld") and its document.
//
// A shape file is UTF-8 text, one record a line (LF or CRLF). Blank lines and
// lines starting with '#' are comments. Numbers are decimal (C notation, '.'
// as the point), in drawing units with y upwards; angles in degrees.
//
//   QNLD 1                      optional first line: the format and its version
//   L x1 y1 x2 y2               a line
//   A cx cy r start end         an arc, counter-clockwise from start to end
//   T x y height text...        a text; its left end of the base line at (x, y);
//                               the text is the rest of the line after one blank
//
// Fields are separated by blanks or tabs. A record of another letter, a
// missing or malformed number, a radius or height not above 0, or a
// version other than 1 makes the whole file unreadable.
#pragma once

#include <string>
#include <vector>

struct CShapeItem {
    enum Kind { Line, Arc, Text } kind = Line;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // line ends; arc centre (x1, y1); text place (x1, y1)
    double radius = 0, start = 0, end = 0;  // arc (degrees)
    double height = 0;                      // text
    std::string text;
};

// An arc's start reduced to [0, 360) and its counter-clockwise sweep, from
// 0 to 360, whatever the size of the angles in the file.
void ArcSweep(const CShapeItem& arc, double& start, double& sweep);

struct CShapeBox {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool empty = true;
    void Add(double x, double y);
};

class CGraphicDocument {
public:
    // Empties the document.
    void Reset() { m_items.clear(); }
    // Reads a shape file's bytes in place of the document's items: 1 when the
    // whole text is read; 0 (the document emptied) otherwise. `error` names
    // the first faulty line.
    int Load(const std::string& text, std::string* error = nullptr);
    const std::vector<CShapeItem>& Items() const { return m_items; }
    // The box around every item (texts as wide as 0.6 of their height for
    // each character).
    CShapeBox Extents() const;

private:
    std::vector<CShapeItem> m_items;
};

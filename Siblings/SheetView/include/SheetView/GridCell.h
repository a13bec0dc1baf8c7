// CGridCell: the position of one cell of a grid; GridEditStyle: the kinds of
// in-place editor a column offers.
#pragma once

// Column and row are counted from 0; -1 stands for no column or no row.
struct CGridCell {
    int x = -1;  // column
    int y = -1;  // row

    CGridCell() = default;
    CGridCell(int col, int row) : x(col), y(row) {}

    bool operator==(const CGridCell& o) const { return x == o.x && y == o.y; }
    bool operator!=(const CGridCell& o) const { return !(*this == o); }
};

// The editor of a column's cells.
enum GridEditStyle : int {
    geSimple = 0,      // a plain edit box
    geEllipsis = 1,    // an edit box with a button
    gePickList = 2,    // a drop-down of the column's pick list
    geDataList = 3,    // a drop-down filled by the grid's GetEditList
    geUserDefine = 4,  // the grid's own editor
};

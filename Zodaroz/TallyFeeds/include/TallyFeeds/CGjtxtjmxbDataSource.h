// "钢筋图形统计明细表": every distinct bar shape of the three methods once
// ("graph"), with its count, unit and total weight and total length. Drawn
// shapes (shape number 99999) are merged only when their buffers are equal.
#pragma once

#include "TallyFeeds/CGraphDataSource.h"

#include <string>
#include <vector>

class CGjtxtjmxbDataSource : public CGraphDataSource {
public:
    static CGjtxtjmxbDataSource* Instance();
    CGjtxtjmxbDataSource();

    // A bar row as the drawn-shape merge compares it.
    struct ShapeRow {
        std::string gjlx, gjjb, jtparms;
        double sortzj = 0;
        int jt = 0;
        double length = 0;  // one bar, m
        double gjzz = 0;
        double zcd = 0;
        long long bars = 0;
        const unsigned char* buffer = nullptr;
        int bufferLength = 0;
        bool SameKey(const ShapeRow& other) const;
        bool SameBuffer(const ShapeRow& other) const;
    };
    static void ReadShapeRow(const NDataModelDataSet& bars, int row, ShapeRow& record);
    // Lists the drawn-shape rows (numbers into `bars`) into "graph".
    static void MergeDrawnShapes(const NDataModelDataSet& bars, const std::vector<int>& rows, NDataModelDataSet& graph);

protected:
    void CreateDataSets() override;
    void FillDataSets() override;
};

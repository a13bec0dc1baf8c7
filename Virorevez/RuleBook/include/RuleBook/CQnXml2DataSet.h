// CQnXml2DataSet: the field layout of an XML table as an empty data set.
//
// The XML text is read as
//   <root>
//     <table> <record> <A/> <B/> ... </record> ... </table>
//     <second/>          (required, not read)
//   </root>
// and the result has one text field (type 15, width 0) per child node of the
// first record, named by the node's DOM name ("#comment" and "#text" for
// those kinds of node), in document order, and no rows. Attributes and later
// records are not read.
#pragma once

#include <string>

class NDataModelDataSet;

class CQnXml2DataSet {
public:
    CQnXml2DataSet() = default;
    CQnXml2DataSet(const CQnXml2DataSet&) = default;
    CQnXml2DataSet& operator=(const CQnXml2DataSet&) = default;
    virtual ~CQnXml2DataSet() = default;

    // A new data set owned by the caller, or null when the text yields no
    // document element, the root has no child, or the table element has no
    // following sibling.
    static NDataModelDataSet* GetDataSet(std::string xml);
};

// CGJTypeRuleManager: reads one section of a component-type tree file into a
// flat list of type nodes.
//
// The file (a data-file key of CGridFaceManager, e.g. GJTypeTree) holds
// sections as children of its root; the tree mode picks the section by name,
// matched without regard to case; several sections of that name are read one
// after the other. Below the section element every node (elements, comments
// and text alike) down to four levels is one CGJTypeRuleNode, depth first,
// each node before its children; deeper nodes are not read.
#pragma once

#include <string>
#include <vector>

// One node of a type tree: the attributes of the same names ("" when absent).
struct CGJTypeRuleNode {
    std::string ShowID;
    std::string ComType;  // type id as text
    std::string ComName;
    std::string Name;
    std::string ShowRelation;
};

class CGJTypeRuleManager {
public:
    // The section a load reads; any other value reads "ReportFloor".
    enum TreeMode { BaseFloor = 0, OtherFloor = 1, CopyFloor = 2, ReportFloor = 3, AllComType = 4, JSSZ = 5 };

    CGJTypeRuleManager() = default;
    virtual ~CGJTypeRuleManager();
    CGJTypeRuleManager(const CGJTypeRuleManager&) = delete;
    CGJTypeRuleManager& operator=(const CGJTypeRuleManager&) = delete;

    // Replaces the nodes with those of the mode's section of the key's file.
    // 1 when the text had a document element (also when no section matched);
    // 0 for a key without text or a text that does not parse.
    int LoadXML(std::string key, int mode);

    // Appends the current nodes to `nodes`; they stay owned by the loader and
    // live until its next load or its destruction.
    void GetObjectArray(std::vector<CGJTypeRuleNode*>& nodes) const;

    // The section name of a mode.
    static const char* SectionName(int mode);

private:
    void Clear();
    std::vector<CGJTypeRuleNode*> m_nodes;
};

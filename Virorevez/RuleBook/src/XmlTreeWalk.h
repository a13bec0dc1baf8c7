// A depth-first walk below a DOM node that keeps no call stack of its own, so
// that a file nested however deep cannot exhaust the stack of the thread that
// reads it.
#pragma once

#include "Xml/XmlDom.h"

namespace rulebook {

// Calls visit(node, depth) for every node below `top` (elements, comments and
// text alike), each node before its children, siblings in document order;
// the children of `top` have depth 1. With maxDepth > 0 the nodes deeper than
// maxDepth are not visited; with 0 every level is.
template <class Visit>
void WalkBelow(const MSXML::IXMLDOMNodePtr& top, int maxDepth, Visit&& visit)
{
    int depth = 1;
    MSXML::IXMLDOMNodePtr node = top->firstChild();
    while (node) {
        visit(node, depth);
        if (maxDepth <= 0 || depth < maxDepth) {
            if (MSXML::IXMLDOMNodePtr child = node->firstChild()) {
                node = child;
                ++depth;
                continue;
            }
        }
        // The next node is the next sibling of this node or of the nearest
        // ancestor that has one, up to the children of `top`.
        for (;;) {
            if (MSXML::IXMLDOMNodePtr next = node->nextSibling()) {
                node = next;
                break;
            }
            if (--depth == 0) {
                node = nullptr;
                break;
            }
            node = node->parentNode();
        }
    }
}

}  // namespace rulebook

#pragma once
// The owning holder of one chain of result buffers.
#include "Host/AdsDef.h"

namespace QnData {

class ArxDbgRbList {
 public:
  ArxDbgRbList() = default;
  // Takes ownership of the chain.
  explicit ArxDbgRbList(resbuf* chain);
  // Copies are made with copyChain (nodes without a value kind are left out).
  ArxDbgRbList(const ArxDbgRbList& other);
  ArxDbgRbList& operator=(const ArxDbgRbList& other);
  virtual ~ArxDbgRbList();

  // Link one node (its next link must be empty) at either end.
  void addHead(resbuf* node);
  void addTail(resbuf* node);
  // Moves the other list's chain to the end of this one.
  void append(ArxDbgRbList& other);
  int length() const;

  void adoptData(resbuf* chain);
  resbuf* orphanData();

  // Unlinks one node / the stretch first..last; null when the list is empty,
  // a node is null or `first` is not in the chain.
  resbuf* detach(resbuf* node);
  resbuf* detach(resbuf* first, resbuf* last);
  void remove(resbuf* node);
  void removeAll();

  bool isEmpty() const { return m_head == nullptr; }
  resbuf* data() const { return m_head; }
  resbuf* last() const { return m_tail; }
  resbuf* detachHead();
  resbuf* detachTail();
  void removeHead();
  void removeTail();

  // A node-by-node copy made with cloneRb; null for an empty list. The
  // caller owns the new list.
  ArxDbgRbList* clone() const;
  // A copy of one node with an empty next link; every text and binary chunk
  // is copied, never shared with the original.
  static resbuf* cloneRb(const resbuf* node);

  // Makes the tail right again after the chain was relinked from outside.
  void fixTail();

 private:
  resbuf* m_head = nullptr;
  resbuf* m_tail = nullptr;
};

}  // namespace QnData

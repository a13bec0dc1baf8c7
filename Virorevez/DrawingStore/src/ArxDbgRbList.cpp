/*
 * A list that owns a resbuf chain and releases it on destruction. Head and tail are either both
 * null or mark the first and last node, which lets nodes be added at the end without a walk. Nodes
 * enter through the add, append and adopt calls, which take ownership, and leave through the
 * detach and orphan calls, which give it to the caller.
 */
#include "DrawingStore/ArxDbgRbList.h"

#include "DrawingStore/ArxDbgChain.h"

namespace QnData {

ArxDbgRbList::ArxDbgRbList(resbuf* chain) : m_head(chain), m_tail(lastNodeOf(chain)) {}

// The tail is computed from the new m_head, so m_head must be declared before m_tail in the class.
ArxDbgRbList::ArxDbgRbList(const ArxDbgRbList& other)
    : m_head(copyChain(other.m_head)), m_tail(lastNodeOf(m_head)) {}

ArxDbgRbList& ArxDbgRbList::operator=(const ArxDbgRbList& other) {
  // Two empty lists also stop here, as both heads are null.
  if (this == &other || m_head == other.m_head) return *this;
  adoptData(copyChain(other.m_head));
  return *this;
}

ArxDbgRbList::~ArxDbgRbList() { removeAll(); }

void ArxDbgRbList::addHead(resbuf* node) {
  if (!node) return;
  node->rbnext = m_head;
  m_head = node;
  if (!m_tail) m_tail = node;
}

// Takes a single node: its rbnext is overwritten, so nodes linked behind it do not come along.
void ArxDbgRbList::addTail(resbuf* node) {
  if (!node) return;
  node->rbnext = nullptr;
  if (m_tail)
    m_tail->rbnext = node;
  else
    m_head = node;
  m_tail = node;
}

void ArxDbgRbList::append(ArxDbgRbList& other) {
  if (&other == this || !other.m_head) return;
  if (m_tail)
    m_tail->rbnext = other.m_head;
  else
    m_head = other.m_head;
  m_tail = other.m_tail;
  // The other list lets go of the nodes, otherwise both destructors would release them.
  other.m_head = other.m_tail = nullptr;
}

int ArxDbgRbList::length() const {
  int n = 0;
  for (resbuf* rb = m_head; rb; rb = rb->rbnext) ++n;
  return n;
}

void ArxDbgRbList::adoptData(resbuf* chain) {
  // Adopting the chain already held must do nothing, since removeAll would free it first.
  if (chain == m_head) return;
  removeAll();
  m_head = chain;
  m_tail = lastNodeOf(chain);
}

resbuf* ArxDbgRbList::orphanData() {
  resbuf* chain = m_head;
  m_head = m_tail = nullptr;
  return chain;
}

resbuf* ArxDbgRbList::detach(resbuf* node) { return detach(node, node); }

// Cuts out first through last and returns the stretch, now owned by the caller. In a-b-c-d,
// detaching b to c links a to d and ends the stretch at c. Both ends are checked before any link
// changes, so a null result leaves the list untouched.
resbuf* ArxDbgRbList::detach(resbuf* first, resbuf* last) {
  if (!m_head || !first || !last) return nullptr;
  resbuf* prev = nullptr;
  resbuf* rb = m_head;
  while (rb && rb != first) {
    prev = rb;
    rb = rb->rbnext;
  }
  if (!rb) return nullptr;
  // `last` must follow `first` in the chain.
  resbuf* end = first;
  while (end && end != last) end = end->rbnext;
  if (!end) return nullptr;
  resbuf* after = last->rbnext;
  if (prev)
    prev->rbnext = after;
  else
    m_head = after;
  // When the stretch began at the head, prev is null and the list ends up empty with both pointers
  // null.
  if (m_tail == last) m_tail = prev;
  last->rbnext = nullptr;
  return first;
}

void ArxDbgRbList::remove(resbuf* node) {
  if (resbuf* rb = detach(node)) acutRelRb(rb);
}

void ArxDbgRbList::removeAll() {
  if (m_head) acutRelRb(m_head);
  m_head = m_tail = nullptr;
}

resbuf* ArxDbgRbList::detachHead() { return detach(m_head); }
resbuf* ArxDbgRbList::detachTail() { return detach(m_tail); }
void ArxDbgRbList::removeHead() { remove(m_head); }
void ArxDbgRbList::removeTail() { remove(m_tail); }

ArxDbgRbList* ArxDbgRbList::clone() const {
  if (!m_head) return nullptr;
  auto* list = new ArxDbgRbList();
  for (resbuf* rb = m_head; rb; rb = rb->rbnext) {
    resbuf* copy = cloneRb(rb);
    if (!copy) {  // out of memory: no half copy
      delete list;
      return nullptr;
    }
    list->addTail(copy);
  }
  return list;
}

resbuf* ArxDbgRbList::cloneRb(const resbuf* node) {
  // The host's copy owns every text (1000-1009, -4 conditional operators,
  // 5020 entity types, ...) and binary chunk anew, so the clone and the
  // original free their own values.
  resbuf* copy = acutCopyRb(node);
  if (copy) copy->rbnext = nullptr;
  return copy;
}

// Needed after nodes are linked in by hand, as CArxDbgTableData::insertRow does.
void ArxDbgRbList::fixTail() { m_tail = lastNodeOf(m_head); }

}  // namespace QnData

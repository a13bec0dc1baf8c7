#pragma once
// Helpers for the entities' setters: a value is stored only when the entity
// is open for write, and a value that fails its check leaves the entity as
// it was.
#include <utility>

#include "Host/AcadStatus.h"

namespace qnent {

// Stores `value` in `field` when `self` is open for write; gives the status
// of the write check.
template <class Obj, class T, class V>
Acad::ErrorStatus setIfWritable(Obj* self, T& field, V&& value) {
  Acad::ErrorStatus es = self->assertWriteEnabled();
  if (es == Acad::eOk) field = std::forward<V>(value);
  return es;
}

// The same with a check of the value after the write check: eInvalidInput
// (and nothing stored) when `valid` is false.
template <class Obj, class T, class V>
Acad::ErrorStatus setIfWritable(Obj* self, T& field, V&& value, bool valid) {
  Acad::ErrorStatus es = self->assertWriteEnabled();
  if (es != Acad::eOk) return es;
  if (!valid) return Acad::eInvalidInput;
  field = std::forward<V>(value);
  return Acad::eOk;
}

}  // namespace qnent

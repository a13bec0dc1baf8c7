#pragma once
// Dictionaries: objects owned under text keys (the named-object dictionary,
// extension dictionaries, and any the suite makes).
//
// Keys are kept as given and compared without regard to ASCII case ("Row0"
// and "ROW0" are one key); walks go in key order, ignoring ASCII case.
// Entries whose object is erased are passed over by getAt, has, numEntries
// and the iterator; setAt under such a key replaces the entry.
#include <string>
#include <utility>
#include <vector>

#include "Host/AcDbObject.h"

class AcDbDictionaryIterator;

class AcDbDictionary : public AcDbObject {
  ACRX_DECLARE_MEMBERS(AcDbDictionary);

 public:
  // eKeyNotFound when absent; the typed form gives eNotThatKindOfClass (and
  // leaves nothing open) for an object of another class.
  Acad::ErrorStatus getAt(const ACHAR* key, AcDbObject*& obj, AcDb::OpenMode mode) const;
  Acad::ErrorStatus getAt(const ACHAR* key, AcDbObjectId& id) const;
  template <class T>
  Acad::ErrorStatus getAt(const ACHAR* key, T*& obj, AcDb::OpenMode mode) const {
    AcDbObjectId id;
    Acad::ErrorStatus es = getAt(key, id);
    if (es != Acad::eOk) return es;
    return acdbOpenObject(obj, id, mode);
  }
  // The key of an entry's object (eKeyNotFound); the text form is a new copy
  // the caller frees with acutDelString.
  Acad::ErrorStatus nameAt(AcDbObjectId id, ACHAR*& name) const;
  Acad::ErrorStatus nameAt(AcDbObjectId id, std::string& name) const;
  bool has(const ACHAR* key) const;
  bool has(AcDbObjectId id) const;
  std::uint32_t numEntries() const;

  // Puts an object under a key: the dictionary must be resident and open for
  // write (eNotInDatabase / eNotOpenForWrite), the key not empty
  // (eInvalidKey). A new object becomes resident and stays open for write; a
  // resident one must be of the same database (eWrongDatabase). An object
  // already under the key is erased and replaced.
  Acad::ErrorStatus setAt(const ACHAR* key, AcDbObject* obj, AcDbObjectId& id);
  // Takes an entry out (its object stays in the database, without owner).
  Acad::ErrorStatus remove(const ACHAR* key);
  Acad::ErrorStatus remove(const ACHAR* key, AcDbObjectId& returnId);
  Acad::ErrorStatus remove(AcDbObjectId id);
  // Renames an entry (eKeyNotFound, eDuplicateKey, eInvalidKey).
  Acad::ErrorStatus setName(const ACHAR* oldName, const ACHAR* newName);

  // A new iterator over the entries as they are now; the caller deletes it.
  AcDbDictionaryIterator* newIterator() const;

  // Files (key, hard-owned id) pairs of the entries not erased.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

 protected:
  Acad::ErrorStatus subErase(bool erasing) override;

 private:
  // Sorted by key, ignoring ASCII case.
  std::vector<std::pair<std::string, AcDbObjectId>> m_entries;
  std::size_t find(const ACHAR* key) const;  // index, or m_entries.size()
  bool live(std::size_t i) const;
};

class AcDbDictionaryIterator {
 public:
  explicit AcDbDictionaryIterator(std::vector<std::pair<std::string, AcDbObjectId>> entries);
  virtual ~AcDbDictionaryIterator() = default;

  const ACHAR* name() const;
  AcDbObjectId objectId() const;
  Acad::ErrorStatus getObject(AcDbObject*& obj, AcDb::OpenMode mode = AcDb::kForRead);
  bool done() const;
  // Steps to the next entry whose object is not erased; false at the end.
  bool next();

 private:
  void skipErased();
  std::vector<std::pair<std::string, AcDbObjectId>> m_entries;
  std::size_t m_pos = 0;
};

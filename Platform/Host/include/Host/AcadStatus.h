#pragma once
// Status codes of the drawing database. The numeric values are those callers
// test and those stored in logs; keep them stable.

namespace Acad {

enum ErrorStatus {
  eOk = 0,
  eNotImplementedYet = 1,
  eNotApplicable = 2,
  eInvalidInput = 3,
  eAmbiguousInput = 4,
  eAmbiguousOutput = 5,
  eOutOfMemory = 6,
  eBufferTooSmall = 7,
  eInvalidOpenState = 8,
  eEntityInUse = 9,
  eNullEntityPointer = 10,
  eNotApplicableForThis = 11,
  eInvalidIndex = 12,
  eNotInDatabase = 13,
  eDuplicateKey = 14,
  eKeyNotFound = 15,
  eInvalidKey = 16,
  eInvalidExtents = 17,
  eNullObjectId = 18,
  eNullObjectPointer = 19,
  eNotAnEntity = 20,
  eFilerError = 21,
  eEndOfFile = 22,
  eBadDxfSequence = 23,
  eInvalidDxfCode = 24,
  eBadDwgHeader = 25,
  eCantOpenFile = 26,
  eFileNotFound = 27,
  eDuplicateRecordName = 28,
  eInvalidResBuf = 29,
  eWasErased = 30,
  ePermanentlyErased = 31,
  eWasOpenForRead = 32,
  eWasOpenForWrite = 33,
  eWasOpenForNotify = 34,
  eAtMaxReaders = 35,
  eNotOpenForRead = 36,
  eNotOpenForWrite = 37,
  eNotOpenForNotify = 38,
  eAlreadyInDb = 39,
  eOwnerNotSet = 40,
  eIllegalReplacement = 41,
  eRegappIdNotFound = 42,
  eXdataSizeExceeded = 43,
  eInvalidSymbolTableName = 44,
  eNotAllowedForThisProxy = 45,
  eNotThatKindOfClass = 46,
  eDegenerateGeometry = 47,
  eNoIntersections = 48,
  eInvalidParameter = 49,
  eWrongDatabase = 50,
  eBadDwgFile = 51,
  eWrongObjectType = 52,
  eSelfReference = 53,
  eNoDatabase = 54,
  eLockViolation = 55,
  eGeneralModelingFailure = 56,
  eNoDocument = 57,
  eNotHandled = 58,
  eUnknownHandle = 59,
  eWasNotErased = 60,
  eHandleInUse = 61,
  eContainerNotEmpty = 62,
  eInvalidOwnerObject = 63,
  // Ours: the database has no handle left for a new object (its seed would
  // wrap past the largest handle).
  eHandleExhausted = 64,
};

}  // namespace Acad

// The host's text of a status, e.g. "eWasErased"; "eUnknownErrorStatus" for a
// value that is none of the above.
const char* acadErrorStatusText(Acad::ErrorStatus es);

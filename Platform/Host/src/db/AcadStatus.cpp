// Texts of the database status codes.
#include "Host/AcadStatus.h"

// Turns a status code into the spelling of its enumerator, for example Acad::eFilerError into
// "eFilerError". The function keeps no state and allocates nothing: each result is a string
// literal, which lives as long as the program, so callers may keep the pointer but must not free
// or modify it. The result is never null, so it can go straight to a %s conversion.
const char* acadErrorStatusText(Acad::ErrorStatus es) {
  // There is no default label, so compilers that warn about unhandled enumerators can point at a
  // code added to the enum without a text here. Two enumerators sharing one number could not both
  // be listed, because duplicate case values do not compile.
  switch (es) {
    // Success has a text too, so a non-null result does not mean an error; callers have to compare
    // the code itself with eOk.
    case Acad::eOk: return "eOk";
    case Acad::eNotImplementedYet: return "eNotImplementedYet";
    case Acad::eNotApplicable: return "eNotApplicable";
    case Acad::eInvalidInput: return "eInvalidInput";
    case Acad::eAmbiguousInput: return "eAmbiguousInput";
    case Acad::eAmbiguousOutput: return "eAmbiguousOutput";
    case Acad::eOutOfMemory: return "eOutOfMemory";
    case Acad::eBufferTooSmall: return "eBufferTooSmall";
    case Acad::eInvalidOpenState: return "eInvalidOpenState";
    case Acad::eEntityInUse: return "eEntityInUse";
    case Acad::eNullEntityPointer: return "eNullEntityPointer";
    case Acad::eNotApplicableForThis: return "eNotApplicableForThis";
    case Acad::eInvalidIndex: return "eInvalidIndex";
    case Acad::eNotInDatabase: return "eNotInDatabase";
    case Acad::eDuplicateKey: return "eDuplicateKey";
    case Acad::eKeyNotFound: return "eKeyNotFound";
    case Acad::eInvalidKey: return "eInvalidKey";
    case Acad::eInvalidExtents: return "eInvalidExtents";
    case Acad::eNullObjectId: return "eNullObjectId";
    case Acad::eNullObjectPointer: return "eNullObjectPointer";
    case Acad::eNotAnEntity: return "eNotAnEntity";
    case Acad::eFilerError: return "eFilerError";
    case Acad::eEndOfFile: return "eEndOfFile";
    case Acad::eBadDxfSequence: return "eBadDxfSequence";
    case Acad::eInvalidDxfCode: return "eInvalidDxfCode";
    case Acad::eBadDwgHeader: return "eBadDwgHeader";
    case Acad::eCantOpenFile: return "eCantOpenFile";
    case Acad::eFileNotFound: return "eFileNotFound";
    case Acad::eDuplicateRecordName: return "eDuplicateRecordName";
    case Acad::eInvalidResBuf: return "eInvalidResBuf";
    case Acad::eWasErased: return "eWasErased";
    case Acad::ePermanentlyErased: return "ePermanentlyErased";
    case Acad::eWasOpenForRead: return "eWasOpenForRead";
    case Acad::eWasOpenForWrite: return "eWasOpenForWrite";
    case Acad::eWasOpenForNotify: return "eWasOpenForNotify";
    case Acad::eAtMaxReaders: return "eAtMaxReaders";
    case Acad::eNotOpenForRead: return "eNotOpenForRead";
    case Acad::eNotOpenForWrite: return "eNotOpenForWrite";
    case Acad::eNotOpenForNotify: return "eNotOpenForNotify";
    case Acad::eAlreadyInDb: return "eAlreadyInDb";
    case Acad::eOwnerNotSet: return "eOwnerNotSet";
    case Acad::eIllegalReplacement: return "eIllegalReplacement";
    case Acad::eRegappIdNotFound: return "eRegappIdNotFound";
    case Acad::eXdataSizeExceeded: return "eXdataSizeExceeded";
    case Acad::eInvalidSymbolTableName: return "eInvalidSymbolTableName";
    case Acad::eNotAllowedForThisProxy: return "eNotAllowedForThisProxy";
    case Acad::eNotThatKindOfClass: return "eNotThatKindOfClass";
    case Acad::eDegenerateGeometry: return "eDegenerateGeometry";
    case Acad::eNoIntersections: return "eNoIntersections";
    case Acad::eInvalidParameter: return "eInvalidParameter";
    case Acad::eWrongDatabase: return "eWrongDatabase";
    case Acad::eBadDwgFile: return "eBadDwgFile";
    case Acad::eWrongObjectType: return "eWrongObjectType";
    case Acad::eSelfReference: return "eSelfReference";
    case Acad::eNoDatabase: return "eNoDatabase";
    case Acad::eLockViolation: return "eLockViolation";
    case Acad::eGeneralModelingFailure: return "eGeneralModelingFailure";
    case Acad::eNoDocument: return "eNoDocument";
    case Acad::eNotHandled: return "eNotHandled";
    case Acad::eUnknownHandle: return "eUnknownHandle";
    case Acad::eWasNotErased: return "eWasNotErased";
    case Acad::eHandleInUse: return "eHandleInUse";
    case Acad::eContainerNotEmpty: return "eContainerNotEmpty";
    case Acad::eInvalidOwnerObject: return "eInvalidOwnerObject";
    case Acad::eHandleExhausted: return "eHandleExhausted";
  }
  // Reached when no case matches, for instance when an integer outside the listed codes has been
  // cast to ErrorStatus. The text drops the number, so a caller that needs it must print it
  // separately. Moving this return into a default label would silence the warning about unhandled
  // enumerators.
  return "eUnknownErrorStatus";
}

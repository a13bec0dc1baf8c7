#pragma once
// Enumerations of the drawing database shared by objects and entities.

namespace AcDb {

enum OpenMode { kForRead = 0, kForWrite = 1, kForNotify = 2 };

enum Visibility { kVisible = 0, kInvisible = 1 };

enum Intersect {
  kOnBothOperands = 0,  // only points on both entities
  kExtendThis = 1,      // this entity extended, the argument as it is
  kExtendArg = 2,       // the argument extended
  kExtendBoth = 3,
};

enum LineWeight {
  kLnWt000 = 0, kLnWt005 = 5, kLnWt009 = 9, kLnWt013 = 13, kLnWt015 = 15,
  kLnWt018 = 18, kLnWt020 = 20, kLnWt025 = 25, kLnWt030 = 30, kLnWt035 = 35,
  kLnWt040 = 40, kLnWt050 = 50, kLnWt053 = 53, kLnWt060 = 60, kLnWt070 = 70,
  kLnWt080 = 80, kLnWt090 = 90, kLnWt100 = 100, kLnWt106 = 106, kLnWt120 = 120,
  kLnWt140 = 140, kLnWt158 = 158, kLnWt200 = 200, kLnWt211 = 211,
  kLnWtByLayer = -1, kLnWtByBlock = -2, kLnWtByLwDefault = -3,
};

// Drawing format version and maintenance release given to class registrations.
enum AcDbDwgVersion { kDHL_CURRENT = 29, kDHL_1800 = 29 };
enum MaintenanceReleaseVersion { kMReleaseCurrent = 63 };

// Dictionary and symbol-table duplicate handling when records are merged.
enum DuplicateRecordCloning { kDrcNotApplicable = 0, kDrcIgnore = 1, kDrcReplace = 2 };

// Colour methods of AcCmColor.
enum ColorMethod { kByLayer = 0xC0, kByBlock = 0xC1, kByColor = 0xC2, kByACI = 0xC3, kNone = 0xC8 };

}  // namespace AcDb

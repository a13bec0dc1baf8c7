// A data set as a byte block, for storing a set inside another store (a
// drawing object's binary value, a database blob), and back.
//
// Block layout (version 1), integers little-endian:
//   "QNDS"                      magic, 4 bytes
//   u16 version (1), u16 0
//   u32 n, n bytes              table name (UTF-8)
//   u32 field count, then per field:
//     u32 n, n bytes            name
//     i32 type code, i32 width, u8 flags (bit 0: blob)
//   u32 row count, then per row the byte 'R' and per field one cell:
//     u8 0                      unset
//     u8 1, i32                 integer
//     u8 2, 8 bytes             double (IEEE 754 binary64)
//     u8 3, u32 n, n bytes      text or blob
//   u32 CRC-32 (as zlib computes it) of every byte before it
// A cell's kind must be that of its field. Sort keys and row states are not
// stored.
#pragma once

class NDataModelDataSet;

class CQN_StorageDataSet {
public:
    // Makes a new block holding `set`; the caller frees it with FreeBuffer
    // (or delete[]). 1 on success; 0 with block null and length 0 for a null
    // set or a set too large for an int length.
    static int DataSet2Buffer(const NDataModelDataSet* set, unsigned char*& block, int& length);
    // Fills `set` from a block, as NDataModelDataSet::LoadDataSetXMLBuf reads
    // its text: stored fields matched by name and added when absent, values
    // converted, the table name taken when the set has none; clearRows != 0
    // removes the set's rows first, 0 appends. A block that is truncated,
    // longer than its content, fails its check sum or is otherwise malformed
    // answers 0 and leaves the set as it was.
    static int Buffer2DataSet(NDataModelDataSet* set, const unsigned char* block, int length,
                              int clearRows = 0);
    static void FreeBuffer(unsigned char* block);
};

// The byte-block form of a data set (layout in the header).
#include "TableCache/CQN_StorageDataSet.h"

#include "Crc32.h"
#include "DataSetImage.h"
#include "TableCache/NDataModelDataSet.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

const unsigned char kMagic[4] = {'Q', 'N', 'D', 'S'};
const std::uint16_t kVersion = 1;
const unsigned char kRowMark = 'R';

// These values are written into the block ahead of each cell, so changing one breaks the reading
// of blocks already stored.
enum CellTag : unsigned char { TagUnset = 0, TagInt = 1, TagDouble = 2, TagBytes = 3 };

// Builds the block in memory, with numbers in little-endian order whatever the byte order of the
// machine.
class Writer {
public:
    void Bytes(const void* p, std::size_t n) { m_out.append(static_cast<const char*>(p), n); }
    void U8(unsigned char v) { m_out += static_cast<char>(v); }
    void U16(std::uint16_t v) { Le(v, 2); }
    void U32(std::uint32_t v) { Le(v, 4); }
    void I32(std::int32_t v) { Le(static_cast<std::uint32_t>(v), 4); }
    void F64(double v)
    {
        // The bit pattern is copied, not converted, so infinities, NaN and -0.0 come back as they
        // were.
        std::uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        Le(bits, 8);
    }
    void Text(const std::string& s)
    {
        // The length goes first, so the bytes may include NUL and need no terminator.
        U32(static_cast<std::uint32_t>(s.size()));
        m_out += s;
    }
    std::string& Out() { return m_out; }

private:
    void Le(std::uint64_t v, int n)
    {
        // Lowest byte first: Le(0x0102, 2) appends 02, then 01.
        for (int i = 0; i < n; ++i)
            m_out += static_cast<char>(v >> (8 * i) & 0xFF);
    }
    std::string m_out;
};

// Reads with bounds checks; after any failure every read fails.
class Reader {
public:
    Reader(const unsigned char* p, std::size_t n) : m_p(p), m_n(n) {}

    bool Ok() const { return m_ok; }
    // Answers 0 after a failure, even with bytes still unread.
    std::size_t Left() const { return m_ok ? m_n - m_pos : 0; }

    bool Bytes(void* out, std::size_t n)
    {
        if (!Need(n))
            return false;
        std::memcpy(out, m_p + m_pos, n);
        m_pos += n;
        return true;
    }
    bool U8(unsigned char& v) { return Bytes(&v, 1); }
    bool U16(std::uint16_t& v)
    {
        std::uint64_t x;
        if (!Le(x, 2))
            return false;
        v = static_cast<std::uint16_t>(x);
        return true;
    }
    bool U32(std::uint32_t& v)
    {
        std::uint64_t x;
        if (!Le(x, 4))
            return false;
        v = static_cast<std::uint32_t>(x);
        return true;
    }
    bool I32(std::int32_t& v)
    {
        std::uint32_t x;
        if (!U32(x))
            return false;
        v = static_cast<std::int32_t>(x);
        return true;
    }
    bool F64(double& v)
    {
        std::uint64_t bits;
        if (!Le(bits, 8))
            return false;
        std::memcpy(&v, &bits, sizeof v);
        return true;
    }
    bool Text(std::string& s)
    {
        std::uint32_t n;
        // The stated length is checked against the bytes left before anything is copied, so an
        // oversized one fails without allocating.
        if (!U32(n) || !Need(n))
            return false;
        s.assign(reinterpret_cast<const char*>(m_p + m_pos), n);
        m_pos += n;
        return true;
    }

private:
    bool Need(std::size_t n)
    {
        // m_pos never exceeds m_n, so the subtraction cannot wrap, whereas m_pos + n could. The
        // failure sticks, which lets callers chain reads and test the outcome once.
        if (!m_ok || n > m_n - m_pos)
            m_ok = false;
        return m_ok;
    }
    bool Le(std::uint64_t& v, int n)
    {
        unsigned char b[8];
        if (!Bytes(b, static_cast<std::size_t>(n)))
            return false;
        v = 0;
        // Undoes Writer::Le from the highest byte down: 02 01 gives 0x01, then 0x0102.
        for (int i = n - 1; i >= 0; --i)
            v = v << 8 | b[i];
        return true;
    }

    const unsigned char* m_p;
    std::size_t m_n;
    std::size_t m_pos = 0;
    bool m_ok = true;
};

void WriteCell(Writer& w, const NDataValue& cell)
{
    if (const int* i = std::get_if<int>(&cell)) {
        w.U8(TagInt);
        w.I32(*i);
    } else if (const double* d = std::get_if<double>(&cell)) {
        w.U8(TagDouble);
        w.F64(*d);
    } else if (const std::string* s = std::get_if<std::string>(&cell)) {
        w.U8(TagBytes);
        w.Text(*s);
    } else {
        w.U8(TagUnset);
    }
}

// The tag alone decides the kind of the cell; the type of its field is not looked at here. An
// unknown tag fails, since the length of what follows it cannot be told.
bool ReadCell(Reader& r, NDataValue& cell)
{
    unsigned char tag;
    if (!r.U8(tag))
        return false;
    switch (tag) {
    case TagUnset:
        cell = std::monostate{};
        return true;
    case TagInt: {
        std::int32_t v;
        if (!r.I32(v))
            return false;
        cell = static_cast<int>(v);
        return true;
    }
    case TagDouble: {
        double v;
        if (!r.F64(v))
            return false;
        cell = v;
        return true;
    }
    case TagBytes: {
        std::string s;
        if (!r.Text(s))
            return false;
        cell = std::move(s);
        return true;
    }
    default:
        return false;
    }
}

// Fills the image as it reads, so after false it may hold part of the data and the caller must
// discard it.
bool ParseImage(const unsigned char* block, std::size_t length, qntc::DataSetImage& image)
{
    // The check sum first: a truncated or altered block fails it.
    if (length < sizeof kMagic + 4)
        return false;
    // The sum covers everything before the last four bytes. It gets a reader of its own, so the
    // main reader ends at the body and can check that nothing is left over.
    const std::size_t body = length - 4;
    Reader tail(block + body, 4);
    std::uint32_t crc = 0;
    if (!tail.U32(crc) || crc != qntc::Crc32(block, body))
        return false;

    Reader r(block, body);
    unsigned char magic[4];
    std::uint16_t version = 0, reserved = 0;
    if (!r.Bytes(magic, 4) || std::memcmp(magic, kMagic, 4) != 0 || !r.U16(version) || version != kVersion ||
        !r.U16(reserved) || !r.Text(image.table))
        return false;

    std::uint32_t fieldCount = 0;
    if (!r.U32(fieldCount))
        return false;
    // Nothing is sized by the field count; one that is too large ends at the first read past the
    // body.
    for (std::uint32_t i = 0; i < fieldCount; ++i) {
        qntc::DataSetImage::Field f;
        std::int32_t type = 0, width = 0;
        unsigned char flags = 0;
        // Bit 0 is the blob mark; a block with any other flag bit set is refused.
        if (!r.Text(f.name) || !r.I32(type) || !r.I32(width) || !r.U8(flags) || (flags & ~1u) != 0)
            return false;
        f.type = type;
        f.width = width;
        f.blob = (flags & 1u) != 0;
        image.fields.push_back(std::move(f));
    }

    std::uint32_t rowCount = 0;
    if (!r.U32(rowCount))
        return false;
    // Every row takes at least one byte, so a count beyond the bytes left is
    // malformed (and is never used to size anything).
    if (rowCount > r.Left())
        return false;
    image.rows.reserve(rowCount);
    for (std::uint32_t i = 0; i < rowCount; ++i) {
        unsigned char mark = 0;
        if (!r.U8(mark) || mark != kRowMark)
            return false;
        // Rows store no cell count: each has one cell per field, so the fields must be read first.
        std::vector<NDataValue> cells(image.fields.size());
        for (NDataValue& cell : cells)
            if (!ReadCell(r, cell))
                return false;
        image.rows.push_back(std::move(cells));
    }
    // Bytes left after the last row make the block malformed, just as missing ones do.
    return r.Ok() && r.Left() == 0 && image.IsValid();
}

}  // namespace

int CQN_StorageDataSet::DataSet2Buffer(const NDataModelDataSet* set, unsigned char*& block, int& length)
{
    // Cleared before any check, so each return of 0 leaves the caller with null and 0.
    block = nullptr;
    length = 0;
    if (!set)
        return 0;
    const qntc::DataSetImage image = qntc::DataSetImage::Of(*set);
    // The order of writes here must match the order of reads in ParseImage. An image with no table
    // name, fields or rows takes 24 bytes: 4 + 2 + 2 for the head, 4 for the name's length, 4 + 4
    // for the counts and 4 for the sum.
    Writer w;
    w.Bytes(kMagic, sizeof kMagic);
    w.U16(kVersion);
    w.U16(0);
    w.Text(image.table);
    w.U32(static_cast<std::uint32_t>(image.fields.size()));
    for (const auto& f : image.fields) {
        w.Text(f.name);
        w.I32(f.type);
        w.I32(f.width);
        w.U8(f.blob ? 1 : 0);
    }
    w.U32(static_cast<std::uint32_t>(image.rows.size()));
    for (const auto& row : image.rows) {
        w.U8(kRowMark);
        for (const NDataValue& cell : row)
            WriteCell(w, cell);
    }
    std::string& out = w.Out();
    // The length is reported as an int, so the data and the four bytes of the sum must fit in
    // INT_MAX together.
    if (out.size() > static_cast<std::size_t>(INT_MAX) - 4)
        return 0;
    // The sum is computed before U32 appends it, so it does not cover itself. Since out refers to
    // the writer's own buffer, its size below includes the sum.
    w.U32(qntc::Crc32(reinterpret_cast<const unsigned char*>(out.data()), out.size()));

    // The caller owns this array and gives it back through FreeBuffer, which uses the matching
    // delete[].
    block = new unsigned char[out.size()];
    std::memcpy(block, out.data(), out.size());
    length = static_cast<int>(out.size());
    return 1;
}

int CQN_StorageDataSet::Buffer2DataSet(NDataModelDataSet* set, const unsigned char* block, int length, int clearRows)
{
    if (!set || !block || length <= 0)
        return 0;
    // The block is parsed in full into a separate image, so a malformed one is refused before the
    // set is touched.
    qntc::DataSetImage image;
    if (!ParseImage(block, static_cast<std::size_t>(length), image))
        return 0;
    image.CommitTo(*set, clearRows != 0);
    return 1;
}

void CQN_StorageDataSet::FreeBuffer(unsigned char* block)
{
    // A null block is allowed, since delete[] ignores it.
    delete[] block;
}

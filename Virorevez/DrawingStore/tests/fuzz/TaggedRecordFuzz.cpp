// Fuzz target of the tagged xdata records: the input is decoded into one
// chain of result buffers (see ResbufDecoder.h; byte 0 gives the node count),
// taken as an application's record and read by tag in every kind. The
// record's chain, taken again, must give the same chain; lists are then
// detached, moved and values set by tag.
#include <cstdint>
#include <string>

#include "DrawingStore/ArxDbgAppXdata.h"
#include "Host/AcutPrint.h"
#include "ResbufDecoder.h"
#include "TestKit/FuzzKit.h"

using namespace QnData;

namespace {

void Check(bool ok, const char* what) { qnfuzz::Check(ok, "tagged record", what); }

// The nodes of a chain as text, code and value.
std::string Text(const resbuf* rb)
{
    std::string s;
    for (; rb; rb = rb->rbnext) {
        s += std::to_string(rb->restype) + ":";
        const int c = rb->restype;
        if (c == 1070) s += std::to_string(rb->resval.rint);
        else if (c == 1071) s += std::to_string(rb->resval.rlong);
        else if (c >= 1040 && c <= 1042) s += std::to_string(rb->resval.rreal);
        else if (c >= 1010 && c <= 1013)
            for (double v : rb->resval.rpoint) s += std::to_string(v) + ",";
        else if (c == 1004) s += std::string(rb->resval.rbinary.buf ? rb->resval.rbinary.buf : "", rb->resval.rbinary.buf ? rb->resval.rbinary.clen : 0);
        else if (rb->resval.rstring && c >= 1000 && c <= 1005) s += rb->resval.rstring;
        s += ";";
    }
    return s;
}

void ReadEveryTag(const ArxDbgAppXdata& record)
{
    for (int tag = -1; tag < 12; ++tag) {
        int i = 0;
        double d = 0;
        std::string text;
        AcDbHandle handle;
        AcGePoint3d p;
        AcGeVector3d v;
        record.getInteger(tag, i);
        record.getLong(tag, i);
        record.getReal(tag, d);
        record.getDistance(tag, d);
        record.getScale(tag, d);
        record.getString(tag, text, true);
        record.getHandle(tag, handle);
        record.getPoint(tag, p);
        record.getPosition(tag, p);
        record.getDisplacement(tag, p);
        record.getDirection(tag, v);
        ArxDbgXdataList list;
        if (record.getList(tag, list)) {
            ArxDbgXdataListIterator it(list);
            while (it.getInteger(i) || it.getString(text) || it.getReal(d) || it.getPoint(p)) {
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > 4096) return 0;
    AcutPrintSink previous = acutSetPrintSink([](const std::string&) {});
    fuzzrb::Reader in{data, data + size};
    const int count = in.byte() & 0x3F;
    ArxDbgRbList chain;
    for (int i = 0; i < count && in.more(); ++i)
        if (resbuf* rb = fuzzrb::decodeNode(in)) chain.addTail(rb);

    ArxDbgAppXdata record;
    record.adoptResbufChain(chain.orphanData());
    ReadEveryTag(record);

    resbuf* first = record.allocResbufChain();
    const std::string once = Text(first);
    ArxDbgAppXdata again;
    again.adoptResbufChain(first);
    resbuf* second = again.allocResbufChain();
    Check(Text(second) == once, "a record's chain taken again gives another chain");
    acutRelRb(second);

    ArxDbgXdataList list;
    record.detachList(2, list);
    record.remove(5);
    record.setList(4, list);
    // A tag holding a value of another kind is malformed and kept as it is
    // (with an error line), so the values set are not checked here.
    record.setInteger(3, 7);
    record.setString(6, "值");
    ReadEveryTag(record);
    acutSetPrintSink(previous);
    return 0;
}
